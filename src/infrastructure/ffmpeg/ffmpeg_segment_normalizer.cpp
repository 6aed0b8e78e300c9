/*
 * Builds the filter-graph text that makes one input's picture and sound ready for joining. Both
 * chains cut the same start and duration from the input, move the cut to time 0 and end in the
 * label the caller passes, so the caller can wire the pieces together by label. The functions keep
 * no state; the result depends on the arguments alone.
 */
#include "infrastructure/ffmpeg/ffmpeg_segment_normalizer.h"

#include "infrastructure/ffmpeg/filter_snippets.h"

namespace orvella {
namespace {

std::string inputLabel(int inputIndex, char stream) {
    return "[" + std::to_string(inputIndex) + ":" + stream + "]";
}

}  // namespace

// The order matters. Scaling shrinks or enlarges until the picture fits, then pad centres it: a
// 1000x1000 source on a 1080x1920 canvas becomes 1080x1080 with bars of 420 above and below. trim
// keeps the source's timestamps, so without setpts a piece cut at 12 s would still start at 12 s.
std::string FfmpegSegmentNormalizer::normalizedVideoSegment(int inputIndex,
                                                            const ConcatMergeInput& input,
                                                            const Canvas& canvas,
                                                            std::string_view label) {
    const std::string w = std::to_string(canvas.width);
    const std::string h = std::to_string(canvas.height);
    return inputLabel(inputIndex, 'v') +
           "trim=start=" + FilterSnippets::number(input.trimStartSeconds) +
           ":duration=" + FilterSnippets::number(input.durationSeconds()) + ",scale=" + w + ":" +
           h + ":force_original_aspect_ratio=decrease:flags=lanczos,pad=" + w + ":" + h +
           ":(ow-iw)/2:(oh-ih)/2:color=black,setsar=1,fps=" +
           FilterSnippets::number(canvas.frameRate) + ",format=yuv420p,setpts=PTS-STARTPTS[" +
           std::string(label) + "]";
}

// The comma at the end belongs to the filter that follows, so an empty result still leaves a valid
// chain.
std::string FfmpegSegmentNormalizer::audioTrim(const ConcatMergeInput& input,
                                               bool generatedSilence) {
    if (generatedSilence) {
        return {};
    }
    return "atrim=start=" + FilterSnippets::number(input.trimStartSeconds) +
           ":duration=" + FilterSnippets::number(input.durationSeconds()) + ",";
}

// The cut comes first, so the reset to 0 and the padding apply to the piece and not to the whole
// source. A 5 s segment with 3 s of sound gets 2 s of silence added; apad leaves sound that is
// already long enough as it is.
std::string FfmpegSegmentNormalizer::normalizedAudioSegment(int inputIndex,
                                                            const ConcatMergeInput& input,
                                                            bool generatedSilence,
                                                            std::string_view label) {
    // Padding to the segment's length keeps a source whose sound stops early
    // from ending the export before its picture.
    return inputLabel(inputIndex, 'a') + audioTrim(input, generatedSilence) +
           FilterSnippets::audioFromZero() +
           ",apad=whole_dur=" + FilterSnippets::number(input.durationSeconds()) + "[" +
           std::string(label) + "]";
}

}  // namespace orvella
