#pragma once

// Where and how strongly a video clip is drawn on the preview canvas, in the
// canvas's screen pixels (pw × ph).
//
// The box is always 16:9: its width is min(0.76 pw, ph × 16/9 × 0.78) times
// the clip's scale, kept between 48 pixels and 1.6 pw. It is centred, then
// moved by the clip's x and y in half-canvas units (x = 1 puts the centre on
// the right edge), and by the slide of a transition in progress.
//
// A transition runs from the clip's start for its duration, eased by
// smoothstep. Slides and wipes (and whip pan) bring the picture in from the
// side they name, dissolve and fade through black fade it in; zooms and
// circles show as cuts here, only the export draws them. A clip starting at 0
// has no transition.

#include "domain/editing/timeline_clip.h"

namespace orvella {

struct VideoLayerGeometry {
    static constexpr double kMinimumWidth = 48;

    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    // The clip's opacity times the transition's fade; 0 before the clip's
    // start (a preloading layer), which also makes it ignore the pointer.
    double opacity = 0;

    static VideoLayerGeometry of(const TimelineClip& clip, double playhead, double pw, double ph);

    bool contains(double x, double y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }

    // p: how far the transition into the clip has run, 0..1 (1 when there is
    // none).
    static double transitionProgress(const TimelineClip& clip, double playhead);
    // e = p² (3 − 2p).
    static double eased(double progress);
    struct Offset {
        double x = 0;
        double y = 0;
        friend bool operator==(const Offset&, const Offset&) = default;
    };
    // How far the picture still is from its place: the rest r = 1 − e of the
    // canvas width or height, in the direction the transition comes from.
    static Offset slideOffset(TimelineTransition transition, double eased, double pw, double ph);
    static double fadeFactor(TimelineTransition transition, double eased);
};

}  // namespace orvella
