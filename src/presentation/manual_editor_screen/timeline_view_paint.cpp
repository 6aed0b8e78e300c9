// TimelineView's drawing and its clip menu.

#include <algorithm>
#include <cmath>
#include <functional>

#include <QAction>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

#include "domain/editing/time_label.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/manual_editor_screen/timeline_block_painter.h"
#include "presentation/manual_editor_screen/timeline_view.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

// These colours are fixed, unlike the surface, ink and line colours, which are read from the theme
// at each paint.
const QColor kEndBlue(0x0D, 0x47, 0xA1);
const QColor kDropTint(0xE8, 0xF5, 0xE9);
const QColor kDropLine(0x19, 0x76, 0xD2);
const QColor kPlayhead(0xD3, 0x2F, 0x2F);

}  // namespace

// Paints back to front: surface, ruler, the rows that touch the repainted area, then the markers,
// so that the END line and the playhead lie over the blocks.
void TimelineView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const StudioTheme theme = StudioTheme::of(this);
    painter.fillRect(area, theme.surface);
    painter.setRenderHint(QPainter::Antialiasing);
    blocks_.beginPaint();
    paintRuler(painter, area);
    for (int row = 0; row < static_cast<int>(tracks_.size()); ++row) {
        if (rowRect(row).intersects(area)) {
            paintRow(painter, row, area);
        }
    }
    paintMarkers(painter);
}

void TimelineView::changeEvent(QEvent* event) {
    // Blocks are painted with the widget's font, so what blocks_ keeps from the old font must go
    // when the font changes.
    if (event->type() == QEvent::FontChange) {
        blocks_.clear();
    }
    QWidget::changeEvent(event);
}

void TimelineView::paintRuler(QPainter& painter, const QRect& area) const {
    if (area.top() > kRulerHeight) {
        return;
    }
    const StudioTheme theme = StudioTheme::of(this);
    const double interval = TimelineTracks::tickInterval(zoom_);
    // Rounded up so that the ruler reaches past the end: 12 s with a 5 s interval gives ceil(2.4)
    // = 3, so the last tick is at 15 s.
    const int last = static_cast<int>(std::ceil(state_.timelineDuration() / interval));
    // Starts one tick before the area, since a label extends to the right of its tick and can
    // reach into it. With ticks 100 pixels apart and the area starting at 1000, the first index is
    // 10 - 1 = 9; near the strip's start it stops at 0.
    const int first =
        std::max(0, static_cast<int>(std::floor(area.left() / (interval * zoom_))) - 1);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int i = first; i <= last; ++i) {
        const double x = i * interval * zoom_;
        if (x > area.right() + 40) {
            break;
        }
        painter.fillRect(QRectF(x, 0, 1, 8), theme.inkMuted);
        painter.setPen(theme.inkMuted);
        painter.drawText(QRectF(x + 2, 8, 60, 18), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(TimelineTracks::secondsLabel(i * interval)));
    }
    painter.fillRect(QRect(area.left(), kRulerHeight - 1, area.width(), 1), theme.line);
}

// Layers one row: the drop tint at the bottom, then the separator line, the blocks that touch the
// area, and the track's label on top, where a clip starting at zero cannot hide it.
void TimelineView::paintRow(QPainter& painter, int row, const QRect& area) const {
    const StudioTheme theme = StudioTheme::of(this);
    const QRect r = rowRect(row);
    const TrackSpec& track = tracks_[row];
    if (row == dropRow_) {
        painter.fillRect(r, kDropTint);
        painter.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), kDropLine);
    }
    painter.fillRect(QRect(area.left(), r.bottom(), area.width(), 1), theme.line);
    const double left = area.left();
    // QRect::right() is the last pixel inside the rectangle, so one is added to get the real edge.
    const double right = area.right() + 1;
    for (const TimelineClip& clip : state_.clips()) {
        if (!track.holds(clip)) {
            continue;
        }
        const double x = clip.timelineStartSeconds * zoom_;
        // Skips blocks wholly outside the area. At 50 pixels per second a clip at 2 s starts at x
        // = 100; if it is 80 wide it ends at 180 and is skipped when the area starts at 200.
        if (x > right || x + TimelineTracks::blockWidth(clip, zoom_) < left) {
            continue;
        }
        paintBlock(painter, clip);
    }
    // The label chip stays at the strip's left edge.
    const QString label = QString::fromStdString(track.label());
    const QRectF chip(4, r.top() + 8, 30, 18);
    if (chip.intersects(area)) {
        painter.setPen(QPen(theme.line, 1));
        painter.setBrush(theme.surfaceMuted);
        painter.drawRoundedRect(chip, 6, 6);
        painter.setPen(theme.ink);
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(chip, Qt::AlignCenter, label);
    }
}

void TimelineView::paintBlock(QPainter& painter, const TimelineClip& clip) const {
    // Blocks sit on whole pixels: their edges stay crisp and a block's
    // picture is the same wherever it is.
    const QRectF exact = blockRect(clip);
    // Both edges are rounded and the width is their difference, so two blocks that share an edge
    // meet on the same pixel. Edges at 10.4 and 50.6 give 10 and 51, a width of 41, where rounding
    // the width of 40.2 would give 40.
    const int left = static_cast<int>(std::lround(exact.left()));
    const int right = static_cast<int>(std::lround(exact.right()));
    // The look gathers what the picture depends on, including selection and whether this clip's
    // transition chip is being dragged; the position is passed apart from it.
    const TimelineBlockLook look = TimelineBlockPainter::lookOf(
        clip, right - left, static_cast<int>(exact.height()), zoom_,
        state_.selectedClipId() == clip.id, chipDragSource_ == clip.id);
    blocks_.paint(painter, QPoint(left, static_cast<int>(exact.top())), look, font(),
                  devicePixelRatioF());
}

void TimelineView::paintMarkers(QPainter& painter) const {
    const int trackTop = kRulerHeight;
    const int trackBottom = height();
    if (const TimelineClip* selected = state_.selectedClip()) {
        const double end = selected->endSeconds();
        const double x = end * zoom_;
        const QString label = QStringLiteral("END ") + QString::fromStdString(timeLabel(end));
        QFont font = painter.font();
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        // Fits the text plus 10 pixels of padding, up to 80: a 52-pixel label gets a 62-pixel box,
        // a 75-pixel one gets 80.
        const double w = std::min(80.0, QFontMetricsF(font).horizontalAdvance(label) + 10);
        const QRectF box(x - w / 2, trackTop + 2, w, 16);
        // The line begins under the label box and is centred on the clip's end, half a pixel to
        // each side.
        painter.fillRect(QRectF(x - 0.5, box.bottom(), 1, trackBottom - box.bottom()), kEndBlue);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kEndBlue);
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    const double x = state_.playheadSeconds() * zoom_;
    // Drawn after the END marker, so the playhead stays visible when both are at the same time.
    painter.fillRect(QRectF(x - 1.5, trackTop, 3, trackBottom - trackTop), kPlayhead);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPlayhead);
    // The knob's centre is 4 pixels below the ruler's bottom and its radius is 6, so it reaches 2
    // pixels up into the ruler.
    painter.drawEllipse(QPointF(x, trackTop + 4), 6, 6);
}

// Selects the clip and moves the playhead to the click before building the menu, so the entries
// act on the spot that was clicked. Returns null, with the state unchanged, when the id is
// unknown.
QMenu* TimelineView::openClipMenu(const std::string& clipId, double xInBlock,
                                  const QPoint& globalPos) {
    const TimelineClip* found = state_.clipById(clipId);
    if (found == nullptr) {
        return nullptr;
    }
    // A copy, because clipId may refer to a string held by the state, which the calls below
    // change.
    const std::string id = clipId;
    state_.selectClip(id);
    // Looked up again after the selection and copied, so the times used below stay the same while
    // the state changes.
    const TimelineClip clip = *state_.clipById(id);
    const double duration = clip.durationSeconds();
    // Keeps the playhead within the clip. For a clip from 10 s to 14 s at 50 pixels per second, a
    // click at 100 pixels gives 12 s, and one at 300 pixels would give 16 s and is held at 14 s.
    state_.setPlayhead(std::clamp(clip.timelineStartSeconds + xInBlock / zoom_,
                                  clip.timelineStartSeconds, clip.endSeconds()));
    // The same click as an offset from the clip's start, 2 s in that example; the trim entries
    // work with this value.
    const double x = std::clamp(xInBlock / zoom_, 0.0, duration);
    const auto rules = TimelineTracks::ClipMenuRules::at(clip, x);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("timelineClipMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QColor ink = StudioTheme::of(this).ink;
    // Adds one entry with a fixed object name, by which it can be found whatever its label. The
    // view is the connection's context, so the action is disconnected if the view is destroyed.
    auto add = [&](const QString& icon, const QString& label, const char* name, bool enabled,
                   std::function<void()> run) {
        QAction* action = menu->addAction(IconProvider::shared().icon(icon, ink), label);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, std::move(run));
    };
    // A local reference lets the actions capture the state itself instead of the view; the state
    // must outlive the menu.
    ManualEditorScreenState& state = state_;
    add(QStringLiteral("first_page"), QStringLiteral("Trim start here"), "trimStartToCursor",
        rules.trimStart, [&state, id, x] { state.trimClipStartOnTimeline(id, x); });
    // Passes no offset, unlike the trims: the playhead was already moved to the click above.
    add(QStringLiteral("content_cut"), QStringLiteral("Cut here"), "split", rules.split,
        [&state, id] { state.splitClip(id); });
    // The end trim takes a signed change: a click 2 s into a 4 s clip passes 2 - 4 = -2, and a
    // click at the very end passes 0.
    add(QStringLiteral("last_page"), QStringLiteral("Trim end here"), "trimEndToCursor",
        rules.trimEnd,
        [&state, id, x, duration] { state.trimClipEndOnTimeline(id, x - duration); });
    menu->addSeparator();
    add(QStringLiteral("content_copy"), QStringLiteral("Duplicate"), "duplicate", rules.duplicate,
        [&state, id] { state.duplicateClip(id); });
    add(QStringLiteral("delete"), QStringLiteral("Delete"), "delete", rules.remove,
        [&state, id] { state.deleteClip(id); });
    // popup returns at once, so the caller receives a menu that is still open.
    menu->popup(globalPos);
    return menu;
}

}  // namespace orvella
