/*
 * Checks which message a shorts render job gives for bad input, and that a job with several faults
 * reports only the first. Each case starts from a valid job and breaks it in one small way, so the
 * message can be traced to that change.
 */
#include "domain/rendering/shorts_render_job.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Sets just the two paths; the trim and volume defaults must pass validation by themselves, or the
// "valid" case fails.
ShortsRenderJob validJob() {
    return {.asset = {"in.mp4"}, .outputPath = "out.mp4"};
}

TEST(ShortsRenderJobTest, ValidationReportsTheFirstProblem) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(ShortsRenderJob&);
        std::optional<std::string> message;
    };
    // The limits differ in kind: a volume of exactly 2, meaning 200%, is accepted, but a trim end
    // equal to the trim start is refused because nothing would remain.
    const Case cases[] = {
        {"valid", [](ShortsRenderJob&) {}, std::nullopt},
        {"blank source", [](ShortsRenderJob& j) { j.asset.path = " \t"; },
         "Choose a source video path."},
        {"blank output", [](ShortsRenderJob& j) { j.outputPath = " "; }, "Choose an output path."},
        {"both blank",
         [](ShortsRenderJob& j) {
             j.asset.path = "";
             j.outputPath = "";
         },
         "Choose a source video path."},
        {"negative trim", [](ShortsRenderJob& j) { j.trimStartSeconds = -0.5; },
         "Trim start cannot be negative."},
        {"trim end at start",
         [](ShortsRenderJob& j) {
             j.trimStartSeconds = 3;
             j.trimEndSeconds = 3;
         },
         "Trim end must be greater than trim start."},
        {"trim end before start",
         [](ShortsRenderJob& j) {
             j.trimStartSeconds = 3;
             j.trimEndSeconds = 1;
         },
         "Trim end must be greater than trim start."},
        {"source volume 2", [](ShortsRenderJob& j) { j.sourceAudioVolume = 2; }, std::nullopt},
        {"source volume above 2", [](ShortsRenderJob& j) { j.sourceAudioVolume = 2.01; },
         "Original audio volume must be between 0% and 200%."},
        {"source volume negative", [](ShortsRenderJob& j) { j.sourceAudioVolume = -0.1; },
         "Original audio volume must be between 0% and 200%."},
        {"uploaded volume above 2", [](ShortsRenderJob& j) { j.overlayAudioVolume = 3; },
         "Uploaded audio volume must be between 0% and 200%."},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no earlier change carries over.
        ShortsRenderJob job = validJob();
        c.change(job);
        EXPECT_EQ(job.validate(), c.message) << c.name;
    }
}

}  // namespace
}  // namespace orvella
