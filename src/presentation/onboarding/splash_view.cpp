/*
 * Builds the splash once, in its constructor: a column of logo, wordmark and progress bar, wrapped
 * in an entrance widget that the outer layout centres. Nothing here starts or ends the wait;
 * callers reach the entrance through its accessor.
 */
#include "presentation/onboarding/splash_view.h"

#include <QVBoxLayout>

#include "presentation/shared/brand_entrance.h"
#include "presentation/shared/brand_logo.h"
#include "presentation/shared/brand_wordmark.h"
#include "presentation/shared/linear_progress_indicator.h"

namespace orvella {

SplashView::SplashView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("splash"));
    setAutoFillBackground(true);

    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // With no spacing of its own, the column's gaps are exactly the 18 and 24 added by hand.
    column->setSpacing(0);
    auto* logo = new BrandLogo(72, QColor(0x38, 0x63, 0x45), QColor(0x1D, 0x24, 0x20), content);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(18);
    column->addWidget(new BrandWordmark(20, false, content), 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto* bar = new LinearProgressIndicator(content);
    bar->setObjectName(QStringLiteral("splashProgress"));
    // The fixed size keeps the bar a thin line, whatever its own size hint says.
    bar->setFixedSize(160, 3);
    column->addWidget(bar, 0, Qt::AlignHCenter);

    entrance_ = new BrandEntrance(content, BrandEntrance::Timing{}, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entrance_, 0, Qt::AlignCenter);
}

}  // namespace orvella
