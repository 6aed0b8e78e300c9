/*
 * Builds the filter-graph text that makes a clip enter and leave on the layered timeline. Entering
 * effects read the clip's own transition, leaving effects read the follower's, and both come out
 * as text to append to the clip's chain. Movement is written as overlay position expressions
 * instead, and the zooms add a per-frame scale. All times are timeline seconds, so the expressions
 * expect t to run on the output timeline and not from the clip's first frame.
 */
#include "infrastructure/ffmpeg/timeline_transition_filters.h"

#include <algorithm>
#include <initializer_list>

#include "infrastructure/ffmpeg/filter_snippets.h"

namespace orvella {
namespace {

using T = TimelineTransition;

std::string n(double value) {
    return FilterSnippets::number(value);
}

bool entersWithTransition(const TimelineClip& clip) {
    return clip.transition != T::cut && clip.timelineStartSeconds > 0;
}

// With alpha=1 the fade changes only the alpha, so the clip blends in over the layers below
// instead of rising from black.
std::string fadeIn(const TimelineClip& clip) {
    return ",fade=t=in:st=" + n(clip.timelineStartSeconds) +
           ":d=" + n(clip.transitionDurationSeconds) + ":alpha=1";
}

// vignette writes opaque pictures, and fade (without alpha=1) darkens the
// alpha with the colour, fading to whatever lies below instead of to black.
// Both run on the picture alone; its alpha is taken off before and put back.
std::string keepingAlpha(const std::string& filter, const std::string& stem) {
    const std::string picture = "[" + stem + "picture]";
    const std::string alpha = "[" + stem + "alpha]";
    const std::string mask = "[" + stem + "mask]";
    const std::string done = "[" + stem + "done]";
    // The text starts with a comma to continue the clip's chain and ends in alphamerge with no
    // output label, so further filters can follow. The mask is taken before the filter runs, which
    // is why the filter cannot alter the alpha that is merged back.
    return ",split=2" + picture + alpha + ";" + alpha + "alphaextract" + mask + ";" + picture +
           filter + done + ";" + done + mask + "alphamerge";
}

std::string incoming(const TimelineClip& clip, std::string_view labelSuffix) {
    if (!entersWithTransition(clip)) {
        return {};
    }
    switch (clip.transition) {
        case T::dissolve:
        case T::circleClose:
        case T::zoomIn:
        case T::zoomOut:
            return fadeIn(clip);
        // Each side takes half the duration. For a follower starting at 10 s with a 1 s
        // transition, the old clip darkens from 9.5 to 10 and the new one brightens from 10 to
        // 10.5.
        case T::fadeThroughBlack:
            return keepingAlpha("fade=t=in:st=" + n(clip.timelineStartSeconds) +
                                    ":d=" + n(clip.transitionDurationSeconds / 2),
                                "clipin" + std::string(labelSuffix));
        // The vignette angle falls from PI/2, the darkest, to 0 over the transition. eval=frame is
        // needed because vignette otherwise computes the angle once. The quotes carry the
        // backslash past the graph parser, and the option parser then removes it, leaving a plain
        // comma in the expression.
        case T::circleOpen:
            return keepingAlpha("vignette=angle='(PI/2)*max(0\\,1-(t-" +
                                    n(clip.timelineStartSeconds) + ")/" +
                                    n(clip.transitionDurationSeconds) + ")':eval=frame",
                                "clipin" + std::string(labelSuffix));
        default:
            return {};  // the slides, wipes and whip pan move the overlay instead
    }
}

std::string outgoing(const TimelineClip* follower, std::string_view labelSuffix) {
    if (!follower) {
        return {};
    }
    const double start = follower->timelineStartSeconds;
    const double length = follower->transitionDurationSeconds;
    switch (follower->transition) {
        case T::fadeThroughBlack:
            // The stem differs from the "clipin" of the entering side, because one clip can have
            // both effects and their pads must not clash.
            return keepingAlpha("fade=t=out:st=" + n(start - length / 2) + ":d=" + n(length / 2),
                                "clipout" + std::string(labelSuffix));
        case T::circleClose:
            // This clip also plays before the follower starts, where t-start is negative, so max
            // holds the angle at 0 until then and min stops it at PI/2.
            return keepingAlpha("vignette=angle='(PI/2)*min(1\\,max(0\\,(t-" + n(start) + ")/" +
                                    n(length) + "))':eval=frame",
                                "clipout" + std::string(labelSuffix));
        default:
            return {};
    }
}

// 1 minus the smoothstep of the transition's progress: 1 at the clip's start, 0 at its end.
std::string remaining(const TimelineClip& clip) {
    // Progress is clamped to 0..1, so the clip rests in place once the transition is over. A
    // quarter of the way through, the result is 1-0.25*0.25*2.5, about 0.844.
    const std::string progress = "(max(0\\,min(1\\,(t-" + n(clip.timelineStartSeconds) + ")/" +
                                 n(clip.transitionDurationSeconds) + ")))";
    return "(1-" + progress + "*" + progress + "*(3-2*" + progress + "))";
}

// The overlay position along one axis: centred, moved by the transform
// (`offset` half canvases), and moved by a transition that enters from the
// far side (`fromAfter`: from the right or below) or the near side.
std::string position(const TimelineClip& clip, int canvas, const char* clipSize, double offset,
                     std::initializer_list<T> fromAfter, std::initializer_list<T> fromBefore) {
    const std::string size = std::to_string(canvas);
    // On a 1920 wide canvas an offset of 0.5 gives "(1920-w)/2+480". The clip size stays a
    // variable of the overlay, so a clip whose size changes during a zoom remains centred.
    const std::string centred = "(" + size + "-" + clipSize + ")/2+" + n(offset * canvas / 2);
    if (clip.timelineStartSeconds <= 0) {
        return centred;
    }
    const auto among = [&clip](std::initializer_list<T> transitions) {
        return std::find(transitions.begin(), transitions.end(), clip.transition) !=
               transitions.end();
    };
    if (among(fromAfter)) {
        // The shift starts at one full canvas length and shrinks to 0: halfway through on a 1920
        // canvas the clip is still 960 pixels to the right of its resting place.
        return "(" + centred + ")+" + remaining(clip) + "*" + size;
    }
    if (among(fromBefore)) {
        return "(" + centred + ")-" + remaining(clip) + "*" + size;
    }
    return centred;
}

}  // namespace

std::string TimelineTransitionFilters::fades(const TimelineClip& clip, const TimelineClip* follower,
                                             std::string_view labelSuffix) {
    return incoming(clip, labelSuffix) + outgoing(follower, labelSuffix);
}

std::string TimelineTransitionFilters::zoomScale(const TimelineClip& clip) {
    if (!entersWithTransition(clip) ||
        (clip.transition != T::zoomIn && clip.transition != T::zoomOut)) {
        return {};
    }
    // The scale starts at 1+0.25 or 1-0.2 and moves linearly to 1. Halfway through a zoomIn it is
    // 1.125; after the transition max keeps the added part at 0.
    const double amount = clip.transition == T::zoomIn ? 0.25 : -0.2;
    const std::string zoom = "(1+" + n(amount) + "*max(0\\,1-(t-" + n(clip.timelineStartSeconds) +
                             ")/" + n(clip.transitionDurationSeconds) + "))";
    return ",scale=w=iw*" + zoom + ":h=ih*" + zoom + ":eval=frame";
}

std::string TimelineTransitionFilters::overlayX(const TimelineClip& clip, int canvasWidth) {
    // whipPan moves along x only, entering from the right exactly as slideLeft does.
    return position(clip, canvasWidth, "w", clip.transform.x,
                    {T::slideLeft, T::wipeLeft, T::whipPan}, {T::slideRight, T::wipeRight});
}

std::string TimelineTransitionFilters::overlayY(const TimelineClip& clip, int canvasHeight) {
    return position(clip, canvasHeight, "h", clip.transform.y, {T::slideUp, T::wipeUp},
                    {T::slideDown, T::wipeDown});
}

}  // namespace orvella
