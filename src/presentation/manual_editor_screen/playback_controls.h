#pragma once

// The editor's "Playback" panel: play/pause, a slider over the timeline in
// tenths of a second, the timeline's length, and the playhead as a chip in
// the header.

#include "presentation/manual_editor_screen/editor_panel.h"

class QLabel;
class QSlider;
class QToolButton;

namespace orvella {

class InfoChip;
class ManualEditorScreenState;

class PlaybackControls : public EditorPanel {
    Q_OBJECT

public:
    explicit PlaybackControls(ManualEditorScreenState& state, QWidget* parent = nullptr);

    void refresh();

    QToolButton* playButton() const { return play_; }
    QSlider* slider() const { return slider_; }

private:
    ManualEditorScreenState& state_;
    InfoChip* playhead_;
    QToolButton* play_;
    QSlider* slider_;
    QLabel* duration_;
    bool refreshing_ = false;
};

}  // namespace orvella
