/*
 * Checks the settings of a render job, going through the source, output path, trim range and
 * volumes in that order and stopping at the first problem.
 */
#include "domain/rendering/shorts_render_job.h"

#include "domain/common/text.h"

namespace orvella {

bool ShortsRenderJob::hasOverlayAudio() const {
    return overlayAudioPath && !isBlank(*overlayAudioPath);
}

std::optional<std::string> ShortsRenderJob::validate() const {
    if (asset.isEmpty()) {
        return "Choose a source video path.";
    }
    if (isBlank(outputPath)) {
        return "Choose an output path.";
    }
    if (trimStartSeconds < 0) {
        return "Trim start cannot be negative.";
    }
    // The negated comparison also refuses a NaN end, which a plain <= would let through. An end
    // equal to the start is refused.
    if (trimEndSeconds && !(*trimEndSeconds > trimStartSeconds)) {
        return "Trim end must be greater than trim start.";
    }
    if (sourceAudioVolume < 0 || sourceAudioVolume > 2) {
        return "Original audio volume must be between 0% and 200%.";
    }
    if (overlayAudioVolume < 0 || overlayAudioVolume > 2) {
        return "Uploaded audio volume must be between 0% and 200%.";
    }
    return std::nullopt;
}

}  // namespace orvella
