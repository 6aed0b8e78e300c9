/*
 * Shows the form that suits the selected clip out of three that live side by side in a stack. The
 * edit callback, the timeline's length and the canvas size go to every form, so a hidden one is up
 * to date when it comes to the front. The clip goes to one form at a time, and setClip also
 * decides which page and title are on show.
 */
#include "presentation/manual_editor_screen/editor_inspector_panel.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "presentation/manual_editor_screen/advanced_video_inspector.h"
#include "presentation/manual_editor_screen/basic_clip_inspector.h"
#include "presentation/manual_editor_screen/text_inspector.h"

namespace orvella {

EditorInspectorPanel::EditorInspectorPanel(QWidget* parent)
    : EditorPanel(QStringLiteral("Inspector"), parent),
      basic_(new BasicClipInspector(this)),
      video_(new AdvancedVideoInspector(this)),
      text_(new TextInspector(this)),
      stack_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("editorInspectorPanel"));
    for (InspectorForm* form : forms()) {
        stack_->addWidget(form);
    }
    content()->addWidget(stack_, 1);
    // Needs the stack filled first: with no clip it brings the basic form to the front.
    setClip(std::nullopt);
}

std::vector<InspectorForm*> EditorInspectorPanel::forms() const {
    return {basic_, video_, text_};
}

void EditorInspectorPanel::setOnClipEdited(InspectorForm::ClipEdited callback) {
    for (InspectorForm* form : forms()) {
        form->setOnClipEdited(callback);
    }
}

void EditorInspectorPanel::setClip(std::optional<TimelineClip> clip) {
    InspectorForm* form = basic_;
    if (clip && clip->type == TimelineClipType::video) {
        form = video_;
    } else if (clip && clip->type == TimelineClipType::text) {
        form = text_;
    }
    // The others forget their clip, so they hold nothing stale.
    for (InspectorForm* other : forms()) {
        if (other != form && other->clip()) {
            other->setClip(std::nullopt);
        }
    }
    // The clip is moved away here, so its type has to be read before this line; the title below
    // goes by the chosen form instead.
    form->setClip(std::move(clip));
    stack_->setCurrentWidget(form);
    setTitle(form == text_ ? QStringLiteral("Text inspector") : QStringLiteral("Inspector"));
}

void EditorInspectorPanel::setTimelineDuration(double seconds) {
    for (InspectorForm* form : forms()) {
        form->setTimelineDuration(seconds);
    }
}

void EditorInspectorPanel::setCanvasSize(int width, int height) {
    for (InspectorForm* form : forms()) {
        form->setCanvasSize(width, height);
    }
}

InspectorForm* EditorInspectorPanel::currentForm() const {
    // The cast is unchecked. It holds because the constructor puts nothing but the InspectorForms
    // of forms() into the stack.
    return static_cast<InspectorForm*>(stack_->currentWidget());
}

QPlainTextEdit* EditorInspectorPanel::textContentAnchor() const {
    return text_->contentField();
}

}  // namespace orvella
