/*
 * Checks a whole export request and returns the first problem found. The project settings come
 * first, then the need for a video clip, then each clip in list order through validateClip(), so a
 * later problem shows only once the earlier ones are gone.
 */
#include "domain/editing/manual_render_job.h"

#include "domain/common/text.h"

namespace orvella {
namespace {

std::optional<std::string> validateClip(const TimelineClip& clip) {
    const auto named = [&clip](const char* text) { return clip.name + text; };
    // Only text clips may have a blank path.
    if (clip.type != TimelineClipType::text && isBlank(clip.path)) {
        return "Every clip needs a source path.";
    }
    // Every comparison is written so that NaN compares false and passes.
    if (clip.timelineStartSeconds < 0) {
        return named(" starts before the timeline.");
    }
    if (clip.trimStartSeconds < 0) {
        return named(" has a negative trim start.");
    }
    // Equal points fail too: 2 and 2 would leave a clip with no length.
    if (clip.trimEndSeconds <= clip.trimStartSeconds) {
        return named(" trim end must be greater than trim start.");
    }
    // Skipped when the source duration is not known.
    if (clip.sourceDurationSeconds && clip.trimEndSeconds > *clip.sourceDurationSeconds) {
        return named(" trim end cannot exceed the source duration.");
    }
    if (clip.transform.scale <= 0) {
        return named(" scale must be greater than zero.");
    }
    if (clip.transform.opacity < 0 || clip.transform.opacity > 1) {
        return named(" opacity must be between 0% and 100%.");
    }
    if (clip.volume < 0 || clip.volume > 2) {
        return named(" volume must be between 0% and 200%.");
    }
    if (clip.motion.speed < 0.1 || clip.motion.speed > 100) {
        return named(" speed must be between 0.1x and 100x.");
    }
    if (clip.audio.fadeInSeconds < 0 || clip.audio.fadeOutSeconds < 0) {
        return named(" audio fades cannot be negative.");
    }
    // These checks need a text record; a text clip without one passes.
    if (clip.type == TimelineClipType::text && clip.text) {
        if (clip.text->size <= 0) {
            return named(" font size must be greater than zero.");
        }
        if (clip.text->fadeOutSeconds < 0 || clip.text->fadeOutSeconds > clip.durationSeconds()) {
            return named(" fade-out must fit within its visible duration.");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ManualRenderJob::validate() const {
    if (isBlank(project.outputPath)) {
        return "Choose an output path.";
    }
    if (project.width < 1 || project.height < 1) {
        return "Canvas size must be greater than zero.";
    }
    if (project.frameRate < 1) {
        return "Frame rate must be greater than zero.";
    }
    // Uses the project's own selection, so a disabled or zero-length video clip does not count.
    if (project.enabledVideoClips().empty()) {
        return "Add at least one visible video clip.";
    }
    // Goes through all clips, not just the enabled ones, so a disabled clip with a bad value also
    // fails the job.
    for (const auto& clip : project.clips) {
        if (auto problem = validateClip(clip)) {
            return problem;
        }
    }
    return std::nullopt;
}

}  // namespace orvella
