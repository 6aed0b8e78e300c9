/*
 * Builds a library row from child widgets and paints only the hover tint and the focus ring
 * itself. The constructor lays the parts out from left to right: icon tile, name over workflow,
 * optional date, then the two buttons. The open button is routed into the row's own click, so both
 * ways of opening end in the same signal, while the remove button emits a separate one carrying
 * the row's summary. The static helpers need no row, so a caller can line up a heading before any
 * row exists.
 */
#include "presentation/onboarding/project_row.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "application/library/local_date_time.h"
#include "presentation/shared/elided_label.h"
#include "presentation/shared/icon_button.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/rounded_box.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000LL;
constexpr int kGap = 14;
constexpr int kRightMargin = 12;

}  // namespace

// Measures a temporary tool button, polished first so that its size hint reflects the style in
// force. A button 40 wide gives 2 * (14 + 40) + 12 = 120. The sum mirrors the constructor's
// spacing and right margin, so a change there must be made here too.
int ProjectRow::actionsWidth(QWidget* context) {
    QToolButton probe(context);
    probe.setIconSize(QSize(20, 20));
    probe.ensurePolished();
    return 2 * (kGap + probe.sizeHint().width()) + kRightMargin;
}

QString ProjectRow::dateText(const DateTime& value) {
    const std::int64_t micros = toLocalWallClock(value).micros();
    // Floor division: days before 1970 count down too.
    std::int64_t days = micros / kMicrosPerDay;
    // C++ division rounds toward zero, so one microsecond before 1970 gives day 0 with a negative
    // remainder. The step down makes it day -1, which is 31/12/1969.
    if (micros % kMicrosPerDay < 0) {
        --days;
    }
    const QDate date = QDate(1970, 1, 1).addDays(days);
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

ProjectRow::ProjectRow(ProjectSummary summary, bool showDate, QWidget* parent)
    : TileButton(parent), summary_(std::move(summary)) {
    setObjectName(QStringLiteral("projectRow"));
    const StudioTheme theme = StudioTheme::of(this);
    const QString name = QString::fromStdString(summary_.name);
    const bool custom = summary_.pipeline == ProjectPipeline::custom;
    const QString workflow = QString::fromUtf8(projectPipelineLabel(summary_.pipeline).data());
    setText(name);
    setAccessibleName(name);
    setAccessibleDescription(workflow);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, kRightMargin, 12);
    row->setSpacing(kGap);
    auto* tile = new RoundedBox(this, theme.accentSoft, Qt::transparent, 8);
    tile->setFixedSize(40, 40);
    auto* tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(
        new IconView(custom ? QStringLiteral("timeline") : QStringLiteral("movie"), theme.accent,
                     22, tile),
        0, Qt::AlignCenter);
    row->addWidget(tile);

    auto* text = new QVBoxLayout();
    text->setSpacing(2);
    auto* nameLabel = new ElidedLabel(name, this);
    nameLabel->setObjectName(QStringLiteral("projectName"));
    applyLook(nameLabel, LabelLook::text(15, QFont::DemiBold, theme.ink));
    text->addWidget(nameLabel);
    text->addWidget(makeLabel(workflow, LabelLook::text(12, QFont::Normal, theme.inkMuted), this));
    // The stretch of 1 gives this column all the width the fixed parts leave over.
    row->addLayout(text, 1);

    if (showDate) {
        auto* date = makeLabel(dateText(summary_.lastOpenedAt),
                               LabelLook::text(13, QFont::Normal, theme.inkMuted), this);
        date->setObjectName(QStringLiteral("projectDate"));
        // A fixed width keeps the dates of different rows in one column, whatever their length.
        date->setFixedWidth(kDateWidth);
        row->addWidget(date);
    }
    open_ = makeIconButton(QStringLiteral("arrow_forward"), QStringLiteral("Open ") + name,
                           QStringLiteral("openProjectButton"), this);
    connect(open_, &QToolButton::clicked, this, &ProjectRow::click);
    row->addWidget(open_);
    remove_ = makeIconButton(QStringLiteral("close"),
                             QStringLiteral("Remove ") + name + QStringLiteral(" from library"),
                             QStringLiteral("removeProjectButton"), this);
    // The signal carries the summary held by the row, so the listener need not look up which
    // project was meant.
    connect(remove_, &QToolButton::clicked, this, [this] { emit removeRequested(summary_); });
    row->addWidget(remove_);
}

void ProjectRow::paintEvent(QPaintEvent*) {
    const StudioTheme theme = StudioTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isHovered() && isEnabled()) {
        painter.fillRect(rect(), blendOver(theme.surface, theme.accent, 0.05));
    }
    if (hasFocus()) {
        painter.setPen(QPen(theme.accent, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide reaches 1 pixel to each side of its path, so the ring is inset by 1 to stay
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

}  // namespace orvella
