/*
 * Lays the clips of the editor state out as blocks on rows below a ruler and turns mouse, wheel,
 * editor key actions and drops into calls on that state. Clip times become x positions through
 * zoom_, and hit testing, menus and drags use the rectangles from rowRect and blockRect. tracks_
 * is derived from the clips, so refresh has to run after they change or new tracks have no row. A
 * left press chooses the grip, moves pass on the time covered since the last event, and the
 * release closes the gesture that a move or trim opened.
 */
#include "presentation/manual_editor_screen/timeline_view.h"

#include <algorithm>
#include <cmath>

#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "domain/editing/transition_label.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/manual_editor_screen/timeline_drag_payload.h"
#include "presentation/manual_editor_screen/timeline_view_accessible.h"
#include "presentation/manual_editor_screen/transition_icons.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"

namespace orvella {
namespace {

bool hasChip(const TimelineClip& clip) {
    return clip.type == TimelineClipType::video && clip.transition != TimelineTransition::cut;
}

}  // namespace

TimelineView::TimelineView(ManualEditorScreenState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    installTimelineAccessibility();
    setObjectName(QStringLiteral("timelineStrip"));
    setAccessibleName(QStringLiteral("Timeline"));
    setAcceptDrops(true);
    // Moves arrive without a button held, which the hover cursor and tooltips need.
    setMouseTracking(true);
    // Qt no longer clears the background with this set, so painting has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    refresh();
}

void TimelineView::setZoom(double zoom) {
    zoom = TimelineTracks::clampZoom(zoom);
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    refresh();
}

int TimelineView::stripWidth() const {
    return static_cast<int>(std::ceil(state_.timelineDuration() * zoom_));
}

void TimelineView::refresh() {
    tracks_ = TimelineTracks::build(state_.clips());
    setMinimumWidth(stripWidth());
    update();
}

QRect TimelineView::rowRect(int row) const {
    // At least one row, so that an empty timeline does not divide by zero.
    const int count = std::max<int>(1, static_cast<int>(tracks_.size()));
    const int area = std::max(0, height() - kRulerHeight);
    // Both edges come from the total height, so rows meet without gaps and share out the
    // remainder: 100 pixels in three rows give 33, 33 and 34.
    const int top = kRulerHeight + area * row / count;
    const int bottom = kRulerHeight + area * (row + 1) / count;
    return {0, top, width(), bottom - top};
}

int TimelineView::rowOf(const TrackSpec& track) const {
    const auto it = std::find(tracks_.begin(), tracks_.end(), track);
    return it == tracks_.end() ? -1 : static_cast<int>(it - tracks_.begin());
}

int TimelineView::rowAt(int y) const {
    for (int row = 0; row < static_cast<int>(tracks_.size()); ++row) {
        const QRect r = rowRect(row);
        if (y >= r.top() && y <= r.bottom()) {
            return row;
        }
    }
    return -1;
}

QRectF TimelineView::blockRect(const TimelineClip& clip) const {
    const int row = rowOf({clip.type, clip.trackIndex});
    if (row < 0) {
        // An empty rectangle contains no point, so hitAt passes over a clip that has no row.
        return {};
    }
    const QRect r = rowRect(row);
    return {clip.timelineStartSeconds * zoom_, static_cast<double>(r.top() + kBlockInset),
            TimelineTracks::blockWidth(clip, zoom_),
            static_cast<double>(std::max(0, r.height() - 2 * kBlockInset))};
}

QRectF TimelineView::transitionChipRect(const TimelineClip& clip) const {
    const QRectF block = blockRect(clip);
    // Size, 12 pixel handle and top offset repeat the numbers TimelineBlockPainter::draw uses for
    // the chip.
    constexpr double kChip = 20;
    return {block.right() - 12 - kChip, block.top() + 3, kChip, kChip};
}

TimelineView::Hit TimelineView::hitAt(const QPointF& pos) const {
    // Selecting a clip puts the playhead on its start, so the playhead's grab
    // strip would cover the left trim handle: trim handles and transition
    // chips take the pointer before the playhead, clip bodies after it.
    Hit body;
    const TimelineClipList& clips = state_.clips();
    // From the back, so that where blocks overlap the clip later in the list is hit.
    for (auto it = clips.end(); it != clips.begin();) {
        --it;
        const TimelineClip& clip = *it;
        const QRectF block = blockRect(clip);
        if (!block.contains(pos)) {
            continue;
        }
        // Tested first and also on locked clips. On a block 40 wide the chip spans 8 to 28 and
        // takes the pointer from the left handle between 8 and 12.
        if (hasChip(clip) && transitionChipRect(clip).contains(pos)) {
            return {&clip, Grip::none, true};
        }
        // On a block narrower than two handles they overlap, and the start handle wins.
        if (!clip.locked && pos.x() < block.left() + kHandleWidth) {
            return {&clip, Grip::trimStart, false};
        }
        if (!clip.locked && pos.x() >= block.right() - kHandleWidth) {
            return {&clip, Grip::trimEnd, false};
        }
        // A locked clip is still reported, without a grip, so that a press selects it but cannot
        // move it.
        body = {&clip, clip.locked ? Grip::none : Grip::move, false};
        break;
    }
    if (pos.y() >= kRulerHeight &&
        std::abs(pos.x() - state_.playheadSeconds() * zoom_) <= kPlayheadGrab / 2.0) {
        return {nullptr, Grip::playhead, false};
    }
    return body;
}

void TimelineView::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    const Hit hit = hitAt(pos);
    if (event->button() == Qt::RightButton) {
        if (hit.clip != nullptr) {
            openClipMenu(hit.clip->id, pos.x() - blockRect(*hit.clip).left(),
                         event->globalPosition().toPoint());
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressPos_ = pos;
    lastX_ = pos.x();
    if (hit.grip == Grip::playhead) {
        grip_ = Grip::playhead;
        // Kept apart from the state's playhead, so that each step adds to where the drag has got
        // to.
        playheadDrag_ = state_.playheadSeconds();
        return;
    }
    if (hit.clip == nullptr) {
        state_.setPlayhead(std::clamp(pos.x() / zoom_, 0.0, state_.timelineDuration()));
        return;
    }
    // Copied because hit.clip points into the state's clips, which selecting may change.
    const std::string id = hit.clip->id;
    if (hit.onChip) {
        gripClipId_ = id;
        // The drag loop takes over the mouse from here, so no grip may stay active for later
        // moves.
        grip_ = Grip::none;
        startChipDrag(*hit.clip);
        return;
    }
    state_.selectClip(id);
    grip_ = hit.grip;
    gripClipId_ = id;
    if (grip_ == Grip::move || grip_ == Grip::trimStart || grip_ == Grip::trimEnd) {
        // Each begin is matched by endGesture in endGripDrag; the playhead and locked clips open
        // no gesture.
        state_.beginGesture();
    }
}

void TimelineView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (grip_ == Grip::none) {
        const Hit hit = hitAt(pos);
        const bool sideways =
            hit.grip == Grip::trimStart || hit.grip == Grip::trimEnd || hit.grip == Grip::playhead;
        setCursor(sideways ? Qt::SizeHorCursor : Qt::ArrowCursor);
        QString tip;
        if (hit.onChip) {
            const std::string_view label = transitionLabel(hit.clip->transition);
            tip = QStringLiteral("Drag ") +
                  QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
        } else if (hit.grip == Grip::trimStart) {
            tip = QStringLiteral("Trim start");
        } else if (hit.grip == Grip::trimEnd) {
            tip = QStringLiteral("Trim end");
        }
        setToolTip(tip);
        return;
    }
    // Pixels to seconds: 30 pixels at a zoom of 60 are half a second.
    const double delta = (pos.x() - lastX_) / zoom_;
    lastX_ = pos.x();
    if (delta == 0) {
        return;
    }
    switch (grip_) {
        case Grip::playhead:
            // Has a value here, because the press sets it together with this grip and endGripDrag
            // clears both.
            playheadDrag_ = std::clamp(*playheadDrag_ + delta, 0.0, state_.timelineDuration());
            state_.setPlayhead(*playheadDrag_);
            break;
        case Grip::move:
            state_.moveClipOnTimeline(gripClipId_, delta);
            break;
        case Grip::trimStart:
            state_.trimClipStartOnTimeline(gripClipId_, delta);
            break;
        case Grip::trimEnd:
            state_.trimClipEndOnTimeline(gripClipId_, delta);
            break;
        case Grip::none:
            break;
    }
}

void TimelineView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        endGripDrag();
    }
}

void TimelineView::endGripDrag() {
    // The grip is cleared before the state is told, and a second call finds none and ends no
    // gesture twice.
    const Grip ended = grip_;
    grip_ = Grip::none;
    playheadDrag_.reset();
    if (ended == Grip::move || ended == Grip::trimStart || ended == Grip::trimEnd) {
        state_.endGesture();
    }
}

void TimelineView::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    // A purely horizontal wheel is left to the parent widget.
    if (dy == 0) {
        event->ignore();
        return;
    }
    const double x = event->position().x();
    // Taken before the zoom changes: x 300 at a zoom of 50 is 6 s.
    const double anchorSeconds = x / zoom_;
    setZoom(TimelineTracks::zoomedBy(zoom_, dy > 0));
    emit zoomedAbout(anchorSeconds, static_cast<int>(x));
    event->accept();
}

bool TimelineView::act(EditorKeyAction action) {
    const TimelineClip* selected = state_.selectedClip();
    const auto nudgePlayhead = [this](double seconds) {
        state_.setPlayhead(state_.playheadSeconds() + seconds);
        return true;
    };
    // Reports the key as used even when no clip is selected.
    const auto moveSelected = [&](double seconds) {
        if (selected != nullptr) {
            state_.moveClipOnTimeline(selected->id, seconds);
        }
        return true;
    };
    switch (action) {
        case EditorKeyAction::selectPreviousClip:
        case EditorKeyAction::selectNextClip:
            return selectAdjacentClip(action == EditorKeyAction::selectNextClip);
        case EditorKeyAction::playheadBack:
            return nudgePlayhead(-0.1);
        case EditorKeyAction::playheadForward:
            return nudgePlayhead(0.1);
        case EditorKeyAction::playheadBackSecond:
            return nudgePlayhead(-1);
        case EditorKeyAction::playheadForwardSecond:
            return nudgePlayhead(1);
        // Half a second: the 0.35 s snapping would take a smaller step back.
        case EditorKeyAction::moveClipBack:
            return moveSelected(-0.5);
        case EditorKeyAction::moveClipForward:
            return moveSelected(0.5);
        case EditorKeyAction::zoomIn:
        case EditorKeyAction::zoomOut:
            zoomAtPlayhead(action == EditorKeyAction::zoomIn);
            return true;
        case EditorKeyAction::openClipMenu:
            return openSelectedClipMenu();
        default:
            return false;
    }
}

bool TimelineView::selectAdjacentClip(bool next) {
    std::vector<std::string> shown;
    // Neighbours are taken in the order of the state's list; clips without a row are skipped.
    for (const TimelineClip& clip : state_.clips()) {
        if (rowOf({clip.type, clip.trackIndex}) >= 0) {
            shown.push_back(clip.id);
        }
    }
    if (shown.empty()) {
        return false;
    }
    const TimelineClip* selected = state_.selectedClip();
    const auto at =
        selected != nullptr ? std::find(shown.begin(), shown.end(), selected->id) : shown.end();
    // Without a selection next starts at the first clip and previous at the last. With one, the
    // ends hold: next on the last of three stays at index 2.
    std::size_t index = next ? 0 : shown.size() - 1;
    if (at != shown.end()) {
        const auto i = static_cast<std::size_t>(at - shown.begin());
        index = next ? std::min(i + 1, shown.size() - 1) : (i == 0 ? 0 : i - 1);
    }
    state_.selectClip(shown[index]);
    return true;
}

void TimelineView::zoomAtPlayhead(bool in) {
    setZoom(TimelineTracks::zoomedBy(zoom_, in));
    emit zoomedAbout(state_.playheadSeconds(), static_cast<int>(state_.playheadSeconds() * zoom_));
}

bool TimelineView::openSelectedClipMenu() {
    const TimelineClip* selected = state_.selectedClip();
    if (selected == nullptr) {
        return false;
    }
    const QRectF block = blockRect(*selected);
    // Plays the part of the pointer's offset in the block. It is negative while the playhead is
    // before the clip, so the popup is held at the block's left edge.
    const double x = (state_.playheadSeconds() - selected->timelineStartSeconds) * zoom_;
    openClipMenu(selected->id, x,
                 mapToGlobal(QPointF(block.left() + std::max(0.0, x), block.bottom())).toPoint());
    return true;
}

QMimeData* TimelineView::chipDragData(const TimelineClip& clip) const {
    // The caller owns the new object; startChipDrag hands it on to the QDrag.
    return new TimelineDragMimeData(TransitionDragPayload{clip.transition, clip.id});
}

QPixmap TimelineView::chipDragImage(const TimelineClip& clip) const {
    const QColor accent = StudioTheme::of(this).accent;
    QPixmap picture(28, 28);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(accent.lighter(170));
    p.setPen(QPen(accent, 1.5));
    p.drawRoundedRect(QRectF(1, 1, 26, 26), 7, 7);
    p.drawPixmap(
        5, 5,
        IconProvider::shared().pixmap(transitionIconName(clip.transition), accent, QSize(18, 18)));
    return picture;
}

void TimelineView::startChipDrag(const TimelineClip& clip) {
    // clip is read completely before exec, because a drop on this timeline is handled inside that
    // call and may change the clips it refers to.
    auto* drag = new QDrag(this);
    drag->setMimeData(chipDragData(clip));
    drag->setPixmap(chipDragImage(clip));
    chipDragSource_ = clip.id;
    update();
    // Does not return until the drag ends; chipDragSource_ is set for just that time, with a
    // repaint asked for at both changes.
    drag->exec(Qt::MoveAction | Qt::CopyAction);
    chipDragSource_.clear();
    update();
}

bool TimelineView::updateDropRow(QDropEvent* event) {
    const TimelineDragPayload* payload = TimelineDragMimeData::from(event->mimeData());
    const int row = payload != nullptr ? rowAt(static_cast<int>(event->position().y())) : -1;
    // row is only non-negative with a payload, so the dereference is never reached with null.
    const bool accepts = row >= 0 && trackAccepts(tracks_[row].type, *payload);
    const int shown = accepts ? row : -1;
    // Moves come often, so a repaint is asked for only when the row changes.
    if (shown != dropRow_) {
        dropRow_ = shown;
        update();
    }
    if (accepts) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
    return accepts;
}

void TimelineView::dragEnterEvent(QDragEnterEvent* event) {
    // Entering is accepted for any of our payloads so that moving on to a
    // row that takes it works; each position decides by itself.
    if (TimelineDragMimeData::from(event->mimeData()) != nullptr) {
        updateDropRow(event);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TimelineView::dragMoveEvent(QDragMoveEvent* event) {
    updateDropRow(event);
}

void TimelineView::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    dropRow_ = -1;
    update();
}

void TimelineView::dropEvent(QDropEvent* event) {
    // Decided afresh at the drop position, with the same test as while moving.
    const bool accepts = updateDropRow(event);
    dropRow_ = -1;
    update();
    if (!accepts) {
        return;
    }
    // An accepted drop has a valid row and a payload. Both are copied, since the state call may
    // lead to refresh rebuilding tracks_.
    const TrackSpec track = tracks_[rowAt(static_cast<int>(event->position().y()))];
    const double seconds = std::max(0.0, event->position().x() / zoom_);
    const TimelineDragPayload payload = *TimelineDragMimeData::from(event->mimeData());
    if (const auto* media = std::get_if<MediaClipDragPayload>(&payload)) {
        state_.dropMediaClipOnTimeline(media->clip, track.type, track.index, seconds);
    } else {
        const auto& transition = std::get<TransitionDragPayload>(payload);
        // Needs no track type, because trackAccepts lets transitions onto video tracks only.
        state_.dropTransitionOnTimeline(transition.transition, track.index, seconds,
                                        transition.sourceClipId);
    }
}

}  // namespace orvella
