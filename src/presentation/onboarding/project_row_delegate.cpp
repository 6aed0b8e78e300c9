/*
 * Draws a project row directly onto the list and holds the geometry behind it. The rectangles
 * chain from the right edge: the remove button is placed from the row, the open button from the
 * remove button, the name from the open button and the workflow from the name. Painting, hit
 * testing and tooltips share these functions, so what is drawn and what answers the pointer agree.
 * Sizes come from setMetrics, with the defaults in force until it is called, and hover comes from
 * setHover.
 */
#include "presentation/onboarding/project_row_delegate.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QDate>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>

#include "application/library/local_date_time.h"
#include "domain/library/project_pipeline.h"
#include "presentation/onboarding/project_list_model.h"
#include "presentation/shared/elided_label.h"
#include "presentation/shared/label_look.h"
#include "theme/app_theme.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

// A day in microseconds does not fit in 32 bits, hence the 64-bit type.
constexpr std::int64_t kMicrosPerDay = 86'400'000'000LL;
constexpr int kLeftMargin = 16;
constexpr int kRightMargin = 12;
constexpr int kVerticalMargin = 12;
constexpr int kGap = 14;
constexpr int kTileSize = 40;
// The row's own heights: the name's line and the workflow's under it.
constexpr int kTileIconSize = 22;
constexpr int kButtonIconSize = 20;
constexpr int kNameGap = 2;
constexpr int kDivider = 1;

// The look's colour is left empty because only the font is used. Size and weight must match those
// in measure, or the text would be drawn in a box made for another font.
QFont nameFont() {
    return LabelLook::text(15, QFont::DemiBold, {}).font();
}

QFont workflowFont() {
    return LabelLook::text(12, QFont::Normal, {}).font();
}

QFont dateFont() {
    return LabelLook::text(13, QFont::Normal, {}).font();
}

// The row without its divider.
QRect contentOf(const QRect& rowRect) {
    // Leaving out the last pixel line keeps the hover tint and the focus ring off the divider and
    // centres the parts in what remains.
    return rowRect.adjusted(0, 0, 0, -kDivider);
}

}  // namespace

ProjectRowDelegate::ProjectRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// This only stores the state; the caller has to repaint the rows affected.
void ProjectRowDelegate::setHover(int row, Part part) {
    hoverRow_ = row;
    hoverPart_ = part;
}

QString ProjectRowDelegate::dateText(const DateTime& value) {
    const std::int64_t micros = toLocalWallClock(value).micros();
    // Floor division: days before 1970 count down too.
    std::int64_t days = micros / kMicrosPerDay;
    // Truncation alone would be a day late for negative values. 25 hours before 1970 gives -1 with
    // a remainder, and the step down to -2 yields 30/12/1969.
    if (micros % kMicrosPerDay < 0) {
        --days;
    }
    const QDate date = QDate(1970, 1, 1).addDays(days);
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

// The temporary widgets are children of the context, so they take on its styling, and they are
// gone when the method returns. They are polished before their size hints are read, because a
// style may change fonts and padding. The sample words do not matter, since only the labels'
// heights are kept.
ProjectRowDelegate::Metrics ProjectRowDelegate::measure(QWidget* context) {
    QToolButton button(context);
    button.setIconSize(QSize(kButtonIconSize, kButtonIconSize));
    button.ensurePolished();
    ElidedLabel name(QStringLiteral("Name"), context);
    applyLook(&name, LabelLook::text(15, QFont::DemiBold, {}));
    name.ensurePolished();
    QLabel workflow(QStringLiteral("Workflow"), context);
    applyLook(&workflow, LabelLook::text(12, QFont::Normal, {}));
    workflow.ensurePolished();
    return {.button = button.sizeHint(),
            .nameHeight = name.sizeHint().height(),
            .workflowHeight = workflow.sizeHint().height()};
}

int ProjectRowDelegate::actionsWidth() const {
    // This equals the distance from the date's right edge to the row's: a gap before each button
    // plus the right margin. With buttons 40 wide it is 120.
    return 2 * (kGap + metrics_.button.width()) + kRightMargin;
}

int ProjectRowDelegate::rowHeight() const {
    const int text = metrics_.nameHeight + kNameGap + metrics_.workflowHeight;
    // The tallest part decides. With the default metrics the text needs 20 + 2 + 16 = 38, the tile
    // and button 40, so a row is 24 + 40 + 1 = 65 high.
    return 2 * kVerticalMargin + std::max({kTileSize, metrics_.button.height(), text}) + kDivider;
}

QRect ProjectRowDelegate::removeRect(const QRect& rowRect) const {
    const QRect content = contentOf(rowRect);
    const QSize button = metrics_.button;
    // QRect's right() is the last pixel inside, so 1 is added to get the edge. In a row 600 wide
    // starting at 0, a 40 wide button begins at 600 - 12 - 40 = 548, and the open button at 494.
    return {content.right() + 1 - kRightMargin - button.width(),
            content.top() + (content.height() - button.height()) / 2, button.width(),
            button.height()};
}

QRect ProjectRowDelegate::openRect(const QRect& rowRect) const {
    return removeRect(rowRect).translated(-(metrics_.button.width() + kGap), 0);
}

ProjectRowDelegate::Part ProjectRowDelegate::partAt(const QRect& rowRect,
                                                    const QPoint& point) const {
    if (!rowRect.contains(point)) {
        return Part::none;
    }
    // The buttons lie inside the row, so they are tested before falling back to the row itself.
    // The divider line counts as row.
    if (openRect(rowRect).contains(point)) {
        return Part::open;
    }
    if (removeRect(rowRect).contains(point)) {
        return Part::remove;
    }
    return Part::row;
}

QRect ProjectRowDelegate::nameRect(const QRect& rowRect) const {
    const QRect content = contentOf(rowRect);
    const int left = content.left() + kLeftMargin + kTileSize + kGap;
    // Continuing with the 600 wide row, the name starts at 70 and ends at 480, or at 346 when the
    // date takes its 120 and a gap. A row too narrow for all this gets a name of width 0, not a
    // negative one.
    int right = openRect(rowRect).left() - kGap;
    if (showDate_) {
        right -= kDateWidth + kGap;
    }
    // As a column of two labels would be laid out: the row's height less its
    // margins, the room left over shared between the two lines.
    const int column = content.height() - 2 * kVerticalMargin;
    // In a 65 high row with default metrics the column is 64 - 24 = 40, so 2 pixels are spare and
    // the name's box becomes 21 high.
    const int spare =
        std::max(0, column - metrics_.nameHeight - kNameGap - metrics_.workflowHeight);
    return {left, content.top() + kVerticalMargin, std::max(0, right - left),
            metrics_.nameHeight + spare / 2};
}

QRect ProjectRowDelegate::workflowRect(const QRect& rowRect) const {
    const QRect name = nameRect(rowRect);
    const QRect content = contentOf(rowRect);
    // The workflow line starts below the name's box and takes the rest of the column. In the same
    // example it starts at 35 and is 17 high, ending at the bottom margin.
    const int top = name.bottom() + 1 + kNameGap;
    return {name.left(), top, name.width(),
            std::max(metrics_.workflowHeight, content.bottom() + 1 - kVerticalMargin - top)};
}

QSize ProjectRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), rowHeight()};
}

void ProjectRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const StudioTheme theme = StudioTheme::of(option.widget);
    const auto appTheme = AppTheme::of(option.widget);
    const QRect content = contentOf(option.rect);
    const bool enabled = (index.flags() & Qt::ItemIsEnabled) != 0;
    // The tint covers the row whichever part is hovered, buttons included. A disabled row shows
    // none, even with the pointer on it.
    const bool rowHovered = enabled && index.row() == hoverRow_ && hoverPart_ != Part::none;
    // Icons are requested at the screen's pixel ratio so that they stay sharp on high-density
    // displays.
    const qreal ratio = option.widget != nullptr ? option.widget->devicePixelRatioF() : 1.0;

    // The view uses one painter for many rows, so pen, brush, font and render hint are put back at
    // the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (rowHovered) {
        painter->fillRect(content, blendOver(theme.surface, theme.accent, 0.05));
    }

    // The workflow tile.
    const bool custom = index.data(ProjectListModel::pipelineRole).toInt() ==
                        static_cast<int>(ProjectPipeline::custom);
    const QRect tile(content.left() + kLeftMargin,
                     content.top() + (content.height() - kTileSize) / 2, kTileSize, kTileSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme.accentSoft);
    painter->drawRoundedRect(QRectF(tile), 8, 8);
    const QPixmap tileIcon =
        IconProvider::shared().pixmap(custom ? QStringLiteral("timeline") : QStringLiteral("movie"),
                                      theme.accent, QSize(kTileIconSize, kTileIconSize), ratio);
    painter->drawPixmap(tile.left() + (kTileSize - kTileIconSize) / 2,
                        tile.top() + (kTileSize - kTileIconSize) / 2, tileIcon);

    // The name over its workflow.
    const QRect name = nameRect(option.rect);
    painter->setFont(nameFont());
    painter->setPen(theme.ink);
    const QString fullName = index.data(Qt::DisplayRole).toString();
    // The font must be set before this, because the painter's metrics decide where the ellipsis
    // falls.
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(fullName, Qt::ElideRight, name.width()));
    painter->setFont(workflowFont());
    painter->setPen(theme.inkMuted);
    painter->drawText(workflowRect(option.rect), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::AccessibleDescriptionRole).toString());

    // The date it was last opened.
    const QRect open = openRect(option.rect);
    if (showDate_) {
        const QRect date(open.left() - kGap - kDateWidth, content.top(), kDateWidth,
                         content.height());
        painter->setFont(dateFont());
        // The pen is still the muted ink set for the workflow line.
        painter->drawText(date, Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(ProjectListModel::dateTextRole).toString());
    }

    // The buttons, in the theme's icon-button look.
    const ButtonStyle& buttons = appTheme->components.iconButton;
    const QColor iconColor = enabled ? theme.inkMuted : buttons.disabledForeground;
    // Each rectangle is paired with its part and icon, so the loop below can draw both buttons
    // alike.
    const struct {
        QRect rect;
        Part part;
        const char* icon;
    } actions[] = {{open, Part::open, "arrow_forward"},
                   {removeRect(option.rect), Part::remove, "close"}};
    for (const auto& action : actions) {
        // Only the button under the pointer gets a background, drawn over the row's tint.
        if (enabled && index.row() == hoverRow_ && hoverPart_ == action.part) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(
                blendOver(buttons.background, buttons.overlay, buttons.overlayOpacity));
            painter->drawRoundedRect(QRectF(action.rect), buttons.radius, buttons.radius);
        }
        const QPixmap icon =
            IconProvider::shared().pixmap(QString::fromLatin1(action.icon), iconColor,
                                          QSize(kButtonIconSize, kButtonIconSize), ratio);
        // A 20 pixel icon in a 40 wide button is offset by 10 on each side.
        painter->drawPixmap(action.rect.left() + (action.rect.width() - kButtonIconSize) / 2,
                            action.rect.top() + (action.rect.height() - kButtonIconSize) / 2, icon);
    }

    // Keyboard focus on the current row.
    if ((option.state & QStyle::State_HasFocus) != 0) {
        // The view sets this state for its current index while it has focus. The ring is inset by
        // half the pen's width to stay within the content.
        painter->setPen(QPen(theme.accent, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(content).adjusted(1, 1, -1, -1), 6, 6);
    }

    const auto* model = index.model();
    // The last row gets no divider, though its height still includes the line. For the others it
    // fills the bottom pixel line that contentOf leaves out.
    if (model != nullptr && index.row() + 1 < model->rowCount()) {
        painter->fillRect(
            QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), kDivider),
            appTheme->divider);
    }
    painter->restore();
}

bool ProjectRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    QString tip;
    switch (partAt(option.rect, event->pos())) {
        case Part::open:
            tip = index.data(ProjectListModel::openLabelRole).toString();
            break;
        case Part::remove:
            tip = index.data(ProjectListModel::removeLabelRole).toString();
            break;
        case Part::row: {
            const QRect name = nameRect(option.rect);
            const QString fullName = index.data(Qt::DisplayRole).toString();
            // The name is measured in the font it is painted with, so the tooltip appears only
            // where the drawn text was cut.
            if (name.contains(event->pos()) &&
                QFontMetrics(nameFont()).horizontalAdvance(fullName) > name.width()) {
                tip = fullName;
            }
            break;
        }
        case Part::none:
            break;
    }
    // With nothing to say, a tooltip left from another part is hidden. Returning true tells the
    // view that the event has been dealt with.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}

}  // namespace orvella
