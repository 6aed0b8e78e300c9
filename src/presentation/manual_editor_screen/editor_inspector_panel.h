#pragma once

// The editor's inspector panel: the form for the selected clip. Video clips
// get the advanced video inspector, text clips the text inspector (the panel
// is then titled "Text inspector"), audio and image clips and no selection
// the basic clip inspector ("Select a clip" when there is none).
//
// It does not know the editor: the screen gives it the selected clip, the
// timeline's length and the canvas size, and every edit comes back as the
// whole changed clip, which the editor applies through its one path for clip
// edits (lock rule, history, normalising) and then hands back here.
//
//     inspector->setOnClipEdited([&](const TimelineClip& clip) {
//         state.updateClip(clip.id, [clip](const TimelineClip&) { return clip; });
//     });
//     inspector->setClip(state.selectedClip());
//     inspector->setTimelineDuration(state.timelineDuration());
//     inspector->setCanvasSize(width, height);

#include <optional>

#include "domain/editing/timeline_clip.h"
#include "presentation/manual_editor_screen/editor_panel.h"
#include "presentation/manual_editor_screen/inspector_form.h"

class QPlainTextEdit;
class QStackedWidget;

namespace orvella {

class AdvancedVideoInspector;
class BasicClipInspector;
class TextInspector;

class EditorInspectorPanel : public EditorPanel {
    Q_OBJECT

public:
    explicit EditorInspectorPanel(QWidget* parent = nullptr);

    void setOnClipEdited(InspectorForm::ClipEdited callback);
    void setClip(std::optional<TimelineClip> clip);
    void setTimelineDuration(double seconds);
    void setCanvasSize(int width, int height);

    // The form on show.
    InspectorForm* currentForm() const;
    BasicClipInspector* basicForm() const { return basic_; }
    AdvancedVideoInspector* videoForm() const { return video_; }
    TextInspector* textForm() const { return text_; }
    // Where the guided tour points for "edit the text".
    QPlainTextEdit* textContentAnchor() const;

private:
    std::vector<InspectorForm*> forms() const;

    BasicClipInspector* basic_;
    AdvancedVideoInspector* video_;
    TextInspector* text_;
    QStackedWidget* stack_;
};

}  // namespace orvella
