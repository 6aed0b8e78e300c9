/*
 * Compares two successive sets of preview inputs and names the cheapest reaction that keeps the
 * picture right. It holds no state, and the preloaded start is tested first because a change of
 * play state would otherwise ask for a full sync.
 */
#include "domain/preview/live_preview_inputs.h"

#include <cmath>

namespace orvella {

bool LivePreviewInputs::sourceDiffers(const TimelineClip& a, const TimelineClip& b) {
    return a.motion.speed != b.motion.speed || a.motion.reverse != b.motion.reverse ||
           a.trimStartSeconds != b.trimStartSeconds || a.trimEndSeconds != b.trimEndSeconds ||
           a.path != b.path;
}

LivePreviewUpdate LivePreviewInputs::updateFor(const LivePreviewInputs& before,
                                               const LivePreviewInputs& after) {
    const bool clipChanged = before.clip.id != after.clip.id;
    const bool sourceChanged = sourceDiffers(before.clip, after.clip);
    const bool revisionChanged = before.previewRevision != after.previewRevision;
    // While playing, time moves by itself, so only a jump counts, in either direction; exactly 0.5
    // s is not one.
    const bool timeChanged = !after.isPlaying && before.timelineSeconds != after.timelineSeconds;
    const bool jumped =
        after.isPlaying && std::abs(after.timelineSeconds - before.timelineSeconds) > kJumpSeconds;

    if (!before.isPlaying && after.isPlaying && before.preload && !clipChanged && !sourceChanged &&
        !revisionChanged) {
        return LivePreviewUpdate::startPreloaded;
    }
    if (clipChanged || before.isPlaying != after.isPlaying || before.preload != after.preload ||
        sourceChanged || revisionChanged || timeChanged || jumped) {
        // A jump, revision or paused time change is debounced even when the clip changed too;
        // other changes sync at once.
        return jumped || revisionChanged || timeChanged ? LivePreviewUpdate::syncDebounced
                                                        : LivePreviewUpdate::syncNow;
    }
    return LivePreviewUpdate::none;
}

}  // namespace orvella
