/*
 * Shows the timeline strip in a sideways scroll area, with chips for the duration and the tick
 * spacing. refresh() carries the editor's state into the chips and the strip, and during playback
 * scrolls after the playhead. Zooming about a point starts in the strip, which reports it by
 * signal; the scroll position is then corrected here, where the scroll bar is.
 */
#include "presentation/manual_editor_screen/editor_timeline_panel.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "domain/editing/time_label.h"
#include "presentation/manual_editor_screen/info_chip.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/manual_editor_screen/timeline_view.h"

namespace orvella {

EditorTimelinePanel::EditorTimelinePanel(ManualEditorScreenState& state, QWidget* parent)
    : EditorPanel(QStringLiteral("Timeline"), parent),
      state_(state),
      durationChip_(new InfoChip(QStringLiteral("timer"), QString(), this)),
      zoomChip_(new InfoChip(QStringLiteral("zoom_in"), QString(), this)),
      scroll_(new QScrollArea(this)),
      view_(new TimelineView(state, scroll_)) {
    setObjectName(QStringLiteral("editorTimelinePanel"));
    durationChip_->setObjectName(QStringLiteral("timelineDuration"));
    zoomChip_->setObjectName(QStringLiteral("timelineZoom"));
    addTrailing(durationChip_);
    addTrailing(zoomChip_);
    scroll_->setObjectName(QStringLiteral("timelineScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // Lets the strip grow to fill the viewport when its content is narrower.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(view_);
    content()->addWidget(scroll_, 1);
    connect(view_, &TimelineView::zoomedAbout, this, [this](double seconds, int x) {
        refresh();
        // The strip has its new width only once the scroll area has laid it
        // out; the time under the pointer goes back under it.
        view_->resize(std::max(scroll_->viewport()->width(), view_->stripWidth()), view_->height());
        QScrollBar* bar = scroll_->horizontalScrollBar();
        // x counts from the strip's left edge, so the scrolled part is taken off. With x at 400
        // and the bar at 300 the pointer is 100 pixels into the view; if 10 s now lie at 60 pixels
        // per second, the bar goes to 600 - 100 = 500.
        const int pointerInViewport = x - bar->value();
        // A scroll bar clamps to its range, so this relies on the resize above having widened it.
        bar->setValue(static_cast<int>(seconds * view_->zoom()) - pointerInViewport);
    });
    refresh();
}

void EditorTimelinePanel::refresh() {
    durationChip_->setText(QString::fromStdString(timeLabel(state_.timelineDuration())));
    // The chip shows the time between two ticks at this zoom, not a zoom factor.
    zoomChip_->setText(QString::fromStdString(
        TimelineTracks::secondsLabel(TimelineTracks::tickInterval(view_->zoom()))));
    view_->refresh();
    // While paused the scroll position is left alone, so the user can look at another part of the
    // strip.
    if (state_.isPlaying()) {
        keepPlayheadInView();
    }
}

void EditorTimelinePanel::keepPlayheadInView() {
    const int x = static_cast<int>(state_.playheadSeconds() * view_->zoom());
    // Scrolls only when the playhead comes within 40 pixels of the left or right edge, or lies
    // beyond it.
    scroll_->ensureVisible(x, 0, 40, 0);
}

}  // namespace orvella
