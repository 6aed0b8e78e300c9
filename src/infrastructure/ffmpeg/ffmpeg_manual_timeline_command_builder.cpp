/*
 * Writes the ffmpeg command for a timeline by one of two routes. build and buildFilterGraph both
 * ask sequentialConcatJob first and hand a match to the concat builder; otherwise LayeredGraph
 * writes the filter text. That graph is one growing string in which each visual or text step reads
 * the current canvas label and leaves a new one, ending in [v], with the sound mixed separately
 * into [a]. The inputs are numbered by the order of the "-i" arguments, so the graph and build
 * must select the same clips in the same order.
 */
#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_command_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "domain/common/numbers.h"
#include "domain/rendering/timeline_stacking.h"
#include "infrastructure/ffmpeg/ffmpeg_concat_command_builder.h"
#include "infrastructure/ffmpeg/ffmpeg_file_argument.h"
#include "infrastructure/ffmpeg/timeline_transition_filters.h"

namespace orvella {
namespace {

std::string n(double value) {
    return FilterSnippets::number(value);
}

// The lower bound keeps the divisions in spanOf and in the setpts expression away from zero.
double clampedSpeed(const TimelineClip& clip) {
    return std::clamp(clip.motion.speed, 0.1, 100.0);
}

// Counted in source seconds, before any speed change; an out-point before the in-point gives 0
// instead of a negative length.
double trimmedLength(const TimelineClip& clip) {
    return std::max(clip.trimEndSeconds - clip.trimStartSeconds, 0.0);
}

// Decides which clips become ffmpeg inputs. LayeredGraph numbers its inputs with this test and
// build writes the "-i" arguments with it; if the two ever differed, the graph would read the
// wrong files.
bool isActive(const TimelineClip& clip) {
    return (clip.type == TimelineClipType::video || clip.type == TimelineClipType::audio) &&
           clip.enabled && clip.durationSeconds() > 0;
}

// The pointers outlive the list object passed in and serve as keys into inputIndex_, so the list
// has to refer to the project's own records, not to copies of them.
std::vector<const TimelineClip*> pointersTo(const TimelineClipList& clips) {
    std::vector<const TimelineClip*> pointers;
    pointers.reserve(clips.size());
    for (const TimelineClip& clip : clips) {
        pointers.push_back(&clip);
    }
    return pointers;
}

// The piece of source a visual clip reads, and how long it stays on screen.
struct ClipSpan {
    double trimStart = 0;
    double trimLength = 0;
    double pad = 0;        // seconds of frozen last frame
    double windowEnd = 0;  // canvas time the clip's overlay ends
};

// `hold` is how long the clip must stay visible after its own end. It is filled with further
// source footage first, and the rest goes to `pad`. Forwards at speed 2, with trim 4 to 10, a
// source of 13 seconds and a hold of 1, up to 3 / 2 = 1.5 seconds could be covered, so extra is 1,
// trimLength is 6 + 2 = 8 and pad is 0. When the source length is unknown, extra stays 0 and the
// whole hold becomes pad.
ClipSpan spanOf(const TimelineClip& clip, double hold) {
    const double speed = clampedSpeed(clip);
    double extra = 0;
    double trimStart = clip.trimStartSeconds;
    if (hold > 0 && clip.motion.reverse) {
        // Played backwards, the footage that follows the last frame shown lies
        // before the in-point; what lies after the out-point would open the clip.
        extra = std::min(hold, std::max(clip.trimStartSeconds, 0.0) / speed);
        // Moves the in-point back by as much source as trimLength gains below, so the out-point
        // stays put. At speed 2 with an in-point of 6 and a hold of 1, reading starts at 4 and
        // lasts 2 seconds longer.
        trimStart -= speed * extra;
    } else if (hold > 0 && clip.sourceDurationSeconds) {
        extra = std::min(hold,
                         std::max(*clip.sourceDurationSeconds - clip.trimEndSeconds, 0.0) / speed);
    }
    return {
        .trimStart = trimStart,
        .trimLength = trimmedLength(clip) + speed * extra,
        .pad = std::max(hold - extra, 0.0),
        .windowEnd = clip.endSeconds() + hold,
    };
}

// Builds the layered filter text for one project. It keeps references to the project, the LUT
// folder and the snippets, so all three must live until text() has returned.
class LayeredGraph {
public:
    LayeredGraph(const ManualEditProject& project, const std::string& lutFolder,
                 const FilterSnippets& snippets)
        : project_(project), lutFolder_(lutFolder), snippets_(snippets) {
        // Only active clips use up a number, as only they get an "-i" argument: a video, a text
        // and an audio clip in that order give the video 0 and the audio 1.
        int index = 0;
        for (const TimelineClip& clip : project.clips) {
            if (isActive(clip)) {
                inputIndex_.emplace(&clip, index++);
            }
        }
    }

    std::string text() {
        const int frameRate = project_.frameRate;
        graph_ = "color=c=0x" + FilterSnippets::hexColor(project_.backgroundHexColor, "101418") +
                 ":s=" + std::to_string(project_.width) + "x" + std::to_string(project_.height) +
                 ":r=" + std::to_string(frameRate) + ":d=" + n(project_.durationSeconds()) +
                 ",format=rgba";
        // base_ holds the label of the newest canvas. A link label can be read only once in a
        // filter graph, so each step that draws must read base_ and then replace it with the label
        // it wrote.
        base_ = "base0";
        graph_ += "[" + base_ + "]";
        addVisualClips();
        addTexts();
        // Closes the picture at the project's rate under the label [v], which build maps to the
        // output.
        graph_ += ";[" + base_ + "]fps=" + std::to_string(frameRate) + ",format=yuv420p[v]";
        addAudio();
        return graph_;
    }

private:
    // Fully transparent clips are dropped before stacking, so they take no part in the drawing
    // order or the hold times. Their files still remain ffmpeg inputs, which leaves the input
    // numbers unchanged.
    void addVisualClips() {
        std::vector<const TimelineClip*> visible;
        for (const TimelineClip& clip : project_.enabledVideoClips()) {
            if (clip.transform.opacity > 0) {
                visible.push_back(&clip);
            }
        }
        // enabledVideoClips shares the project's records, so the pointers match.
        const TimelineStacking stacking(std::move(visible));
        // The index is the place in the drawing order, not the input number. Later clips are laid
        // over earlier ones.
        for (std::size_t i = 0; i < stacking.clips().size(); ++i) {
            addVisualClip(*stacking.clips()[i], i, stacking);
        }
    }

    // Each filter is added with a comma in front, so the result can follow the fps filter
    // directly, and an empty snippet leaves no stray comma. The order matters: reverse comes first
    // so that the filters after it see frames in playing order, and the chroma key sees colours
    // already changed by the grade, look and LUT.
    std::string processingFilters(const TimelineClip& clip, const std::string& suffix) const {
        std::vector<std::string> filters;
        if (clip.motion.reverse) {
            filters.emplace_back("reverse");
        }
        filters.push_back(FilterSnippets::motionInterpolation(clip.motion, project_.frameRate));
        if (clip.motion.motionBlur) {
            // Blends each frame with its neighbours, the middle one counting double: pixel values
            // 0, 100, 0 become (0 + 200 + 0) / 4 = 50.
            filters.emplace_back("tmix=frames=3:weights='1 2 1'");
        }
        filters.push_back(FilterSnippets::panningBlur(clip.motion));
        filters.push_back(FilterSnippets::grade(clip.colorGrade));
        for (std::string& look : FilterSnippets::look(clip.colorGrade)) {
            filters.push_back(std::move(look));
        }
        filters.push_back(FilterSnippets::lut(clip.colorGrade, lutFolder_));
        filters.push_back(FilterSnippets::sharpness(clip.effects));
        filters.push_back(FilterSnippets::chromaKey(clip.effects.chromaKey));
        filters.push_back(FilterSnippets::kenBurns(clip.animation, suffix));
        std::string joined;
        for (const std::string& filter : filters) {
            if (!filter.empty()) {
                joined += "," + filter;
            }
        }
        return joined;
    }

    // Adds one clip's chain and its overlay onto the canvas. `position` makes the labels unique
    // within the graph, while the input number comes from inputIndex_.
    void addVisualClip(const TimelineClip& clip, std::size_t position,
                       const TimelineStacking& stacking) {
        const std::string i = std::to_string(position);
        const std::string w = std::to_string(project_.width);
        const std::string h = std::to_string(project_.height);
        const double start = clip.timelineStartSeconds;
        const ClipSpan span = spanOf(clip, std::max(stacking.holdSeconds(position), 0.0));
        // The overlay is drawn only inside this window. eof_action=pass lets the canvas through
        // once the clip's frames run out, where the default would repeat the last one, and
        // shortest=0 keeps a short clip from ending the whole picture.
        const std::string window = ":enable='between(t," + n(start) + "," + n(span.windowEnd) +
                                   ")':eof_action=pass:shortest=0";

        graph_ += ";[" + std::to_string(inputIndex_.at(&clip)) +
                  ":v]trim=start=" + n(span.trimStart) + ":duration=" + n(span.trimLength) +
                  ",setsar=1,fps=" + std::to_string(project_.frameRate) +
                  processingFilters(clip, i);
        if (span.pad > 0) {
            graph_ += ",tpad=stop_mode=clone:stop_duration=" + n(span.pad);
        }
        // Rebases the timestamps to zero, applies the speed and then moves the clip to its place.
        // With speed 2 and a start of 5, a frame 4 seconds into the trimmed piece appears at 4 / 2
        // + 5 = 7 seconds. The trailing comma lets the next filter join on.
        graph_ += ",setpts=(PTS-STARTPTS)/" + n(clampedSpeed(clip)) + "+" + n(start) + "/TB,";
        // The clip is split because its frames are needed twice. One copy is enlarged until it
        // covers the canvas, cropped, blurred and laid down at 0.72 opacity. The text ends on the
        // other copy's label, so the scale filter below continues from there; without the blur it
        // continues the setpts chain instead.
        if (project_.blurredBackgroundEnabled) {
            graph_ += "split=2[clipbgsrc" + i + "][clipfgsrc" + i + "];[clipbgsrc" + i +
                      "]scale=" + w + ":" + h +
                      ":force_original_aspect_ratio=increase:flags=lanczos,crop=" + w + ":" + h +
                      ",gblur=sigma=28:steps=2,format=rgba,colorchannelmixer=aa=0.72[clipbg" + i +
                      "];[" + base_ + "][clipbg" + i + "]overlay=0:0" + window + "[base" + i +
                      "b];[clipfgsrc" + i + "]";
            base_ = "base" + i + "b";
        }
        // Clip 0 reads base0 and writes base1. With the blurred copy the path is base0, base0b,
        // base1, and the "b" keeps the extra label from clashing.
        const std::string next = "base" + std::to_string(position + 1);
        graph_ += "scale=iw*" + n(clip.transform.scale) + ":ih*" + n(clip.transform.scale) +
                  ":flags=lanczos,format=rgba" +
                  TimelineTransitionFilters::fades(clip, stacking.outgoingFollower(position), i) +
                  ",colorchannelmixer=aa=" + n(clip.transform.opacity) +
                  TimelineTransitionFilters::zoomScale(clip) + "[clipv" + i + "];[" + base_ +
                  "][clipv" + i +
                  "]overlay=x=" + TimelineTransitionFilters::overlayX(clip, project_.width) +
                  ":y=" + TimelineTransitionFilters::overlayY(clip, project_.height) + window +
                  "[" + next + "]";
        base_ = next;
    }

    // Runs after all the visual clips, so text lies above every picture whatever its track;
    // stacking only orders the texts among themselves. Each clip here must have its text set, as
    // it is dereferenced.
    void addTexts() {
        const TimelineStacking texts(pointersTo(project_.enabledTextClips()));
        int j = 0;
        for (const TimelineClip* clip : texts.clips()) {
            const std::string next = "basetext" + std::to_string(++j);
            const double start = clip->timelineStartSeconds;
            graph_ += ";[" + base_ + "]" +
                      snippets_.drawText(*clip->text, start, start + clip->durationSeconds()) +
                      "[" + next + "]";
            base_ = next;
        }
    }

    // Without audible clips no [a] label is written. build makes the same test before it maps [a],
    // and ffmpeg would reject a map to a label that does not exist.
    void addAudio() {
        std::vector<const TimelineClip*> clips = pointersTo(project_.audibleAudioClips());
        if (clips.empty()) {
            return;
        }
        // The stable sort keeps clips with equal starts in project order, so the same project
        // gives the same text each time.
        std::stable_sort(clips.begin(), clips.end(), [](const auto* a, const auto* b) {
            return a->timelineStartSeconds < b->timelineStartSeconds;
        });
        std::string labels;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const TimelineClip& clip = *clips[i];
            const std::string label = "[clipa" + std::to_string(i) + "]";
            graph_ += ";[" + std::to_string(inputIndex_.at(&clip)) +
                      ":a]atrim=start=" + n(clip.trimStartSeconds) +
                      ":duration=" + n(trimmedLength(clip)) + "," +
                      FilterSnippets::audioFromZero() + ",";
            if (clip.motion.reverse) {
                // The timestamps are set back to zero after reversing, before the tempo filters
                // and the delay build on them.
                graph_ += "areverse,asetpts=PTS-STARTPTS,";
            }
            for (const std::string& tempo : FilterSnippets::audioTempo(clip.motion.speed)) {
                graph_ += tempo + ",";
            }
            graph_ += "volume=" + n(clip.volume) + ",";
            // The fades get the clip's length on the timeline, so they must follow the reversal
            // and the tempo change.
            for (const std::string& fade :
                 FilterSnippets::afade(clip.audio, clip.durationSeconds())) {
                graph_ += fade + ",";
            }
            // adelay takes whole milliseconds, so a start of 2.5 seconds becomes 2500. all=1
            // delays every channel; otherwise only the first would move.
            graph_ += "adelay=" + std::to_string(std::llround(clip.timelineStartSeconds * 1000)) +
                      ":all=1" + label;
            labels += label;
        }
        // ffmpeg 5.1 ignores -shortest for graph outputs: the mix is made exactly
        // as long as the picture here.
        const std::string length = n(project_.durationSeconds());
        // normalize=0 adds the clips at their set volumes instead of lowering each by the number
        // of inputs. For a picture of 12 seconds, a mix of 9 gets 3 seconds of silence and a mix
        // of 15 loses its last 3.
        graph_ += ";" + labels + "amix=inputs=" + std::to_string(clips.size()) +
                  ":duration=longest:dropout_transition=0:normalize=0,apad=whole_dur=" + length +
                  ",atrim=duration=" + length + "[a]";
    }

    const ManualEditProject& project_;
    const std::string& lutFolder_;
    const FilterSnippets& snippets_;
    // Keyed by address, so the project's clip list must not change while the graph is being built.
    std::map<const TimelineClip*, int> inputIndex_;
    std::string graph_;
    std::string base_;
};

// The merge job takes only the path, the sound flag and the trim points from a clip. A new clip
// property that alters the picture needs a test here, or plain sequences would lose it on the
// merge route.
bool isPlain(const TimelineClip& clip) {
    return clip.transition == TimelineTransition::cut && clip.transform.isDefault() &&
           clip.colorGrade.isDefault() && clip.motion.isDefault() && clip.effects.isDefault() &&
           clip.audio.isDefault() && clip.animation.type == ClipAnimationType::none && !clip.text;
}

}  // namespace

FfmpegManualTimelineCommandBuilder::FfmpegManualTimelineCommandBuilder(
    std::string lutFolder, const FontFileResolver& fonts, FfmpegCapabilities capabilities)
    : lutFolder_(std::move(lutFolder)), snippets_(fonts, capabilities) {}

std::optional<ConcatMergeJob> FfmpegManualTimelineCommandBuilder::sequentialConcatJob(
    const ManualRenderJob& job) {
    const ManualEditProject& project = job.project;
    std::vector<const TimelineClip*> clips = pointersTo(project.enabledVideoClips());
    if (clips.size() < 2 || project.blurredBackgroundEnabled ||
        !project.audibleAudioClips().empty() || !project.enabledTextClips().empty()) {
        return std::nullopt;
    }
    std::stable_sort(clips.begin(), clips.end(), [](const auto* a, const auto* b) {
        return a->timelineStartSeconds < b->timelineStartSeconds;
    });
    // Each start is compared with the end of the clip before it, and the first with 0. Clips at 0
    // to 4 and 4 to 9 pass; a gap or overlap beyond kAdjacency rejects the whole sequence. Small
    // deviations do not add up, because `end` is taken from the clip itself.
    double end = 0;
    for (const TimelineClip* clip : clips) {
        if (clip->trackIndex != clips.front()->trackIndex || !isPlain(*clip) ||
            !isNear(clip->timelineStartSeconds, end, TimelineStacking::kAdjacency)) {
            return std::nullopt;
        }
        end = clip->endSeconds();
    }

    ConcatMergeJob merge;
    for (const TimelineClip* clip : clips) {
        merge.inputs.push_back({.path = clip->path,
                                .hasAudio = clip->hasAudio,
                                .trimStartSeconds = clip->trimStartSeconds,
                                .trimEndSeconds = clip->trimEndSeconds});
    }
    merge.outputPath = project.outputPath;
    // Starts from a built-in preset and replaces its size, rate and quality. The foreground gets
    // the full project height, and crf 18 matches the value build uses for the layered route.
    const RenderPreset builtIn = RenderPreset::gameplayShort();
    merge.preset = builtIn.copyWith({
        .composition = builtIn.composition.copyWith(
            {.width = project.width, .height = project.height, .foregroundHeight = project.height}),
        .exportSettings =
            builtIn.exportSettings.copyWith({.crf = 18, .frameRate = project.frameRate}),
    });
    return merge;
}

// Makes the same choice of route as build, so the two must be changed together.
std::string FfmpegManualTimelineCommandBuilder::buildFilterGraph(const ManualRenderJob& job) const {
    if (const auto merge = sequentialConcatJob(job)) {
        return FfmpegConcatCommandBuilder::buildFilterGraph(*merge);
    }
    return layeredFilterGraph(job.project);
}

std::string FfmpegManualTimelineCommandBuilder::layeredFilterGraph(
    const ManualEditProject& project) const {
    return LayeredGraph(project, lutFolder_, snippets_).text();
}

FfmpegArguments FfmpegManualTimelineCommandBuilder::build(const ManualRenderJob& job) const {
    if (const auto merge = sequentialConcatJob(job)) {
        return FfmpegConcatCommandBuilder::build(*merge);
    }
    const ManualEditProject& project = job.project;
    FfmpegArguments arguments = {"-y", "-hide_banner", "-nostats"};
    // One input per active clip in project order, even for a clip that is invisible or silent, to
    // match the numbering in LayeredGraph.
    for (const TimelineClip& clip : project.clips) {
        if (isActive(clip)) {
            arguments.insert(arguments.end(), {"-i", ffmpegFileArgument(clip.path)});
        }
    }
    const bool hasAudio = !project.audibleAudioClips().empty();
    arguments.insert(arguments.end(),
                     {"-filter_complex", layeredFilterGraph(project), "-map", "[v]"});
    if (hasAudio) {
        arguments.insert(arguments.end(), {"-map", "[a]"});
    } else {
        arguments.emplace_back("-an");
    }
    arguments.insert(arguments.end(),
                     {"-c:v", "libx264", "-preset", "medium", "-crf", "18", "-pix_fmt", "yuv420p"});
    if (hasAudio) {
        arguments.insert(arguments.end(), {"-c:a", "aac", "-b:a", "192k"});
    }
    // The output path comes last because ffmpeg applies the options before it to that file.
    // "-progress pipe:1" writes the progress as key=value lines to standard output.
    arguments.insert(arguments.end(), {"-movflags", "+faststart", "-shortest", "-progress",
                                       "pipe:1", ffmpegFileArgument(project.outputPath)});
    return arguments;
}

}  // namespace orvella
