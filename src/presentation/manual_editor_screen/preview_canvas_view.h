#pragma once

// The editor's preview canvas itself, painted in one piece (PreviewCanvasPainter)
// from the layers at the playhead, with the live pictures of its video layers
// (CanvasLayerSources).
//
// Pointer: a tap on a layer selects its clip. In the interactive form, the
// selected clip, when it is not locked, can be dragged: each movement is
// reported in half-canvas units (a drag across the whole width is 2), between
// a start and a finish report, and its layer shows a move cursor (other
// layers a pointing hand). Layers not yet started ignore the pointer.
// Keyboard: the arrows move the selected clip by one pixel, ten with Shift,
// under the same conditions as a drag.

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

#include "presentation/manual_editor_screen/canvas_layer_sources.h"
#include "presentation/manual_editor_screen/editor_preview_canvas_inputs.h"
#include "presentation/manual_editor_screen/preview_canvas_painter.h"

namespace orvella {

class PreviewCanvasView : public QWidget {
    Q_OBJECT

public:
    using ClipCallback = std::function<void(const std::string& clipId)>;
    using MoveCallback = std::function<void(const std::string& clipId, double dx, double dy)>;

    explicit PreviewCanvasView(const PreviewServices& services, QWidget* parent = nullptr);

    void setInputs(EditorPreviewCanvasInputs inputs);
    const EditorPreviewCanvasInputs& inputs() const { return inputs_; }

    void setOnSelect(ClipCallback callback) { onSelect_ = std::move(callback); }
    void setOnMoveOnCanvas(MoveCallback callback) { onMove_ = std::move(callback); }
    void setOnMoveStarted(ClipCallback callback) { onMoveStarted_ = std::move(callback); }
    void setOnMoveFinished(ClipCallback callback) { onMoveFinished_ = std::move(callback); }

    // The box of the output's shape within the widget.
    QRectF canvasBox() const;
    const CanvasDrawingList& layers() const { return scene_.layers; }
    const CanvasLayerSources& sources() const { return sources_; }
    // The clip whose layer is at `point` (widget coordinates), topmost first.
    std::optional<PreviewCanvasPainter::Place> placeAt(QPointF point);

    QSize sizeHint() const override { return {360, 480}; }
    QSize minimumSizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Press {
        std::string clipId;
        QPointF start;
        QPointF last;
        bool draggable = false;
        bool dragging = false;
    };

    void syncSources();
    bool canDrag(const TimelineClip& clip) const;
    void reportMove(const std::string& clipId, QPointF delta);
    void updateCursor(QPointF point);
    CanvasLayerPicture pictureOf(const TimelineClip& clip);

    CanvasLayerSources sources_;
    PreviewCanvasPainter painter_;
    EditorPreviewCanvasInputs inputs_;
    PreviewCanvasScene scene_;
    std::optional<Press> press_;
    ClipCallback onSelect_;
    MoveCallback onMove_;
    ClipCallback onMoveStarted_;
    ClipCallback onMoveFinished_;
};

}  // namespace orvella
