/*
 * Shows the clips at the playhead and turns pointer and key input into select and move reports.
 * setInputs is the single way in: it stores the inputs, builds scene_ from them, brings the
 * picture sources in line and asks for a repaint. Painting and hit testing both work from that
 * scene_ and the same canvasBox, so a layer is hit where it is drawn. A press is held in press_
 * until its release, which ends it as a tap or as a drag. The view changes no clip itself; a moved
 * layer shows in its new place once new inputs arrive.
 */
#include "presentation/manual_editor_screen/preview_canvas_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orvella {

PreviewCanvasView::PreviewCanvasView(const PreviewServices& services, QWidget* parent)
    : QWidget(parent), sources_(services) {
    setObjectName(QStringLiteral("previewCanvas"));
    setAccessibleName(QStringLiteral("Preview canvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would come only while a button is held, and the cursor could
    // not follow the layers under a hovering pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&sources_, &CanvasLayerSources::changed, this, qOverload<>(&QWidget::update));
    // Runs default inputs through the usual path, so scene_ and the sources match inputs_ before
    // the owner sets any.
    setInputs({});
}

void PreviewCanvasView::setInputs(EditorPreviewCanvasInputs inputs) {
    inputs_ = std::move(inputs);
    // The values follow the member order of PreviewCanvasScene, so a member added or moved there
    // must be matched here. No selection becomes an empty id.
    scene_ = {CanvasDrawingList::at(inputs_.clips, inputs_.playheadSeconds, inputs_.isPlaying),
              inputs_.playheadSeconds,
              inputs_.canvasWidth,
              inputs_.canvasHeight,
              inputs_.selectedClipId.value_or(std::string()),
              inputs_.blurredBackgroundEnabled};
    // Needs the new scene_, since it passes on the video layers found there.
    syncSources();
    update();
}

void PreviewCanvasView::syncSources() {
    sources_.sync(scene_.layers.videoLayers, inputs_.playheadSeconds, inputs_.previewRevision,
                  inputs_.isPlaying);
}

QRectF PreviewCanvasView::canvasBox() const {
    return PreviewCanvasPainter::canvasBox(QRectF(rect()), inputs_.canvasWidth,
                                           inputs_.canvasHeight);
}

CanvasLayerPicture PreviewCanvasView::pictureOf(const TimelineClip& clip) {
    return {sources_.pictureOf(clip.id), sources_.thumbnailOf(clip), sources_.isStreaming(clip.id)};
}

void PreviewCanvasView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter_.paint(painter, canvasBox(), scene_,
                   [this](const TimelineClip& clip) { return pictureOf(clip); });
}

std::optional<PreviewCanvasPainter::Place> PreviewCanvasView::placeAt(QPointF point) {
    for (PreviewCanvasPainter::Place& place :
         painter_.places(canvasBox(), scene_, devicePixelRatioF())) {
        // The first match is the topmost layer. A layer's rectangle can reach past the canvas box,
        // and a point out there hits nothing.
        if (place.rect.contains(point) && canvasBox().contains(point)) {
            return std::move(place);
        }
    }
    return std::nullopt;
}

bool PreviewCanvasView::canDrag(const TimelineClip& clip) const {
    // With nothing selected the optional is empty and equals no id, so the answer is false.
    return inputs_.interactive && !clip.locked && inputs_.selectedClipId == clip.id;
}

void PreviewCanvasView::reportMove(const std::string& clipId, QPointF delta) {
    const QRectF box = canvasBox();
    // An empty box would mean dividing by zero. In a box 360 pixels wide, a movement of 90 to the
    // right is reported as 90 / 360 * 2 = 0.5.
    if (onMove_ && !box.isEmpty()) {
        onMove_(clipId, delta.x() / box.width() * 2, delta.y() / box.height() * 2);
    }
}

void PreviewCanvasView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // A press beside the layers must leave no press behind, or its release would select the
    // earlier clip.
    press_.reset();
    if (const auto place = placeAt(event->position())) {
        // Whether the clip can be dragged is settled here, before the release that selects it. An
        // unselected clip therefore has to be tapped first and dragged with a second press.
        press_ =
            Press{place->clip->id, event->position(), event->position(), canDrag(*place->clip)};
    }
}

void PreviewCanvasView::mouseMoveEvent(QMouseEvent* event) {
    if (!press_ || !(event->buttons() & Qt::LeftButton)) {
        updateCursor(event->position());
        return;
    }
    if (!press_->draggable) {
        return;
    }
    if (!press_->dragging) {
        // Small jitters stay a tap. The last position is not advanced meanwhile, so nothing is
        // lost: with a threshold of 10, a press at x = 100 ignores 106, then 112 reports the full
        // 12.
        if ((event->position() - press_->start).manhattanLength() <
            QApplication::startDragDistance()) {
            return;
        }
        press_->dragging = true;
        if (onMoveStarted_) {
            onMoveStarted_(press_->clipId);
        }
    }
    const QPointF delta = event->position() - press_->last;
    press_->last = event->position();
    reportMove(press_->clipId, delta);
}

void PreviewCanvasView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !press_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Taken out before the callbacks run, so the view is no longer in a press when the owner
    // reacts.
    const Press press = *std::exchange(press_, std::nullopt);
    if (press.dragging) {
        if (onMoveFinished_) {
            onMoveFinished_(press.clipId);
        }
    } else if (onSelect_) {
        onSelect_(press.clipId);
    }
    // Comes after the callbacks, because a selection made there can turn the pointing hand into
    // the move cursor.
    updateCursor(event->position());
}

void PreviewCanvasView::updateCursor(QPointF point) {
    const auto place = placeAt(point);
    if (!place) {
        unsetCursor();
    } else {
        setCursor(canDrag(*place->clip) ? Qt::SizeAllCursor : Qt::PointingHandCursor);
    }
}

void PreviewCanvasView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Only a clip drawn here and draggable moves: the same as with the pointer.
    const std::string selected = inputs_.selectedClipId.value_or(std::string());
    for (const auto& place : painter_.places(canvasBox(), scene_, devicePixelRatioF())) {
        if (place.clip->id == selected && canDrag(*place.clip)) {
            // Widget pixels, which reportMove turns into half-canvas units: Shift+Left in a box
            // 400 wide gives -10 / 400 * 2 = -0.05. Up is negative, as y grows downwards.
            const double step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
            const QPointF delta(key == Qt::Key_Left    ? -step
                                : key == Qt::Key_Right ? step
                                                       : 0,
                                key == Qt::Key_Up     ? -step
                                : key == Qt::Key_Down ? step
                                                      : 0);
            reportMove(selected, delta);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void PreviewCanvasView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sources_.appear();
    // Repeated after appear, so that the sources get the current layers and playhead even if no
    // setInputs follows the showing.
    syncSources();
}

void PreviewCanvasView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    sources_.disappear();
}

}  // namespace orvella
