#pragma once

// The Custom Timeline editor on screen. It owns the editor state and lays
// out its panels in a page that scrolls vertically: the toolbar, then the
// workspace of the current view. Windows at least 1180 wide get the Edit
// workspace's wide arrangement (media bin | canvas, playback and timeline |
// inspector, with three resize handles) or the Preview workspace in a box
// max(510 or 540, height − 180) high; narrower windows stack the panels and
// the page scrolls. Switching views builds the workspace anew.
//
// The hosting workspace says whether the editor is the visible one
// (setActive): only then do its keys work. The key map (editor_key_map.h)
// decides what a press means with the focused control; the screen carries
// the action out (the strip's own through TimelineView::act). A finished
// export offers "Preview &
// publish" as a snack bar; its action opens a PublishSheet for the file (the
// rendered clip player and the publish panel), one at a time, and is absent
// until a publish panel maker is set.

#include <QPointer>
#include <QWidget>

#include "presentation/manual_editor_screen/edit_workspace_sizes.h"
#include "presentation/manual_editor_screen/manual_editor_services.h"
#include "presentation/publishing/publish_sheet.h"
#include "presentation/shared/screen_callbacks.h"

class QScrollArea;
class QVBoxLayout;

namespace orvella {

enum class EditorKeyAction;
class EditorInspectorPanel;
class EditorPreviewCanvas;
class EditorTimelinePanel;
class EditorToolbar;
class ManualEditorScreenState;
class MediaBinPanel;
class PlaybackControls;
class ResizeHandle;
class ToastHost;

class ManualEditorScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideWorkspace = 1180;

    // `linkedProjectPath`: the project file restored on opening, when set.
    ManualEditorScreen(ManualEditorServices services, const QString& linkedProjectPath = {},
                       ProjectFileSaved onProjectFileSaved = {}, QWidget* parent = nullptr);
    ~ManualEditorScreen() override;

    ManualEditorScreenState& state() const { return *state_; }
    void setActive(bool active);
    // Where snack bars go; without one the publish offer is not shown.
    void setToastHost(ToastHost* toasts);
    void setPublishPanelMaker(MakePublishPanel maker) { makePublishPanel_ = std::move(maker); }
    // The open "Preview & publish" sheet, or null.
    PublishSheet* publishSheet() const { return publishSheet_; }

    EditorToolbar* toolbar() const { return toolbar_; }
    // The panels of the workspace on show; null when that view has none.
    EditorTimelinePanel* timeline() const;
    MediaBinPanel* mediaBin() const;
    EditorPreviewCanvas* canvas() const;
    EditorInspectorPanel* inspector() const;
    PlaybackControls* playback() const;
    ResizeHandle* handle(int index) const;
    bool isWideArrangement() const { return wide_; }
    const EditWorkspaceSizes& sizes() const { return sizes_; }

    // The guided tour's anchors.
    QWidget* addVideoAnchor() const;
    QWidget* addTextAnchor() const;
    QWidget* textContentAnchor() const;
    QWidget* exportAnchor() const;

signals:
    // The workspace's panels were built anew (view or arrangement changed):
    // the tour's anchors are new widgets.
    void workspaceRebuilt();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildWorkspace();
    QWidget* buildEditWide();
    QWidget* buildEditStacked();
    QWidget* buildPreview();
    void makePanels(bool interactiveCanvas);
    void placeWide();
    void refresh();
    void offerPublish(const QString& path);
    void openPublishSheet(const QString& path);
    bool handleKey(QWidget* receiver, QKeyEvent* event);
    // True when the key was the editor's.
    bool act(EditorKeyAction action, QWidget* focused);

    ManualEditorScreenState* state_;
    QScrollArea* page_;
    QVBoxLayout* pageLayout_;
    EditorToolbar* toolbar_;
    QPointer<QWidget> workspace_;
    QPointer<EditorTimelinePanel> timeline_;
    QPointer<MediaBinPanel> mediaBin_;
    QPointer<EditorPreviewCanvas> canvas_;
    QPointer<EditorInspectorPanel> inspector_;
    QPointer<PlaybackControls> playback_;
    QPointer<QWidget> middle_;
    QPointer<ResizeHandle> handles_[3];
    EditWorkspaceSizes sizes_;
    bool wide_ = true;
    int builtView_ = -1;
    bool builtWide_ = false;
    QPointer<ToastHost> toasts_;
    MakePublishPanel makePublishPanel_;
    QPointer<PublishSheet> publishSheet_;
};

}  // namespace orvella
