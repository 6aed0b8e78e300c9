/*
 * Builds a copy of a clip with its adjustable numbers limited to their ranges. The trim points
 * come first because the out-point and the text's fade-out depend on the corrected in-point; the
 * remaining limits are fixed numbers or come from the clip's incoming duration, its source length
 * or the canvas size. The input clip is not changed.
 */
#include "domain/editing/clip_normalization.h"

#include <algorithm>

#include "domain/common/numbers.h"
#include "domain/editing/clip_trim.h"

namespace orvella {

TimelineClip normalizeClip(const TimelineClip& clip, int canvasWidth, int canvasHeight) {
    constexpr double shortest = ClipTrim::kShortestSeconds;
    const double source = ClipTrim::sourceEnd(clip);
    // Taken from the incoming clip, so the transition and audio fade limits below follow its
    // length before the trims are corrected.
    const double duration = clip.durationSeconds();
    // Leaves room for the shortest clip before the source's end: with a 10 s source, an in-point
    // of 12 becomes 9.9.
    const double trimStart =
        clampBetween(clip.trimStartSeconds, 0, std::max(source - shortest, 0.0));
    // Lifts an out-point that lies before or too near the corrected in-point; the source's end is
    // applied only when it is stored below.
    const double end = std::max(clip.trimEndSeconds, trimStart + shortest);
    const double halfWidth = canvasWidth / 2.0;
    const double halfHeight = canvasHeight / 2.0;

    TimelineClip out = clip;
    out.trimStartSeconds = trimStart;
    out.trimEndSeconds = clampBetween(end, trimStart + shortest, source);
    out.trackIndex = ClipTrim::trackIndex(clip.trackIndex);
    out.timelineStartSeconds = clampBetween(clip.timelineStartSeconds, 0, 3600);
    out.volume = clampBetween(clip.volume, 0, 2);
    // The inner max keeps the upper bound from falling under 0.1: a 4 s clip allows 0.1 to 2, a
    // 0.15 s clip exactly 0.1.
    out.transitionDurationSeconds =
        clampBetween(clip.transitionDurationSeconds, 0.1, std::max(duration / 2, 0.1));

    auto& transform = out.transform;
    transform.x = clampBetween(transform.x, -1.5, 1.5);
    transform.y = clampBetween(transform.y, -1.5, 1.5);
    transform.scale = clampBetween(transform.scale, 0.1, 3.0);
    transform.opacity = clampBetween(transform.opacity, 0, 1);

    auto& grade = out.colorGrade;
    grade.saturation = clampBetween(grade.saturation, 0, 2);
    grade.brightness = clampBetween(grade.brightness, -0.5, 0.5);
    grade.contrast = clampBetween(grade.contrast, 0.5, 2);
    grade.gamma = clampBetween(grade.gamma, 0.5, 2);
    for (double* value : {&grade.temperature, &grade.tint, &grade.highlights, &grade.shadows}) {
        *value = clampBetween(*value, -1, 1);
    }
    for (double* value : {&grade.fade, &grade.vignette, &grade.lutIntensity}) {
        *value = clampBetween(*value, 0, 1);
    }

    out.effects.sharpness = clampBetween(out.effects.sharpness, 0, 1.5);
    out.motion.panningBlurIntensity = clampBetween(out.motion.panningBlurIntensity, 0, 1);
    out.motion.speed = clampBetween(out.motion.speed, 0.1, 100);
    out.audio.fadeInSeconds = clampBetween(out.audio.fadeInSeconds, 0, duration);
    out.audio.fadeOutSeconds = clampBetween(out.audio.fadeOutSeconds, 0, duration);

    if (out.text) {
        auto& text = *out.text;
        text.size = clampBetween(text.size, 8, 360);
        // Text positions are offsets around 0, so a canvas 1920 wide allows -960 to 960.
        text.x = clampBetween(text.x, -halfWidth, halfWidth);
        text.y = clampBetween(text.y, -halfHeight, halfHeight);
        text.fadeOutSeconds =
            clampBetween(text.fadeOutSeconds, 0, clampBetween(end - trimStart, 0.1, source));
    }
    return out;
}

}  // namespace orvella
