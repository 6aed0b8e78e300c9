/*
 * Supplies the inspector's fixed choices and labels and applies a picked one to a clip. The tables
 * are function-local statics, built on first use and returned by reference, so callers may keep
 * that reference. Choices are applied through the clip's copyWith, which gives a new clip and
 * touches only the named fields. Labels returned as string views point at literals and need no
 * owner.
 */
#include "domain/editing/inspector_choices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace orvella {

const std::array<GradePreset, 5>& InspectorChoices::gradePresets() {
    // The values are positional and must follow the member order of GradePreset. The first row is
    // also the fallback of applyGradePreset, so it has to stay first.
    static const std::array<GradePreset, 5> presets{{
        {"Natural", 0, 1, 1, 1, 0},
        {"Enhanced", -0.02, 1.22, 1.12, 1.02, 0.55},
        {"Vibrant", -0.01, 1.38, 1.18, 1.03, 0.65},
        {"Dark", -0.16, 1.12, 1.2, 0.96, 0.5},
        {"Cinematic", -0.08, 0.92, 1.16, 0.98, 0.45},
    }};
    return presets;
}

TimelineClip InspectorChoices::applyGradePreset(const TimelineClip& clip, std::string_view label) {
    const auto& presets = gradePresets();
    // The label must match exactly, including case; an unknown one applies the first preset
    // instead of failing.
    const auto found = std::find_if(presets.begin(), presets.end(),
                                    [&](const GradePreset& p) { return p.label == label; });
    const GradePreset& preset = found != presets.end() ? *found : presets.front();
    // Only these four grade values and the sharpness are replaced, so temperature, tint, the
    // chosen look and the blend mode survive a preset.
    return clip.copyWith({.colorGrade = {.saturation = preset.saturation,
                                         .brightness = preset.brightness,
                                         .contrast = preset.contrast,
                                         .gamma = preset.gamma},
                          .effects = {.sharpness = preset.sharpness}});
}

const std::array<LookChoice, 6>& InspectorChoices::looks() {
    static const std::array<LookChoice, 6> looks{{
        {"Natural", ""},
        {"Cinematic", "cinematic"},
        {"Retro", "retro"},
        {"Portrait", "portrait"},
        {"Mono", "mono"},
        {"Vlog", "vlog"},
    }};
    return looks;
}

std::string_view InspectorChoices::selectedLook(const TimelineClip& clip) {
    const std::string_view lutId = clip.colorGrade.lutId.value_or("");
    for (const LookChoice& look : looks()) {
        if (look.lutId == lutId) {
            return look.label;
        }
    }
    return looks().front().label;
}

TimelineClip InspectorChoices::chooseLook(const TimelineClip& clip, std::string_view lutId) {
    // An empty id means no look: the stored id is removed and the intensity goes back to 1.
    // Choosing a real look below keeps the current intensity.
    if (lutId.empty()) {
        return clip.copyWith({.colorGrade = {.lutId = kClear, .lutIntensity = 1.0}});
    }
    return clip.copyWith({.colorGrade = {.lutId = std::string(lutId)}});
}

const std::array<double, 4>& InspectorChoices::speedChips() {
    static const std::array<double, 4> chips{0.5, 1, 2, 4};
    return chips;
}

std::string InspectorChoices::speedChipLabel(double speed) {
    // Only exactly 1 loses its decimal; the other chips read "0.5x", "2.0x" and "4.0x".
    if (speed == 1) {
        return "1x";
    }
    char buffer[32];
    // The size argument keeps the output within the buffer, and the decimal sign follows the C
    // locale in force.
    std::snprintf(buffer, sizeof buffer, "%.1fx", speed);
    return buffer;
}

bool InspectorChoices::isSpeedChipSelected(const TimelineClip& clip, double chip) {
    // A tolerance instead of equality, so 1.0005 still lights the 1 chip while 1.01 lights none.
    return std::abs(clip.motion.speed - chip) < 0.001;
}

std::string_view InspectorChoices::animationLabel(ClipAnimationType type) {
    switch (type) {
        case ClipAnimationType::none:
            return "None";
        case ClipAnimationType::kenBurnsIn:
            return "Ken Burns in";
        case ClipAnimationType::kenBurnsOut:
            return "Ken Burns out";
        case ClipAnimationType::zoomPunch:
            return "Zoom punch";
        case ClipAnimationType::slideIn:
            return "Slide in";
        case ClipAnimationType::popIn:
            return "Pop in";
        case ClipAnimationType::fadeIn:
            return "Fade in";
        case ClipAnimationType::fadeOut:
            return "Fade out";
    }
    // Reached only by a value outside the cases above. With no default label in the switch,
    // compilers can warn when a new enumerator lacks a case.
    return "None";
}

TimelineClip InspectorChoices::chooseAnimation(const TimelineClip& clip, ClipAnimationType type) {
    // Sets the type alone; the clip's other animation settings are not named and so stay.
    return clip.copyWith({.animation = {.type = type}});
}

std::string_view InspectorChoices::transitionLabel(TimelineTransition transition) {
    switch (transition) {
        case TimelineTransition::cut:
            return "Precision cut";
        case TimelineTransition::dissolve:
            return "Cross dissolve";
        case TimelineTransition::fadeThroughBlack:
            return "Fade through black";
        // Slide transitions are named after the direction of travel but labelled by the side they
        // come from, so left reads "from right". The wipes keep their direction in the label.
        case TimelineTransition::slideLeft:
            return "Slide from right";
        case TimelineTransition::slideRight:
            return "Slide from left";
        case TimelineTransition::slideUp:
            return "Slide from bottom";
        case TimelineTransition::slideDown:
            return "Slide from top";
        case TimelineTransition::wipeLeft:
            return "Wipe left";
        case TimelineTransition::wipeRight:
            return "Wipe right";
        case TimelineTransition::wipeUp:
            return "Wipe up";
        case TimelineTransition::wipeDown:
            return "Wipe down";
        case TimelineTransition::zoomIn:
            return "Zoom in";
        case TimelineTransition::zoomOut:
            return "Zoom out";
        case TimelineTransition::circleOpen:
            return "Circle open";
        case TimelineTransition::circleClose:
            return "Circle close";
        case TimelineTransition::whipPan:
            return "Whip pan";
    }
    return "Precision cut";
}

std::vector<std::string> InspectorChoices::fontEntries(std::string_view current) {
    std::vector<std::string> fonts{"Arial",           "Calibri",     "Verdana", "Georgia",
                                   "Times New Roman", "Courier New", "Impact"};
    // A font outside the seven is put in front, so the list holds the clip's current font. The
    // comparison is case-sensitive: "arial" would be added beside "Arial".
    if (std::find(fonts.begin(), fonts.end(), current) == fonts.end()) {
        fonts.insert(fonts.begin(), std::string(current));
    }
    return fonts;
}

const std::array<std::string_view, 8>& InspectorChoices::textSwatches() {
    // Written as hexColorFromField returns colours: upper case and without "#".
    static const std::array<std::string_view, 8> swatches{"FFFFFF", "101418", "C9F63C", "FFD54F",
                                                          "FF5A67", "7D8DFA", "5CE1E6", "B982E3"};
    return swatches;
}

bool InspectorChoices::isSwatchSelected(std::string_view swatch, std::string_view colorHex) {
    // Passing both ends of both ranges makes different lengths compare unequal instead of reading
    // past the shorter one. "c9f63c" matches "C9F63C", but "#C9F63C" does not.
    return std::equal(swatch.begin(), swatch.end(), colorHex.begin(), colorHex.end(),
                      [](char a, char b) {
                          return std::toupper(static_cast<unsigned char>(a)) ==
                                 std::toupper(static_cast<unsigned char>(b));
                      });
}

std::array<std::string, 3> InspectorChoices::trackLabels(TimelineClipType type) {
    // Types other than video and text share the letter A.
    const char* letter = type == TimelineClipType::video  ? "V"
                         : type == TimelineClipType::text ? "T"
                                                          : "A";
    return {std::string(letter) + "1", std::string(letter) + "2", std::string(letter) + "3"};
}

int InspectorChoices::trackSegment(int trackIndex) {
    // Clips may lie on tracks 0-5, but there are three segments, so tracks 3 to 5 show as the
    // third one. The result is for display and does not move the clip.
    return std::clamp(trackIndex, 0, 2);
}

}  // namespace orvella
