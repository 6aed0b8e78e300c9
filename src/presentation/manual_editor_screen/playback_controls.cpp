/*
 * Ties the transport widgets to the editor state in both directions. Clicks and slider moves are
 * passed to the state, and refresh() writes the state's playhead, duration and play status back
 * into the widgets. A flag set during refresh() keeps the second direction from triggering the
 * first.
 */
#include "presentation/manual_editor_screen/playback_controls.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include "domain/editing/time_label.h"
#include "presentation/manual_editor_screen/info_chip.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/shared/label_look.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {

PlaybackControls::PlaybackControls(ManualEditorScreenState& state, QWidget* parent)
    : EditorPanel(QStringLiteral("Playback"), parent),
      state_(state),
      playhead_(new InfoChip(QStringLiteral("timer"), QString(), this)),
      play_(new QToolButton(this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      duration_(makeLabel(
          QString(), LabelLook::text(13, QFont::Normal, StudioTheme::of(this).inkMuted), this)) {
    setObjectName(QStringLiteral("editorPlaybackControls"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    playhead_->setObjectName(QStringLiteral("playbackPlayhead"));
    addTrailing(playhead_);
    play_->setObjectName(QStringLiteral("playPauseButton"));
    play_->setIconSize(QSize(22, 22));
    play_->setAutoRaise(false);
    setButtonVariant(play_, ButtonVariant::tonalIcon);
    slider_->setObjectName(QStringLiteral("playbackSlider"));
    slider_->setAccessibleName(QStringLiteral("Playhead"));
    duration_->setObjectName(QStringLiteral("playbackDuration"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(play_);
    row->addWidget(slider_, 1);
    row->addWidget(duration_);
    content()->addLayout(row);
    // The button does not change its own icon; that happens in refresh(), from the state's answer.
    connect(play_, &QToolButton::clicked, &state_, &ManualEditorScreenState::togglePreviewPlayback);
    // valueChanged also covers the keyboard and clicks beside the handle, but it fires for changes
    // made by code too, hence the flag.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (refreshing_) {
            return;
        }
        // A double, so that the division below keeps its fraction: step 37 of 125 on a 12.5 s
        // timeline gives 3.7 s. The minimum of 1 rules out a division by zero.
        const double steps = std::max(1, slider_->maximum());
        state_.setPlayhead(value / steps * state_.timelineDuration());
    });
    refresh();
}

void PlaybackControls::refresh() {
    const double duration = state_.timelineDuration();
    // Ten steps per second, rounded: 12.34 s gives 123 steps. A timeline under 0.05 s would round
    // to none and still gets one.
    const int steps = std::max(1, static_cast<int>(std::lround(10 * duration)));
    const double playhead = std::clamp(state_.playheadSeconds(), 0.0, duration);
    // Both setters can emit valueChanged. Without the flag the playhead would be written back
    // rounded to a slider step.
    refreshing_ = true;
    slider_->setRange(0, steps);
    // Placed by its share of the duration: 3.7 s of 12.34 s on 123 steps is 36.9, so step 37.
    slider_->setValue(static_cast<int>(std::lround(playhead / duration * steps)));
    refreshing_ = false;
    const QString time = QString::fromStdString(timeLabel(state_.playheadSeconds()));
    playhead_->setText(time);
    // The slider's own value is a step count, so the readable time is given to assistive tools
    // separately.
    slider_->setAccessibleDescription(time);
    duration_->setText(QString::fromStdString(timeLabel(duration)));
    const bool playing = state_.isPlaying();
    const QString tip = playing ? QStringLiteral("Pause video") : QStringLiteral("Play video");
    play_->setToolTip(tip);
    play_->setAccessibleName(tip);
    setButtonIcon(play_,
                  playing ? QStringLiteral("pause-fill") : QStringLiteral("play_arrow-fill"));
}

}  // namespace orvella
