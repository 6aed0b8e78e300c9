#pragma once

// The panel that plays a finished render before it is published: a header
// ("Preview render — " and the file name, cut with an ellipsis), the picture
// (centred, at most 480 pixels high, in the file's shape, 9:16 while that is
// unknown, on black; a film icon while there is no picture), and a row of
// controls: play/pause, the position, a slider and the duration.
//
// Keyboard, with the focus anywhere in the panel (a click on the picture puts
// it there): Space plays or pauses, Left and Right step 5 seconds back and
// forth. The controls carry accessible names: the play button its tooltip,
// the slider "Playback position" with the times as its description, the two
// times what they are.

#include <QFrame>
#include <QString>

#include "presentation/shared/rendered_clip_player_state.h"

class QLabel;
class QSlider;
class QToolButton;

namespace orvella {

class ElidedLabel;
class RenderedClipPicture;

class RenderedClipPlayer : public QFrame {
    Q_OBJECT

public:
    static constexpr double kStepSeconds = 5;

    // Loads `path` at once.
    RenderedClipPlayer(const PreviewServices& services, const QString& path,
                       QWidget* parent = nullptr);

    void setPath(const QString& path);
    RenderedClipPlayerState& state() { return state_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void step(double seconds);
    void refreshHeader();
    void refreshControls();
    void refreshIcons();

    RenderedClipPlayerState state_;
    QLabel* headerIcon_;
    ElidedLabel* title_;
    RenderedClipPicture* picture_;
    QToolButton* playButton_;
    QLabel* positionText_;
    QSlider* slider_;
    QLabel* durationText_;
    bool showingPlaying_ = false;
    bool updatingSlider_ = false;
};

}  // namespace orvella
