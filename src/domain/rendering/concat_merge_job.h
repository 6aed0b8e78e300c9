#pragma once

// A timeline that is nothing but untouched video clips end to end, rendered
// by joining trimmed segments rather than layering them on a canvas.

#include <string>
#include <vector>

#include "domain/rendering/render_preset.h"

namespace orvella {

// One segment of the merge, in source seconds.
struct ConcatMergeInput {
    std::string path;
    bool hasAudio = false;  // false: a generated silence of the segment's length stands in
    double trimStartSeconds = 0;
    double trimEndSeconds = 0;

    double durationSeconds() const { return trimEndSeconds - trimStartSeconds; }

    friend bool operator==(const ConcatMergeInput&, const ConcatMergeInput&) = default;
};

struct ConcatMergeJob {
    std::vector<ConcatMergeInput> inputs;  // in playback order
    std::string outputPath;
    // Only the canvas size, the frame rate, the codec, the encoder preset, the
    // CRF and the audio bitrate are used.
    RenderPreset preset;

    friend bool operator==(const ConcatMergeJob&, const ConcatMergeJob&) = default;
};

}  // namespace orvella
