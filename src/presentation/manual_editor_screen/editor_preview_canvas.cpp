/*
 * Wraps the canvas view in a titled panel and keeps two header chips in step with it. The panel
 * stores no inputs of its own: setInputs passes them to the view, and refreshChips reads them back
 * from there. The callbacks go straight through to the view.
 */
#include "presentation/manual_editor_screen/editor_preview_canvas.h"

#include <QVBoxLayout>

#include "domain/editing/value_text.h"
#include "presentation/manual_editor_screen/info_chip.h"

namespace orvella {
namespace {

QString shapeIcon(int width, int height) {
    // Equality comes first, since the comparison below would call a square portrait. 1080x1080
    // gives the square icon, 1920x1080 the wide one and 1080x1920 the portrait one.
    if (width == height) {
        return QStringLiteral("crop_square");
    }
    return width > height ? QStringLiteral("crop_16_9") : QStringLiteral("crop_portrait");
}

}  // namespace

EditorPreviewCanvas::EditorPreviewCanvas(const PreviewServices& services, QWidget* parent)
    : EditorPanel(QStringLiteral("Preview"), parent),
      sizeChip_(new InfoChip(QStringLiteral("crop_portrait"), QString(), this)),
      timeChip_(new InfoChip(QStringLiteral("timer"), QString(), this)),
      canvas_(new PreviewCanvasView(services, this)) {
    setObjectName(QStringLiteral("editorPreviewPanel"));
    sizeChip_->setObjectName(QStringLiteral("previewCanvasSize"));
    timeChip_->setObjectName(QStringLiteral("previewPlayhead"));
    addTrailing(sizeChip_);
    addTrailing(timeChip_);
    content()->addWidget(canvas_, 1);
    // The chips are created without text; this fills them from the inputs the view starts with,
    // before the first setInputs.
    refreshChips();
}

void EditorPreviewCanvas::setInputs(EditorPreviewCanvasInputs inputs) {
    canvas_->setInputs(std::move(inputs));
    // Has to follow the hand-over: before it, the view would still return the old inputs and the
    // chips would lag one update behind.
    refreshChips();
}

void EditorPreviewCanvas::refreshChips() {
    const EditorPreviewCanvasInputs& in = canvas_->inputs();
    sizeChip_->setIcon(shapeIcon(in.canvasWidth, in.canvasHeight));
    sizeChip_->setText(QString::number(in.canvasWidth) + u'x' + QString::number(in.canvasHeight));
    timeChip_->setText(QString::fromStdString(ValueText::time(in.playheadSeconds)));
}

void EditorPreviewCanvas::setOnSelect(PreviewCanvasView::ClipCallback callback) {
    canvas_->setOnSelect(std::move(callback));
}

void EditorPreviewCanvas::setOnMoveOnCanvas(PreviewCanvasView::MoveCallback callback) {
    canvas_->setOnMoveOnCanvas(std::move(callback));
}

void EditorPreviewCanvas::setOnMoveStarted(PreviewCanvasView::ClipCallback callback) {
    canvas_->setOnMoveStarted(std::move(callback));
}

void EditorPreviewCanvas::setOnMoveFinished(PreviewCanvasView::ClipCallback callback) {
    canvas_->setOnMoveFinished(std::move(callback));
}

}  // namespace orvella
