/*
 * Merges clips by giving ffmpeg one input per clip, plus a silent one for each clip without sound,
 * and a graph that normalises the segments before concat joins them. Input numbers can thus run
 * ahead of clip numbers; inputLabels works them out by the same walk over job.inputs that build
 * uses to write the inputs, so the two must change together.
 */
#include "infrastructure/ffmpeg/ffmpeg_concat_command_builder.h"

#include "infrastructure/ffmpeg/ffmpeg_file_argument.h"
#include "infrastructure/ffmpeg/ffmpeg_segment_normalizer.h"
#include "infrastructure/ffmpeg/filter_snippets.h"

namespace orvella {

std::vector<FfmpegConcatCommandBuilder::InputLabels> FfmpegConcatCommandBuilder::inputLabels(
    const ConcatMergeJob& job) {
    std::vector<InputLabels> labels;
    labels.reserve(job.inputs.size());
    int counter = 0;
    // counter is the next free input number. With the second of three clips silent, the
    // video/audio pairs are 0/0, 1/2 and 3/3: the silence takes number 2 and pushes the third clip
    // to 3.
    for (const ConcatMergeInput& input : job.inputs) {
        const int audio = input.hasAudio ? counter : counter + 1;
        labels.push_back({.videoIndex = counter, .audioIndex = audio});
        counter = audio + 1;
    }
    return labels;
}

FfmpegArguments FfmpegConcatCommandBuilder::build(const ConcatMergeJob& job) {
    FfmpegArguments arguments = {"-y", "-hide_banner", "-nostats"};
    for (const ConcatMergeInput& input : job.inputs) {
        arguments.insert(arguments.end(), {"-i", ffmpegFileArgument(input.path)});
        if (!input.hasAudio) {
            // anullsrc does not end by itself; -t before its -i limits it to the clip's length. It
            // must directly follow its clip, because inputLabels counts on that place.
            arguments.insert(arguments.end(),
                             {"-f", "lavfi", "-t", FilterSnippets::number(input.durationSeconds()),
                              "-i", "anullsrc=channel_layout=stereo:sample_rate=48000"});
        }
    }
    const ExportSettings& settings = job.preset.exportSettings;
    arguments.insert(arguments.end(), {"-filter_complex",
                                       buildFilterGraph(job),
                                       "-map",
                                       "[outv]",
                                       "-map",
                                       "[outa]",
                                       "-c:v",
                                       settings.videoCodec,
                                       "-preset",
                                       settings.encoderPreset,
                                       "-crf",
                                       std::to_string(settings.crf),
                                       "-pix_fmt",
                                       "yuv420p",
                                       "-c:a",
                                       "aac",
                                       "-b:a",
                                       settings.audioBitrate,
                                       "-movflags",
                                       "+faststart",
                                       "-progress",
                                       "pipe:1",
                                       ffmpegFileArgument(job.outputPath)});
    return arguments;
}

std::string FfmpegConcatCommandBuilder::buildFilterGraph(const ConcatMergeJob& job) {
    // One canvas serves all segments, because concat needs the same picture size from each of
    // them.
    const FfmpegSegmentNormalizer::Canvas canvas{
        .width = job.preset.composition.width,
        .height = job.preset.composition.height,
        .frameRate = job.preset.exportSettings.frameRate,
    };
    const std::vector<InputLabels> labels = inputLabels(job);
    std::string graph;
    std::string pairs;
    for (std::size_t i = 0; i < job.inputs.size(); ++i) {
        const ConcatMergeInput& input = job.inputs[i];
        const std::string index = std::to_string(i);
        // Sources go by input number, outputs by clip number: in the example at inputLabels, the
        // third clip reads input 3 but becomes v2 and a2.
        graph += FfmpegSegmentNormalizer::normalizedVideoSegment(labels[i].videoIndex, input,
                                                                 canvas, "v" + index) +
                 ";" +
                 FfmpegSegmentNormalizer::normalizedAudioSegment(labels[i].audioIndex, input,
                                                                 !input.hasAudio, "a" + index) +
                 ";";
        // concat expects its streams segment by segment, picture before sound: [v0][a0][v1][a1].
        pairs += "[v" + index + "][a" + index + "]";
    }
    return graph + pairs + "concat=n=" + std::to_string(job.inputs.size()) + ":v=1:a=1[outv][outa]";
}

}  // namespace orvella
