/*
 * Writes one render as an ffmpeg argument list and the filter graph inside it. The picture is
 * split into a background and a foreground chain that meet again in an overlay ending in [v]; the
 * sound either runs through the graph to [a] or is mapped straight from the source. Both public
 * methods must reach the same decision about the sound, so they ask the same helpers with the same
 * job and metadata.
 */
#include "infrastructure/ffmpeg/ffmpeg_command_builder.h"

#include <algorithm>

#include "domain/common/text.h"
#include "domain/rendering/interpolation_quality.h"
#include "infrastructure/ffmpeg/ffmpeg_file_argument.h"
#include "infrastructure/ffmpeg/filter_snippets.h"

namespace orvella {
namespace {

std::string n(double value) {
    return FilterSnippets::number(value);
}

// Seconds of picture the render writes, when they can be known: the trim
// window, ended early where the source's picture ends.
std::optional<double> outputLength(const ShortsRenderJob& job,
                                   const std::optional<MediaMetadata>& source) {
    // Both ends are positions in the source, so the earlier one wins and the start is subtracted
    // last: a trim from 2 to 10 with a picture ending at 8 gives 8 - 2 = 6 seconds.
    std::optional<double> end = job.trimEndSeconds;
    if (source) {
        const auto pictureEnd =
            source->videoDurationSeconds ? source->videoDurationSeconds : source->durationSeconds;
        if (pictureEnd && (!end || *pictureEnd < *end)) {
            end = pictureEnd;
        }
    }
    // The negated comparison also turns a NaN end into an unknown length, like an empty or
    // reversed window.
    if (!end || !(*end > job.trimStartSeconds)) {
        return std::nullopt;
    }
    return *end - job.trimStartSeconds;
}

// Pads or cuts a sound to the picture's length, when that is known.
std::string boundTo(const std::optional<double>& length) {
    // apad only lengthens and atrim only shortens: at 8 seconds, a 5-second sound gains 3 of
    // silence and a 12-second one loses 4. The leading comma lets callers append the result to a
    // chain, and an empty one changes nothing.
    return length ? ",apad=whole_dur=" + n(*length) + ",atrim=duration=" + n(*length) : "";
}

// The source's own sound alone, bound to the picture: mapped as it is, a
// source whose sound outlasts its picture would play on over the last frame
// (-shortest does not cut a stream against a graph's output), and a shorter
// one would end early. Nothing when the probe does not tell both.
std::optional<std::string> boundSourceSound(const ShortsRenderJob& job,
                                            const std::optional<MediaMetadata>& source) {
    const auto length = outputLength(job, source);
    if (job.hasOverlayAudio() || !source || !source->hasAudio || !length) {
        return std::nullopt;
    }
    return "[0:a]volume=" + n(std::clamp(job.sourceAudioVolume, 0.0, 2.0)) + boundTo(length) +
           "[a]";
}

std::string audioGraph(const ShortsRenderJob& job, const std::optional<MediaMetadata>& source) {
    const double sourceVolume = std::clamp(job.sourceAudioVolume, 0.0, 2.0);
    const double overlayVolume = std::clamp(job.overlayAudioVolume, 0.0, 2.0);
    const std::string bound = boundTo(outputLength(job, source));
    const bool sourceHasSound = !source || source->hasAudio;
    // A muted or soundless source leaves the uploaded track as the whole sound; naming [0:a] for a
    // file without sound would make ffmpeg fail. Without metadata the source is taken to have
    // sound.
    if (sourceVolume == 0 || !sourceHasSound) {
        return "[1:a]volume=" + n(overlayVolume) + bound + "[a]";
    }
    // normalize=0 keeps the two volumes as set, where amix would otherwise scale its inputs down.
    return "[0:a]volume=" + n(sourceVolume) + "[srca];[1:a]volume=" + n(overlayVolume) +
           "[overa];[srca][overa]amix=inputs=2:duration=longest:dropout_transition=0:normalize=0" +
           bound + "[a]";
}

}  // namespace

std::string FfmpegCommandBuilder::buildFilterGraph(const ShortsRenderJob& job,
                                                   const std::optional<MediaMetadata>& source) {
    const ShortsCompositionSpec& look = job.preset.composition;
    const ExportSettings& settings = job.preset.exportSettings;
    const std::string w = std::to_string(look.width);
    const std::string h = std::to_string(look.height);
    // The inner max keeps the upper limit from falling below 1, as std::clamp requires. A band of
    // 2000 on a canvas 1920 high becomes 1920.
    const int bandHeight = std::clamp(look.foregroundHeight, 1, std::max(look.height, 1));
    const std::string band = std::to_string(bandHeight);
    // The band's place follows the height it is drawn at.
    const int bandTop = look.copyWith({.foregroundHeight = bandHeight}).foregroundY();
    const std::string fps = std::to_string(settings.frameRate);
    const bool interpolate =
        settings.temporalSmoothing == TemporalSmoothingMode::motionInterpolation;

    std::string graph = "[0:v]split=2[bgsrc][fgsrc];[bgsrc]scale=" + w + ":" + h +
                        ":force_original_aspect_ratio=increase:flags=lanczos,crop=" + w + ":" + h +
                        ",";
    // When interpolating, minterpolate brings the foreground to the target rate, so the background
    // needs its own fps, placed before the blurs; otherwise one fps after the overlay serves both.
    if (interpolate) {
        graph += "fps=" + fps + ",";
    }
    const std::string panning = FilterSnippets::panningBlur(
        {.panningBlurIntensity = std::clamp(settings.panningBlurIntensity, 0.0, 1.0)});
    if (!panning.empty()) {
        graph += panning + ",";
    }
    if (settings.motionBlur) {
        graph += "tmix=frames=3:weights='1 2 1',";
    }
    graph += "gblur=sigma=" + n(look.blurSigma) + ":steps=" + std::to_string(look.blurSteps) +
             ",eq=brightness=" + n(-look.backgroundDarkness) +
             ":saturation=" + n(look.backgroundSaturation) + ",setsar=1[bg];";

    graph += "[fgsrc]scale=" + w + ":" + band +
             ":force_original_aspect_ratio=increase:flags=lanczos,crop=" + w + ":" + band + ",";
    if (interpolate) {
        graph += "minterpolate=" +
                 minterpolateOptions(settings.interpolationQuality, settings.frameRate) + ",";
    }
    graph += "eq=contrast=" + n(look.contrast) + ":saturation=" + n(look.foregroundSaturation) +
             ":gamma=" + n(look.gamma) + ",unsharp=5:5:" + n(look.sharpness) +
             ":3:3:" + n(look.sharpness / 2) + ",setsar=1[fg];";

    graph += "[bg][fg]overlay=(W-w)/2:" + std::to_string(bandTop) + ",";
    if (!interpolate) {
        graph += "fps=" + fps + ",";
    }
    graph += "setsar=1,format=yuv420p[v]";
    if (job.hasOverlayAudio()) {
        graph += ";" + audioGraph(job, source);
    } else if (const auto sound = boundSourceSound(job, source)) {
        graph += ";" + *sound;
    }
    return graph;
}

FfmpegArguments FfmpegCommandBuilder::build(const ShortsRenderJob& job,
                                            const std::optional<MediaMetadata>& source) {
    const bool overlay = job.hasOverlayAudio();
    // Must be true exactly when the graph ends in [a], because ffmpeg refuses to map a label that
    // the graph does not define.
    const bool mixed = overlay || boundSourceSound(job, source).has_value();
    FfmpegArguments arguments = {"-y", "-hide_banner", "-nostats"};
    // Placed before the first -i, so it seeks in the source alone; an uploaded track still plays
    // from its beginning.
    if (job.trimStartSeconds > 0) {
        arguments.insert(arguments.end(), {"-ss", n(job.trimStartSeconds)});
    }
    arguments.insert(arguments.end(), {"-i", ffmpegFileArgument(job.asset.path)});
    if (overlay) {
        arguments.insert(arguments.end(),
                         {"-i", ffmpegFileArgument(trimWhiteSpace(*job.overlayAudioPath))});
    }
    // Placed after the last input, so it limits the output. The seek restarts time at zero, hence
    // a length and not an end: 2 to 10 gives 8.
    if (job.trimEndSeconds) {
        arguments.insert(arguments.end(), {"-t", n(*job.trimEndSeconds - job.trimStartSeconds)});
    }
    // The question mark in 0:a? makes the mapping optional, so a source without sound still
    // renders.
    arguments.insert(arguments.end(), {"-filter_complex", buildFilterGraph(job, source), "-map",
                                       "[v]", "-map", mixed ? "[a]" : "0:a?"});
    // -filter:a works only on a directly mapped stream; sound from the graph already has its
    // volume applied there.
    if (!mixed && job.sourceAudioVolume != 1) {
        arguments.insert(arguments.end(), {"-filter:a", "volume=" + n(job.sourceAudioVolume)});
    }
    const ExportSettings& settings = job.preset.exportSettings;
    arguments.insert(arguments.end(),
                     {"-c:v", settings.videoCodec, "-preset", settings.encoderPreset, "-crf",
                      std::to_string(settings.crf), "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a",
                      settings.audioBitrate, "-movflags", "+faststart", "-shortest", "-progress",
                      "pipe:1", ffmpegFileArgument(job.outputPath)});
    return arguments;
}

}  // namespace orvella
