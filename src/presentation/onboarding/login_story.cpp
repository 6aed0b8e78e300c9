/*
 * Builds one column of widgets that can switch between a wide, left-aligned form and a narrower,
 * centred one without being rebuilt. The constructor creates the rows in the wide form, and addRow
 * records the spacer in front of each row it places. setCompact later changes the width limit, the
 * headline font, the text alignment and those spacers. Theme colours are read only while the
 * widgets are being built.
 */
#include "presentation/onboarding/login_story.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "presentation/shared/brand_logo.h"
#include "presentation/shared/brand_wordmark.h"
#include "presentation/shared/display_text.h"
#include "presentation/shared/flow_layout.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/rounded_box.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

constexpr int kFullWidth = 680;
constexpr int kCompactWidth = 620;
constexpr int kFullHeadline = 54;
constexpr int kCompactHeadline = 38;

QFont headlineFont(int size) {
    LabelLook look = LabelLook::display(size, QFont::Bold, {});
    look.letterSpacing = -1.25;
    return look.font();
}

}  // namespace

QWidget* makeCreationStep(const QString& number, const QString& icon, const QString& label,
                          QWidget* parent) {
    const StudioTheme theme = StudioTheme::of(parent);
    auto* chip = new RoundedBox(parent, theme.surface, theme.line, 8);
    chip->setObjectName(QStringLiteral("creationStep"));
    // Number and label are separate widgets, so the chip itself carries both as one name, such as
    // "01 EDIT".
    chip->setAccessibleName(number + QStringLiteral(" ") + label);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(12, 8, 14, 8);
    row->setSpacing(8);
    row->addWidget(makeLabel(number, LabelLook::display(15, QFont::ExtraBold, theme.accent), chip));
    row->addWidget(new IconView(icon, theme.ink, 18, chip));
    row->addWidget(makeLabel(label, LabelLook::overline(theme.ink), chip));
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

LoginStory::LoginStory(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loginStory"));
    const StudioTheme theme = StudioTheme::of(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);

    auto* brandRow = new QWidget(this);
    auto* brand = new QHBoxLayout(brandRow);
    brand->setContentsMargins(0, 0, 0, 0);
    brand->setSpacing(10);
    brand->addWidget(new BrandLogo(54, theme.accent, theme.ink, brandRow));
    brand->addWidget(new BrandWordmark(21, false, brandRow), 0, Qt::AlignVCenter);
    brandRow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addRow(brandRow);
    column_->addSpacing(30);

    headline_ = new DisplayText(
        {{QStringLiteral("A good story."), theme.ink}, {QStringLiteral("Your cut."), theme.accent}},
        headlineFont(kFullHeadline), 1.0, this);
    headline_->setObjectName(QStringLiteral("loginHeadline"));
    column_->addWidget(headline_);
    column_->addSpacing(20);

    promise_ = makeLabel(QStringLiteral("Import, arrange, render and publish in one considered "
                                        "desktop workspace. Your footage remains under your "
                                        "control."),
                         LabelLook::text(17, QFont::Normal, theme.inkMuted), this);
    promise_->setWordWrap(true);
    promise_->setMaximumWidth(540);
    // The stretch of 1 gives the promise the row's width up to its 540 limit before the spacers
    // get any. In a compact row 620 wide, 80 remain and the spacers on either side take 40 each.
    addRow(promise_, 1);
    column_->addSpacing(28);

    auto* rail = new QWidget(this);
    rail->setObjectName(QStringLiteral("creationRail"));
    auto* flow = new FlowLayout(rail, 10, 10);
    flow->addWidget(makeCreationStep(QStringLiteral("01"), QStringLiteral("content_cut"),
                                     QStringLiteral("EDIT"), rail));
    flow->addWidget(makeCreationStep(QStringLiteral("02"), QStringLiteral("bolt"),
                                     QStringLiteral("RENDER"), rail));
    flow->addWidget(makeCreationStep(QStringLiteral("03"), QStringLiteral("upload"),
                                     QStringLiteral("PUBLISH"), rail));
    addRow(rail);

    setMaximumWidth(kFullWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void LoginStory::addRow(QWidget* widget, int stretch) {
    // Left-aligned or centred by the space before it; a widget that wraps its
    // text keeps the width its height was measured for.
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Fixed at zero width, it puts the widget at the left edge. The row layout owns the spacer;
    // leadingSpace_ only points to it so that setCompact can change it.
    auto* before = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row->addSpacerItem(before);
    row->addWidget(widget, stretch);
    row->addStretch(0);
    column_->addLayout(row);
    leadingSpace_.push_back(before);
}

void LoginStory::setCompact(bool compact) {
    compact_ = compact;
    setMaximumWidth(compact ? kCompactWidth : kFullWidth);
    headline_->setFont(headlineFont(compact ? kCompactHeadline : kFullHeadline));
    headline_->setAlignment(compact ? Qt::AlignHCenter : Qt::AlignLeft);
    promise_->setAlignment(compact ? Qt::AlignHCenter : Qt::AlignLeft);
    // An expanding spacer shares the free width with the stretch at the row's end, which centres
    // the widget; a fixed one leaves it all to that end.
    for (QSpacerItem* space : leadingSpace_) {
        space->changeSize(0, 0, compact ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                          QSizePolicy::Minimum);
    }
    // changeSize does not notify the layout, so without this the rows could keep their old
    // positions.
    column_->invalidate();
}

}  // namespace orvella
