/*
 * Turns a clip into lists of slider descriptions: the current value, its range and step count, and
 * an edit that makes a changed copy of a clip. The edits hold no reference to the clip a list was
 * built from, so they work on whichever clip is passed in. The helpers for times, trims, placement
 * and sound serve several inspectors, which keeps ids and ranges alike. step() maps a value to a
 * slider position and valueAtStep() maps a position back to a value.
 */
#include "domain/editing/inspector_controls.h"

#include <algorithm>
#include <cmath>

#include "domain/editing/clip_trim.h"

namespace orvella {
namespace {

// The low bound is applied last, so crossed bounds give low, where std::clamp would be undefined.
// NaN compares false in std::min and becomes high.
double clampValue(double value, double low, double high) {
    return std::max(low, std::min(high, value));
}

// Steps for a time slider over `length` seconds: tenths of a second.
int tenths(double length) {
    // 2.5 s gives 25 steps. A length that rounds to zero still gives one, so the slider has a
    // valid step count.
    return std::max(1, static_cast<int>(std::lround(10 * length)));
}

// The range ends at least one second after the clip's start: a clip at 12 s on a 10 s timeline
// gets a slider up to 13 s.
ValueControl timelineStart(const TimelineClip& clip, double timelineDuration, std::string label) {
    const double start = clip.timelineStartSeconds;
    return {
        "timelineStart",
        std::move(label),
        start,
        0,
        std::max(timelineDuration, start + 1),
        200,
        ValueFormat::time,
        [](const TimelineClip& c, double v) { return c.copyWith({.timelineStartSeconds = v}); }};
}

// Each slider stops 0.1 s short of the other's point. With in 2, out 5 and a source of 8 s, the in
// point runs from 0 to 4.9 and the out point from 2.1 to 8. The in slider's maximum never drops
// below 0.1, and when the source ends before in + 0.1 the out slider shrinks to that single point.
std::vector<ValueControl> trims(const TimelineClip& clip, const char* inLabel,
                                const char* outLabel) {
    const double src = InspectorControls::sourceLength(clip);
    const double in = clip.trimStartSeconds;
    const double out = clip.trimEndSeconds;
    return {
        {"trimStart", inLabel, in, 0, std::max(0.1, std::min(out - 0.1, src - 0.1)), 200,
         ValueFormat::time,
         [](const TimelineClip& c, double v) { return c.copyWith({.trimStartSeconds = v}); }},
        {"trimEnd", outLabel, out, in + 0.1, std::max(src, in + 0.1), 300, ValueFormat::time,
         [](const TimelineClip& c, double v) { return c.copyWith({.trimEndSeconds = v}); }},
    };
}

// One step is 3 / 120 = 0.025 for the positions, 2.9 / 145 = 0.02 for scale and 0.01 for opacity.
std::vector<ValueControl> placement(const TimelineClip& clip) {
    const ClipTransform& t = clip.transform;
    return {
        {"x", "Horizontal", t.x, -1.5, 1.5, 120, ValueFormat::signedValue,
         [](const TimelineClip& c, double v) { return c.copyWith({.transform = {.x = v}}); }},
        {"y", "Vertical", t.y, -1.5, 1.5, 120, ValueFormat::signedValue,
         [](const TimelineClip& c, double v) { return c.copyWith({.transform = {.y = v}}); }},
        {"scale", "Scale", t.scale, 0.1, 3, 145, ValueFormat::percent,
         [](const TimelineClip& c, double v) { return c.copyWith({.transform = {.scale = v}}); }},
        {"opacity", "Opacity", t.opacity, 0, 1, 100, ValueFormat::percent,
         [](const TimelineClip& c, double v) { return c.copyWith({.transform = {.opacity = v}}); }},
    };
}

// Volume ends at 2, the most ManualRenderJob::validate() accepts. A fade can reach the clip's
// whole duration.
std::vector<ValueControl> sound(const TimelineClip& clip) {
    const double duration = clip.durationSeconds();
    return {
        {"volume", "Volume", clip.volume, 0, 2, 100, ValueFormat::percent,
         [](const TimelineClip& c, double v) { return c.copyWith({.volume = v}); }},
        {"audioFadeIn", "Fade in", clip.audio.fadeInSeconds, 0, duration, tenths(duration),
         ValueFormat::time,
         [](const TimelineClip& c, double v) {
             return c.copyWith({.audio = {.fadeInSeconds = v}});
         }},
        {"audioFadeOut", "Fade out", clip.audio.fadeOutSeconds, 0, duration, tenths(duration),
         ValueFormat::time,
         [](const TimelineClip& c, double v) {
             return c.copyWith({.audio = {.fadeOutSeconds = v}});
         }},
    };
}

template <typename Edit>
ValueControl gradeControl(const char* id, const char* label, double value, double low, double high,
                          int divisions, ValueFormat format, Edit edit) {
    return {id, label, value, low, high, divisions, format, edit};
}

TextSpec textOf(const TimelineClip& clip) {
    return clip.text.value_or(TextSpec{});
}

// An edit of the clip's text record (the default one when it has none).
ValueControl::Edit textEdit(TextSpec::Changes (*changes)(double)) {
    // The function pointer is captured by value, so the edit can outlive this call. A clip without
    // a text record gets one from its first edit, with the defaults plus the change.
    return [changes](const TimelineClip& c, double v) {
        return c.copyWith({.text = textOf(c).copyWith(changes(v))});
    };
}

}  // namespace

double ValueControl::clampedValue() const {
    return clampValue(value, minimum, std::max(minimum, maximum));
}

int ValueControl::step() const {
    const double span = maximum - minimum;
    // The negated test also catches a NaN span, so the division below always has a positive
    // divisor.
    if (!(span > 0) || divisions < 1) {
        return 0;
    }
    // Speed 1.0 on 0.1 to 4 with 78 steps gives 0.9 / 3.9 * 78 = step 18.
    return static_cast<int>(std::lround((clampedValue() - minimum) / span * divisions));
}

double ValueControl::valueAtStep(int position) const {
    if (divisions < 1) {
        return minimum;
    }
    const int bounded = std::clamp(position, 0, divisions);
    if (bounded == divisions) {
        return std::max(minimum, maximum);  // exactly the end, free of rounding
    }
    // The inverse of step(): for speed, step 18 gives 0.1 + 3.9 * 18 / 78 = 1.0.
    return minimum + (maximum - minimum) * bounded / divisions;
}

double InspectorControls::sourceLength(const TimelineClip& clip) {
    return ClipTrim::sourceEnd(clip);
}

std::vector<ValueControl> InspectorControls::basic(const TimelineClip& clip,
                                                   double timelineDuration) {
    std::vector<ValueControl> controls{timelineStart(clip, timelineDuration, "Timeline start")};
    for (ValueControl& trim : trims(clip, "Trim in", "Trim out")) {
        controls.push_back(std::move(trim));
    }
    // Types other than video and audio get the empty vector and end with the three time sliders.
    const auto more = clip.type == TimelineClipType::video   ? placement(clip)
                      : clip.type == TimelineClipType::audio ? sound(clip)
                                                             : std::vector<ValueControl>{};
    controls.insert(controls.end(), more.begin(), more.end());
    return controls;
}

// Holds the same seven controls, with the same ids, that basic() gives a video clip; only the two
// trim labels differ.
std::vector<ValueControl> InspectorControls::transform(const TimelineClip& clip,
                                                       double timelineDuration) {
    std::vector<ValueControl> controls{timelineStart(clip, timelineDuration, "Timeline start")};
    for (ValueControl& trim : trims(clip, "Source in", "Source out")) {
        controls.push_back(std::move(trim));
    }
    for (ValueControl& control : placement(clip)) {
        controls.push_back(std::move(control));
    }
    return controls;
}

// Ten sliders write to colorGrade, but sharpness is read from and written to the clip's effects.
// The signed ranges are symmetric, so their middle step is neutral: temperature at step 40 of 80
// gives -1 + 2 * 40 / 80 = 0.
std::vector<ValueControl> InspectorControls::grade(const TimelineClip& clip) {
    const ColorGrade& g = clip.colorGrade;
    using F = ValueFormat;
    using C = const TimelineClip&;
    return {
        gradeControl("brightness", "Exposure", g.brightness, -0.5, 0.5, 100, F::signedValue,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.brightness = v}}); }),
        gradeControl("saturation", "Saturation", g.saturation, 0, 2, 100, F::percent,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.saturation = v}}); }),
        gradeControl("contrast", "Contrast", g.contrast, 0.5, 2, 75, F::percent,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.contrast = v}}); }),
        gradeControl("gamma", "Gamma", g.gamma, 0.5, 2, 75, F::twoDecimals,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.gamma = v}}); }),
        gradeControl("temperature", "Temperature", g.temperature, -1, 1, 80, F::signedValue,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.temperature = v}}); }),
        gradeControl("tint", "Tint", g.tint, -1, 1, 80, F::signedValue,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.tint = v}}); }),
        gradeControl("highlights", "Highlights", g.highlights, -1, 1, 80, F::signedValue,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.highlights = v}}); }),
        gradeControl("shadows", "Shadows", g.shadows, -1, 1, 80, F::signedValue,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.shadows = v}}); }),
        gradeControl("fade", "Fade", g.fade, 0, 1, 50, F::percent,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.fade = v}}); }),
        gradeControl("vignette", "Vignette", g.vignette, 0, 1, 50, F::percent,
                     [](C c, double v) { return c.copyWith({.colorGrade = {.vignette = v}}); }),
        gradeControl("sharpness", "Sharpness", clip.effects.sharpness, 0, 1.5, 75, F::percent,
                     [](C c, double v) { return c.copyWith({.effects = {.sharpness = v}}); }),
    };
}

ValueControl InspectorControls::filterStrength(const TimelineClip& clip) {
    ValueControl control{"lutIntensity",
                         "Filter strength",
                         clip.colorGrade.lutIntensity,
                         0,
                         1,
                         100,
                         ValueFormat::percent,
                         {}};
    // A missing and an empty look id both leave the edit unset. Calling an empty std::function
    // throws, so test it first.
    if (clip.colorGrade.lutId && !clip.colorGrade.lutId->empty()) {
        control.edit = [](const TimelineClip& c, double v) {
            return c.copyWith({.colorGrade = {.lutIntensity = v}});
        };
    }
    return control;
}

// One step is 3.9 / 78 = 0.05. Export accepts speeds up to 100, so a clip can hold a value beyond
// this slider's end.
ValueControl InspectorControls::speed(const TimelineClip& clip) {
    return {"speed",
            "Speed",
            clip.motion.speed,
            0.1,
            4,
            78,
            ValueFormat::speed,
            [](const TimelineClip& c, double v) { return c.copyWith({.motion = {.speed = v}}); }};
}

ValueControl InspectorControls::directionalBlur(const TimelineClip& clip) {
    return {"panningBlur",
            "Directional blur",
            clip.motion.panningBlurIntensity,
            0,
            1,
            20,
            ValueFormat::percent,
            [](const TimelineClip& c, double v) {
                return c.copyWith({.motion = {.panningBlurIntensity = v}});
            }};
}

// The range ends at half the clip's duration, 3 s for a 6 s clip. Below 0.2 s of duration it
// shrinks to the single value 0.1, and step() returns 0.
ValueControl InspectorControls::transitionDuration(const TimelineClip& clip) {
    return {"transitionDuration",
            "Duration",
            clip.transitionDurationSeconds,
            0.1,
            std::max(0.1, clip.durationSeconds() / 2),
            30,
            ValueFormat::time,
            [](const TimelineClip& c, double v) {
                return c.copyWith({.transitionDurationSeconds = v});
            }};
}

std::vector<ValueControl> InspectorControls::text(const TimelineClip& clip, double timelineDuration,
                                                  int canvasWidth, int canvasHeight) {
    const TextSpec spec = textOf(clip);
    // Dividing by 2.0 keeps the half pixel of an odd size: 1081 gives 540.5.
    const double halfWidth = canvasWidth / 2.0;
    const double halfHeight = canvasHeight / 2.0;
    const double duration = clip.durationSeconds();
    // The floor of 10 s lets a short text on a short timeline be lengthened, and a clip longer
    // than the timeline stays in range.
    const double visibleLimit = std::max({timelineDuration, duration, 10.0});
    return {
        {"fontSize", "Font size", spec.size, 8, 360, 176, ValueFormat::pixels,
         textEdit([](double v) { return TextSpec::Changes{.size = v}; })},
        {"textX", "Horizontal position", spec.x, -halfWidth, halfWidth, 200, ValueFormat::pixels,
         textEdit([](double v) { return TextSpec::Changes{.x = v}; })},
        {"textY", "Vertical position", spec.y, -halfHeight, halfHeight, 200, ValueFormat::pixels,
         textEdit([](double v) { return TextSpec::Changes{.y = v}; })},
        timelineStart(clip, timelineDuration, "Appears at"),
        {"visibleFor", "Visible for", duration, 0.1, visibleLimit, tenths(visibleLimit),
         ValueFormat::time,
         [](const TimelineClip& c, double v) {
             // Only the out point moves: trim start 2 and v 3 give trim end 5. The trim start
             // comes from the clip passed in, so one changed since the list was built is still
             // respected.
             return c.copyWith({.trimEndSeconds = c.trimStartSeconds + v});
         }},
        {"textFadeOut", "Fade out", spec.fadeOutSeconds, 0, duration, tenths(duration),
         ValueFormat::time,
         textEdit([](double v) { return TextSpec::Changes{.fadeOutSeconds = v}; })},
    };
}

}  // namespace orvella
