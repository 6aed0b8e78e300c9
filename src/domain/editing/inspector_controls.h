#pragma once

// The sliders of the clip inspectors, as values: for each, its label, the
// clip's value, the range and number of steps of the slider, how the value is
// written, and the edit that sets it. The inspectors draw these lists; the
// edits build the changed clip, which the editor then applies through its one
// path for clip edits (lock rule, history, normalising).
//
// Ranges follow the clip: time sliders reach the timeline's length, trims the
// source's (3600 s when it is not known), text positions half the canvas
// either way. A slider shows its value clamped into its range, the text the
// value itself (a speed of 10 stands at the end of a slider that reaches 4
// and reads 10.00x).

#include <functional>
#include <string>
#include <vector>

#include "domain/editing/timeline_clip.h"
#include "domain/editing/value_text.h"

namespace orvella {

struct ValueControl {
    using Edit = std::function<TimelineClip(const TimelineClip&, double)>;

    std::string id;     // stable name for the widget ("timelineStart")
    std::string label;  // "Timeline start"
    double value = 0;
    double minimum = 0;
    double maximum = 1;
    int divisions = 1;  // slider steps
    ValueFormat format = ValueFormat::twoDecimals;
    Edit edit;  // none: the control is shown disabled

    double clampedValue() const;
    std::string valueText() const { return ValueText::of(format, value); }
    // The slider step nearest the clamped value, 0..divisions.
    int step() const;
    // The value at slider step `step`.
    double valueAtStep(int step) const;
};

class InspectorControls {
public:
    // The basic clip inspector: times for every clip, transform for video,
    // volume and fades for audio, nothing more for images.
    static std::vector<ValueControl> basic(const TimelineClip& clip, double timelineDuration);

    // The advanced video inspector's sections.
    static std::vector<ValueControl> transform(const TimelineClip& clip, double timelineDuration);
    static std::vector<ValueControl> grade(const TimelineClip& clip);
    // "Filter strength": without a look it has no edit.
    static ValueControl filterStrength(const TimelineClip& clip);
    static ValueControl speed(const TimelineClip& clip);
    static ValueControl directionalBlur(const TimelineClip& clip);
    // "Duration" of the transition into the clip.
    static ValueControl transitionDuration(const TimelineClip& clip);

    // The text inspector's sliders, in its order: font size, the two positions,
    // then "Appears at", "Visible for", "Fade out". A clip without a text
    // record is shown with the default one.
    static std::vector<ValueControl> text(const TimelineClip& clip, double timelineDuration,
                                          int canvasWidth, int canvasHeight);

    // The source length the trim sliders reach: the known length, else 3600 s,
    // at least 0.1 s.
    static double sourceLength(const TimelineClip& clip);
};

}  // namespace orvella
