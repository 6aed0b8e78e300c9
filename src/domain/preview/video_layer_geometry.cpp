/*
 * Places a video clip on the preview canvas for one playhead position. The playhead becomes a
 * linear progress, which is eased once and then drives both the slide and the fade, so the two
 * stay in step. The resting box comes from the canvas size and the clip's transform; the slide is
 * added to it and the fade multiplies its opacity.
 */
#include "domain/preview/video_layer_geometry.h"

#include <algorithm>

namespace orvella {

double VideoLayerGeometry::transitionProgress(const TimelineClip& clip, double playhead) {
    const double duration = clip.transitionDurationSeconds;
    // Returning 1 means the transition is over, which leaves no offset and no fade; it also keeps
    // a zero duration out of the division.
    if (clip.transition == TimelineTransition::cut || !(clip.timelineStartSeconds > 0) ||
        !(duration > 0)) {
        return 1;
    }
    return std::clamp((playhead - clip.timelineStartSeconds) / duration, 0.0, 1.0);
}

double VideoLayerGeometry::eased(double p) {
    // Starts and ends with zero slope: 0.25 gives about 0.156, 0.5 gives 0.5, and 0 and 1 stay as
    // they are.
    return p * p * (3 - 2 * p);
}

VideoLayerGeometry::Offset VideoLayerGeometry::slideOffset(TimelineTransition transition,
                                                           double eased, double pw, double ph) {
    // The share of the way still to go: at e = 0 the picture is a full canvas away, at e = 1 it is
    // in place.
    const double rest = 1 - eased;
    switch (transition) {
        case TimelineTransition::slideLeft:
        case TimelineTransition::wipeLeft:
        case TimelineTransition::whipPan:
            return {pw * rest, 0};  // comes in from the right
        case TimelineTransition::slideRight:
        case TimelineTransition::wipeRight:
            return {-pw * rest, 0};
        case TimelineTransition::slideUp:
        case TimelineTransition::wipeUp:
            return {0, ph * rest};  // comes up from below
        case TimelineTransition::slideDown:
        case TimelineTransition::wipeDown:
            return {0, -ph * rest};
        default:
            return {};
    }
}

double VideoLayerGeometry::fadeFactor(TimelineTransition transition, double eased) {
    return transition == TimelineTransition::dissolve ||
                   transition == TimelineTransition::fadeThroughBlack
               ? eased
               : 1;
}

VideoLayerGeometry VideoLayerGeometry::of(const TimelineClip& clip, double playhead, double pw,
                                          double ph) {
    const double e = eased(transitionProgress(clip, playhead));
    const Offset slide = slideOffset(clip.transition, e, pw, ph);
    const ClipTransform& t = clip.transform;
    // On a 360 by 640 canvas the width limit wins: 273.6 against about 887.
    const double natural = std::min(0.76 * pw, ph * 16 / 9 * 0.78);
    VideoLayerGeometry g;
    // The inner max keeps the upper bound from dropping below 48 on canvases under 30 pixels wide,
    // where std::clamp would be undefined.
    g.width = std::clamp(natural * t.scale, kMinimumWidth, std::max(kMinimumWidth, 1.6 * pw));
    g.height = g.width * 9 / 16;
    g.left = (pw - g.width) / 2 + t.x * pw / 2 + slide.x;
    g.top = (ph - g.height) / 2 + t.y * ph / 2 + slide.y;
    g.opacity = playhead >= clip.timelineStartSeconds
                    ? std::clamp(t.opacity, 0.0, 1.0) * fadeFactor(clip.transition, e)
                    : 0;
    return g;
}

}  // namespace orvella
