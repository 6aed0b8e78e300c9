#pragma once

// The editor's "Preview" panel: the output canvas at the playhead, with two
// chips in its header, the canvas's shape and size ("1080x1920") and the
// playhead's time. It does not know the editor: the screen hands it the
// clips, selection, playhead and the rest as one input record, and hears back
// through callbacks.
//
//     canvas->setInputs({.clips = state.clips(), .selectedClipId = ...});
//     canvas->setOnSelect([&](const std::string& id) { state.selectClip(id); });
//     canvas->setOnMoveOnCanvas([&](const std::string& id, double dx, double dy) {
//         state.moveClipOnCanvas(id, dx, dy);  // half-canvas units
//     });
//     canvas->setOnMoveStarted(...);   // a drag begins (optional)
//     canvas->setOnMoveFinished(...);  // and ends (optional)
//
// The video pictures come from the preview services (ffmpeg still frames and
// streams), which must outlive the panel. While the panel is hidden no
// preview runs.

#include "presentation/manual_editor_screen/editor_panel.h"
#include "presentation/manual_editor_screen/preview_canvas_view.h"

namespace orvella {

class InfoChip;

class EditorPreviewCanvas : public EditorPanel {
    Q_OBJECT

public:
    explicit EditorPreviewCanvas(const PreviewServices& services, QWidget* parent = nullptr);

    void setInputs(EditorPreviewCanvasInputs inputs);
    const EditorPreviewCanvasInputs& inputs() const { return canvas_->inputs(); }

    void setOnSelect(PreviewCanvasView::ClipCallback callback);
    void setOnMoveOnCanvas(PreviewCanvasView::MoveCallback callback);
    void setOnMoveStarted(PreviewCanvasView::ClipCallback callback);
    void setOnMoveFinished(PreviewCanvasView::ClipCallback callback);

    PreviewCanvasView* canvas() const { return canvas_; }

private:
    void refreshChips();

    InfoChip* sizeChip_;
    InfoChip* timeChip_;
    PreviewCanvasView* canvas_;
};

}  // namespace orvella
