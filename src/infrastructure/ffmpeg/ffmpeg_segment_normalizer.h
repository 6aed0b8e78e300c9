#pragma once

// Brings one segment of a concat merge to the common form every segment must
// share before the concat filter joins them: the trimmed piece of the source,
// fitted inside the canvas with black bars (never cropped), square pixels, the
// canvas frame rate and yuv420p; its sound (or the generated silence standing
// in for it) as 48 kHz stereo float, starting at 0 and exactly as long as the
// segment.

#include <string>
#include <string_view>

#include "domain/rendering/concat_merge_job.h"

namespace orvella {

class FfmpegSegmentNormalizer {
public:
    struct Canvas {
        int width = 0;
        int height = 0;
        int frameRate = 0;
    };

    // "[<input>:v]trim=...,scale=...,pad=...,setsar=1,fps=...,format=yuv420p,setpts=PTS-STARTPTS[<label>]"
    static std::string normalizedVideoSegment(int inputIndex, const ConcatMergeInput& input,
                                              const Canvas& canvas, std::string_view label);

    // "atrim=start=...:duration=...," for a file's own sound; nothing for a
    // generated silence, which already has the segment's length and starts at 0.
    static std::string audioTrim(const ConcatMergeInput& input, bool generatedSilence);

    // "[<input>:a]" + audioTrim + the resampling chain + "[<label>]".
    static std::string normalizedAudioSegment(int inputIndex, const ConcatMergeInput& input,
                                              bool generatedSilence, std::string_view label);
};

}  // namespace orvella
