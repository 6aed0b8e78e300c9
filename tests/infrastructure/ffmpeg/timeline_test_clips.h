/*
 * Builds timeline projects in memory, so a test can state clips, transitions and output settings
 * in one expression. The clip helpers return plain values that can go through with() for a
 * transition, and timelineJob() wraps the finished list in a render job. No media file is opened
 * here, so paths can be made up.
 */
#pragma once

// Small builders for timeline projects in the command builder tests.

#include <string>
#include <utility>

#include "domain/editing/manual_render_job.h"
#include "infrastructure/ffmpeg/font_file_resolver.h"

namespace orvella::test {

// A video clip showing source seconds [trimStart, trimEnd) from `start` on the timeline.
inline TimelineClip videoClip(std::string path, double start, double trimStart, double trimEnd,
                              int track = 0) {
    // The path fills the first two arguments, so two clips cut from one path share both values.
    TimelineClip clip =
        TimelineClip::fromPath(path, path, track, TimelineClipType::video, trimEnd, start);
    clip.trimStartSeconds = trimStart;
    return clip;
}

inline TimelineClip audioClip(std::string path, double start, double trimStart, double trimEnd) {
    TimelineClip clip =
        TimelineClip::fromPath(path, path, 0, TimelineClipType::audio, trimEnd, start);
    clip.trimStartSeconds = trimStart;
    return clip;
}

inline TimelineClip textClip(std::string content, double start, double length, int track = 0) {
    TimelineClip clip;
    // The id is copied from the content before the content is moved away below. Two text clips
    // with equal content therefore get equal ids.
    clip.id = content;
    clip.type = TimelineClipType::text;
    clip.name = "Text";
    clip.trackIndex = track;
    clip.timelineStartSeconds = start;
    clip.trimEndSeconds = length;
    clip.text = TextSpec{.content = std::move(content)};
    return clip;
}

// Takes the clip by value and returns the changed copy, so a clip passed by name stays as it was.
inline TimelineClip with(TimelineClip clip, TimelineTransition transition, double seconds) {
    clip.transition = transition;
    clip.transitionDurationSeconds = seconds;
    return clip;
}

// The defaults describe a portrait 1080x1920 project at 60 frames per second without blurred bars.
inline ManualRenderJob timelineJob(TimelineClipList clips, int width = 1080, int height = 1920,
                                   int frameRate = 60, bool blur = false,
                                   std::string outputPath = "out.mp4") {
    ManualEditProject project;
    project.outputPath = std::move(outputPath);
    project.width = width;
    project.height = height;
    project.frameRate = frameRate;
    project.blurredBackgroundEnabled = blur;
    project.clips = std::move(clips);
    return {project};
}

// One font file for every family.
class OneFontFile final : public FontFileResolver {
public:
    explicit OneFontFile(std::string file = "/fonts/sans.ttf") : file_(std::move(file)) {}
    // The requested family is ignored, so expected commands don't depend on installed fonts.
    std::string fileFor(std::string_view) const override { return file_; }

private:
    std::string file_;
};

}  // namespace orvella::test
