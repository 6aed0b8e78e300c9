#pragma once

// The editor's "Library" panel: "Add video", "Add audio" and "Add text" in
// its header, and two tabs. "Media" lists one tile per source file (tapping
// selects its clip; the tile of the selected clip's file is highlighted);
// "Transitions" lists the sixteen transitions. Tiles are dragged onto the
// timeline's tracks.

#include "presentation/manual_editor_screen/editor_panel.h"

class QLabel;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace orvella {

class LibraryTileList;
class ManualEditorScreenState;
class MediaBinModel;
class TransitionLibraryModel;

class MediaBinPanel : public EditorPanel {
    Q_OBJECT

public:
    explicit MediaBinPanel(ManualEditorScreenState& state, QWidget* parent = nullptr);

    void refresh();

    QToolButton* addVideoButton() const { return addVideo_; }
    QToolButton* addAudioButton() const { return addAudio_; }
    QToolButton* addTextButton() const { return addText_; }
    QTabWidget* tabs() const { return tabs_; }
    LibraryTileList* mediaList() const { return mediaList_; }
    LibraryTileList* transitionList() const { return transitionList_; }
    MediaBinModel* mediaModel() const { return mediaModel_; }
    TransitionLibraryModel* transitionModel() const { return transitionModel_; }

private:
    ManualEditorScreenState& state_;
    QToolButton* addVideo_;
    QToolButton* addAudio_;
    QToolButton* addText_;
    QTabWidget* tabs_;
    QStackedWidget* mediaPage_;
    QLabel* empty_;
    LibraryTileList* mediaList_;
    LibraryTileList* transitionList_;
    MediaBinModel* mediaModel_;
    TransitionLibraryModel* transitionModel_;
};

}  // namespace orvella
