#pragma once

// The choices the clip inspectors offer besides sliders: grade presets, looks,
// speed chips, animations, transitions, fonts, text colour swatches and track
// segments, with the labels the user sees and the clip each choice makes.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/editing/timeline_clip.h"

namespace orvella {

struct GradePreset {
    std::string_view label;
    double brightness;
    double saturation;
    double contrast;
    double gamma;
    double sharpness;
};

struct LookChoice {
    std::string_view label;
    std::string_view lutId;  // "" for no look
};

class InspectorChoices {
public:
    // "Natural", "Enhanced", "Vibrant", "Dark", "Cinematic".
    static const std::array<GradePreset, 5>& gradePresets();
    // Sets exactly exposure, saturation, contrast, gamma and sharpness; any
    // label that is not a preset gives the "Natural" values.
    static TimelineClip applyGradePreset(const TimelineClip& clip, std::string_view label);

    // "Natural" (no look), "Cinematic", "Retro", "Portrait", "Mono", "Vlog".
    static const std::array<LookChoice, 6>& looks();
    // The look chip that is selected: the one with the clip's look, "Natural"
    // for none (or one the inspector does not offer).
    static std::string_view selectedLook(const TimelineClip& clip);
    // No look resets the strength to 100 %; another look keeps the strength.
    static TimelineClip chooseLook(const TimelineClip& clip, std::string_view lutId);

    static const std::array<double, 4>& speedChips();
    // One decimal and "x", except 1: "0.5x", "1x", "2.0x", "4.0x".
    static std::string speedChipLabel(double speed);
    static bool isSpeedChipSelected(const TimelineClip& clip, double chip);

    // In the order of ClipAnimationType: "None", "Ken Burns in", ...
    static std::string_view animationLabel(ClipAnimationType type);
    // The type changes, both durations stay.
    static TimelineClip chooseAnimation(const TimelineClip& clip, ClipAnimationType type);

    // In sentence case, in the order of TimelineTransition: "Precision cut",
    // "Cross dissolve", ...
    static std::string_view transitionLabel(TimelineTransition transition);

    // "Arial", "Calibri", "Verdana", "Georgia", "Times New Roman",
    // "Courier New", "Impact", with `current` first when it is not one of them.
    static std::vector<std::string> fontEntries(std::string_view current);

    // The eight text colour swatches, six hex digits each.
    static const std::array<std::string_view, 8>& textSwatches();
    // Compared without regard to case.
    static bool isSwatchSelected(std::string_view swatch, std::string_view colorHex);

    // "V1".."V3" for video, "T1".."T3" for text, "A1".."A3" otherwise.
    static std::array<std::string, 3> trackLabels(TimelineClipType type);
    // The segment a track shows on: tracks from the fourth on show the third.
    static int trackSegment(int trackIndex);
};

}  // namespace orvella
