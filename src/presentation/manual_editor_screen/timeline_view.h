#pragma once

// The timeline's strip, drawn in one piece: the ruler, one row per track,
// the clip blocks, the END marker of the selected clip and the playhead. It
// holds only its zoom and an ongoing pointer gesture; every change is an
// operation of the editor state. Only the part being repainted is drawn, so
// a thousand clips cost what the visible ones cost.
//
// Pointer: a press on empty strip moves the playhead; the playhead's 16-pixel
// grab strip drags it; a clip's body selects it and (unlocked) drags it along
// the timeline; its 12-pixel ends trim it; its transition chip drags the
// transition to another clip; a secondary click opens the clip's menu. Each
// drag is one gesture of the state (one history entry). Rows take drops of
// TimelineDragMimeData: media on tracks of its kind, transitions on video
// tracks, tinted light green while an acceptable payload hovers.
//
// Keyboard: the editor's key map (editor_key_map.h) decides what a key does
// with the focus on the strip, and act() carries out the strip's actions:
// selecting the previous or next clip, nudging the playhead, moving the
// selected clip, zooming, and opening the selected clip's menu at the
// playhead, so "Trim start here", "Cut here" and "Trim end here" act there.

#include <optional>
#include <string>
#include <vector>

#include <QPixmap>
#include <QWidget>

#include "domain/editing/timeline_tracks.h"
#include "presentation/manual_editor_screen/editor_key_map.h"
#include "presentation/manual_editor_screen/timeline_block_painter.h"

class QMenu;
class QMimeData;

namespace orvella {

class ManualEditorScreenState;

class TimelineView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRulerHeight = 28;
    static constexpr int kHandleWidth = TimelineBlockPainter::kHandleWidth;
    static constexpr int kPlayheadGrab = 16;
    static constexpr int kBlockInset = 8;

    explicit TimelineView(ManualEditorScreenState& state, QWidget* parent = nullptr);

    ManualEditorScreenState& state() const { return state_; }
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    const std::vector<TrackSpec>& tracks() const { return tracks_; }
    // The width the strip needs: the timeline's length at the zoom.
    int stripWidth() const;
    // Rebuilds the rows and repaints after the state changed.
    void refresh();

    // Geometry, in the view's coordinates.
    QRect rowRect(int row) const;
    // The row of `track`; -1 when it is not shown.
    int rowOf(const TrackSpec& track) const;
    QRectF blockRect(const TimelineClip& clip) const;
    QRectF transitionChipRect(const TimelineClip& clip) const;
    // The track row under `y`; -1 over the ruler or below the rows.
    int rowAt(int y) const;
    // The row an acceptable drag hovers, -1 for none.
    int dropHighlightRow() const { return dropRow_; }

    // Carries out one of the strip's key actions (selectPreviousClip to
    // openClipMenu); false when the key is not the strip's after all: another
    // action, no clip to select, no selected clip for the menu.
    bool act(EditorKeyAction action);

    // Opens the clip's menu for a secondary click `xInBlock` pixels into its
    // block, at `globalPos` (non-blocking; the menu deletes itself).
    QMenu* openClipMenu(const std::string& clipId, double xInBlock, const QPoint& globalPos);

    // What dragging `clip`'s transition chip carries and shows: its transition
    // with the clip as the source, and the chip highlighted.
    QMimeData* chipDragData(const TimelineClip& clip) const;
    QPixmap chipDragImage(const TimelineClip& clip) const;
    // The clip whose chip is being dragged (drawn faded in place); empty when none.
    const std::string& chipDragSource() const { return chipDragSource_; }

signals:
    // After a wheel zoom about `anchorSeconds`, shown at `anchorX` in the view.
    void zoomedAbout(double anchorSeconds, int anchorX);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Grip { none, playhead, move, trimStart, trimEnd };

    struct Hit {
        const TimelineClip* clip = nullptr;
        Grip grip = Grip::none;
        bool onChip = false;
    };

    Hit hitAt(const QPointF& pos) const;
    bool selectAdjacentClip(bool next);
    void zoomAtPlayhead(bool in);
    bool openSelectedClipMenu();
    bool updateDropRow(QDropEvent* event);
    void startChipDrag(const TimelineClip& clip);
    void endGripDrag();
    void paintRuler(QPainter& painter, const QRect& area) const;
    void paintRow(QPainter& painter, int row, const QRect& area) const;
    void paintBlock(QPainter& painter, const TimelineClip& clip) const;
    void paintMarkers(QPainter& painter) const;

    ManualEditorScreenState& state_;
    std::vector<TrackSpec> tracks_;
    double zoom_ = TimelineTracks::kInitialZoom;
    Grip grip_ = Grip::none;
    std::string gripClipId_;
    double lastX_ = 0;
    std::optional<double> playheadDrag_;
    QPointF pressPos_;
    std::string chipDragSource_;
    int dropRow_ = -1;
    mutable TimelineBlockPainter blocks_;
};

}  // namespace orvella
