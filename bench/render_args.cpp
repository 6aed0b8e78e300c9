// Prints the ffmpeg arguments the studio writes for the standard benchmark
// timeline, one after another, each ended by a NUL byte, for
// scripts/bench-builders to run:
//
//   orvella_render_args concat|layered|layered-blur OUTPUT CLIP...
//
// The clips (5 s each, with sound) are placed end to end untouched. "concat"
// leaves them on one track, which the timeline builder merges; "layered" puts
// every other clip on the track above, so the same clips go through the
// layered graph; "layered-blur" keeps one track and turns the blurred
// background on.
//
//   orvella_render_args --project FILE concat|layered|layered-blur OUTPUT CLIP...
//
// saves that timeline as a project file instead, for `orvella-cli render`.

#include <iostream>
#include <string>
#include <string_view>

#include <QString>

#include "application/editing/project_store.h"
#include "domain/editing/manual_render_job.h"
#include "infrastructure/ffmpeg/ffmpeg_manual_timeline_command_builder.h"

namespace {

class NoFonts final : public orvella::FontFileResolver {
public:
    std::string fileFor(std::string_view) const override { return "/dev/null"; }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace orvella;
    const char* projectFile = nullptr;
    if (argc > 2 && std::string_view(argv[1]) == "--project") {
        projectFile = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 4) {
        std::cerr << "usage: orvella_render_args [--project FILE] concat|layered|layered-blur "
                     "OUTPUT CLIP...\n";
        return 2;
    }
    const std::string_view variant = argv[1];
    if (variant != "concat" && variant != "layered" && variant != "layered-blur") {
        std::cerr << "orvella_render_args: unknown variant " << variant << "\n";
        return 2;
    }
    constexpr double kClipSeconds = 5;
    ManualRenderJob job;
    job.project.outputPath = argv[2];
    job.project.width = 1080;
    job.project.height = 1920;
    job.project.frameRate = 60;
    job.project.blurredBackgroundEnabled = variant == "layered-blur";
    for (int i = 3; i < argc; ++i) {
        const int index = i - 3;
        TimelineClip clip = TimelineClip::fromPath(
            std::to_string(index), argv[i], variant == "layered" ? index % 2 : 0,
            TimelineClipType::video, kClipSeconds, index * kClipSeconds);
        clip.hasAudio = true;
        clip.sourceDurationSeconds = kClipSeconds;
        job.project.clips.push_back(std::move(clip));
    }
    if (const auto problem = job.validate()) {
        std::cerr << "orvella_render_args: " << *problem << "\n";
        return 1;
    }
    const NoFonts fonts;
    const FfmpegManualTimelineCommandBuilder builder("", fonts, FfmpegCapabilities::unknown());
    const bool merged = FfmpegManualTimelineCommandBuilder::sequentialConcatJob(job).has_value();
    if (merged != (variant == "concat")) {
        std::cerr << "orvella_render_args: the timeline took the wrong path\n";
        return 1;
    }
    if (projectFile != nullptr) {
        const auto saved = ProjectStore().save(job.project, QString::fromLocal8Bit(projectFile));
        if (!saved) {
            std::cerr << "orvella_render_args: " << saved.message() << "\n";
            return 1;
        }
        std::cout << saved.value().toStdString() << "\n";
        return 0;
    }
    for (const std::string& argument : builder.build(job)) {
        std::cout << argument << '\0';
    }
    return 0;
}
