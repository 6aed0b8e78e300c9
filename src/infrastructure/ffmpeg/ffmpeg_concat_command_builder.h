#pragma once

// The ffmpeg run that merges a plain back-to-back sequence of video clips:
// each clip trimmed and normalised (FfmpegSegmentNormalizer), then joined by
// the concat filter. Every clip keeps its own sound; a clip without sound gets
// a generated silence of its length as an extra input, so every segment has
// a picture and a sound. Pure: the result depends on the job alone.

#include <string>
#include <vector>

#include "domain/rendering/concat_merge_job.h"
#include "infrastructure/ffmpeg/ffmpeg_arguments.h"

namespace orvella {

class FfmpegConcatCommandBuilder {
public:
    // Where each input's picture and sound come from on the command line.
    struct InputLabels {
        int videoIndex = 0;
        int audioIndex = 0;  // the video's own index, or the silence right after it

        friend bool operator==(const InputLabels&, const InputLabels&) = default;
    };

    static FfmpegArguments build(const ConcatMergeJob& job);
    static std::string buildFilterGraph(const ConcatMergeJob& job);
    static std::vector<InputLabels> inputLabels(const ConcatMergeJob& job);
};

}  // namespace orvella
