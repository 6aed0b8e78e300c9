#pragma once

// How a visual clip of the layered timeline graph enters and leaves: the
// filters after its "format=rgba", the zoom of zoomIn/zoomOut, and its overlay
// position, which the slides, wipes and whip pan move.
//
// Only a clip that starts after 0 transitions in. A clip leaves by darkening
// when the clip starting at its end fades through black, and by closing into
// a circle when that clip circle-closes; its other followers blend over it.
// The vignettes and the fades to black keep the clip's alpha (a dissolve's
// fade, a chroma key) as it is: vignette alone writes opaque pictures, and
// fade alone would fade the alpha too, through whatever lies below.

#include <string>
#include <string_view>

#include "domain/editing/timeline_clip.h"

namespace orvella {

class TimelineTransitionFilters {
public:
    // Each filter preceded by ","; nothing when the clip neither enters nor
    // leaves with an effect. `follower` is TimelineStacking::outgoingFollower
    // (null for none); `labelSuffix` names inner pads, unique in the graph.
    static std::string fades(const TimelineClip& clip, const TimelineClip* follower,
                             std::string_view labelSuffix);

    // ",scale=w=iw*Z:h=ih*Z:eval=frame" for zoomIn (from 125 %) and zoomOut
    // (from 80 %), easing to 100 % over the transition; empty otherwise. It
    // changes the frame size per frame, which only the overlay after it
    // handles, so it goes last in the clip's chain.
    static std::string zoomScale(const TimelineClip& clip);

    // The overlay's x and y expressions on a canvas of the given size.
    static std::string overlayX(const TimelineClip& clip, int canvasWidth);
    static std::string overlayY(const TimelineClip& clip, int canvasHeight);
};

}  // namespace orvella
