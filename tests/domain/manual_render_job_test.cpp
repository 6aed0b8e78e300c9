/*
 * Checks which problem ManualRenderJob::validate reports for a project about to be rendered. Each
 * table row starts from the same valid project, spoils it through a function and compares the
 * result with one expected message, or with nullopt when nothing is wrong. Rows that change the
 * first clip test the project-wide rules or that clip itself, while rows built with withClip leave
 * it intact so that only the added clip can be at fault. A few rows carry two faults at once and
 * so fix the order in which the checks run.
 */
#include "domain/editing/manual_render_job.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

// The name given here only goes into the path. The name that appears in messages is set separately
// with named().
TimelineClip videoClip(std::string name) {
    return TimelineClip::fromPath("v", "/media/" + name + ".mp4", 0, TimelineClipType::video, 8, 0)
        .copyWith({});
}

// Takes the clip by value, so the caller's clip keeps its own name. Validation messages about a
// clip begin with this name, as in "B starts before the timeline."
TimelineClip named(TimelineClip clip, std::string name) {
    clip.name = std::move(name);
    return clip;
}

// The "valid" row shows that this project passes unchanged, so a message in another row comes from
// that row's change. Keep one enabled video clip at index 0: several rows replace that clip, and
// the others rely on it to satisfy the rule about a visible video clip.
ManualEditProject validProject() {
    ManualEditProject project;
    project.outputPath = "/out/final.mp4";
    project.clips.push_back(named(videoClip("a"), "Intro"));
    return project;
}

struct ValidateCase {
    const char* label;
    // Edits the project in place, after validProject() has built it and before validate() runs.
    std::function<void(ManualEditProject&)> change;
    // nullopt means that validate() must find no problem at all.
    std::optional<std::string> expected;
};

// Adds a second clip built by `make` after the valid video clip.
std::function<void(ManualEditProject&)> withClip(std::function<TimelineClip()> make) {
    // The lambda holds its own copy of `make`, because it is called long after withClip has
    // returned: the clip is built when the test body runs, not when the table is set up.
    return [make](ManualEditProject& p) { p.clips.push_back(make()); };
}

TimelineClip textClip(double seconds, double fadeOut, double speed = 1) {
    TimelineClip clip;
    clip.type = TimelineClipType::text;
    clip.name = "Title";
    clip.trimEndSeconds = seconds;
    clip.motion.speed = speed;
    TextSpec text = TextSpec::newOverlay();
    text.fadeOutSeconds = fadeOut;
    clip.text = text;
    return clip;
}

class ValidateTest : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateTest, ReturnsTheFirstProblem) {
    // Built anew for each row, so no row sees another's changes.
    ManualEditProject project = validProject();
    GetParam().change(project);
    EXPECT_EQ(ManualRenderJob{project}.validate(), GetParam().expected) << GetParam().label;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// No name generator is given, so GoogleTest numbers the rows by position. Inserting a row shifts
// the names of those after it, which is why the label is printed on failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateTest,
    ::testing::Values(
        ValidateCase{"valid", [](ManualEditProject&) {}, std::nullopt},
        ValidateCase{"blank output", [](ManualEditProject& p) { p.outputPath = " \t "; },
                     "Choose an output path."},
        ValidateCase{"output checked before size",
                     [](ManualEditProject& p) {
                         // Both the path and the width are wrong here. The path message is
                         // expected, so the path check has to stay ahead of the size check.
                         p.outputPath = "";
                         p.width = 0;
                     },
                     "Choose an output path."},
        ValidateCase{"zero height", [](ManualEditProject& p) { p.height = 0; },
                     "Canvas size must be greater than zero."},
        ValidateCase{"negative width", [](ManualEditProject& p) { p.width = -5; },
                     "Canvas size must be greater than zero."},
        ValidateCase{"zero frame rate", [](ManualEditProject& p) { p.frameRate = 0; },
                     "Frame rate must be greater than zero."},
        ValidateCase{"only video disabled",
                     [](ManualEditProject& p) {
                         // The clip stays in the project but is switched off, and a disabled clip
                         // does not count as visible video.
                         p.clips.replace(0, p.clips[0].copyWith({.enabled = false}));
                     },
                     "Add at least one visible video clip."},
        ValidateCase{"only video trimmed to nothing",
                     [](ManualEditProject& p) {
                         // Start and end are both 3, so nothing of the clip is left to show. The
                         // project-wide message is expected here, not one about Intro's trim.
                         p.clips.replace(
                             0, p.clips[0].copyWith({.trimStartSeconds = 3, .trimEndSeconds = 3}));
                     },
                     "Add at least one visible video clip."},
        ValidateCase{"disabled audio with empty path", withClip([] {
                         // Being disabled does not spare a clip from the path check, and a path of
                         // two spaces counts as empty. The message is general and does not carry
                         // the name "Song".
                         TimelineClip c;
                         c.type = TimelineClipType::audio;
                         c.name = "Song";
                         c.enabled = false;
                         c.path = "  ";
                         return c;
                     }),
                     "Every clip needs a source path."},
        ValidateCase{"text clip needs no path", withClip([] { return textClip(2, 0.5); }),
                     std::nullopt},
        ValidateCase{"starts before timeline", withClip([] {
                         return named(videoClip("b").copyWith({.timelineStartSeconds = -1}), "B");
                     }),
                     "B starts before the timeline."},
        ValidateCase{"negative trim", withClip([] {
                         return named(videoClip("b").copyWith({.trimStartSeconds = -0.5}), "B");
                     }),
                     "B has a negative trim start."},
        ValidateCase{"trim end before start on a muted clip", withClip([] {
                         // Muting does not exempt a clip from the trim check: an end of 2 before a
                         // start of 4 is still refused.
                         return named(
                             videoClip("b").copyWith(
                                 {.trimStartSeconds = 4, .trimEndSeconds = 2, .muted = true}),
                             "B");
                     }),
                     "B trim end must be greater than trim start."},
        ValidateCase{"past the source", withClip([] {
                         // The trim end of 9 lies half a second past the source's 8.5.
                         return named(videoClip("b").copyWith(
                                          {.trimEndSeconds = 9, .sourceDurationSeconds = 8.5}),
                                      "B");
                     }),
                     "B trim end cannot exceed the source duration."},
        ValidateCase{"zero scale", withClip([] {
                         // Zero itself is refused, so the lower limit for scale is exclusive.
                         return named(videoClip("b").copyWith({.transform = {.scale = 0}}), "B");
                     }),
                     "B scale must be greater than zero."},
        ValidateCase{"opacity above one",
                     [](ManualEditProject& p) {
                         // Changes the first clip instead of adding one, so the message starts
                         // with "Intro". The field is a fraction while the message speaks in
                         // percent: 1.2 stands for 120%.
                         p.clips.replace(0, p.clips[0].copyWith({.transform = {.opacity = 1.2}}));
                     },
                     "Intro opacity must be between 0% and 100%."},
        ValidateCase{"volume above two",
                     withClip([] { return named(videoClip("b").copyWith({.volume = 2.01}), "B"); }),
                     "B volume must be between 0% and 200%."},
        ValidateCase{"speed too low", withClip([] {
                         // 0.05 is half the lowest permitted speed of 0.1.
                         return named(videoClip("b").copyWith({.motion = {.speed = 0.05}}), "B");
                     }),
                     "B speed must be between 0.1x and 100x."},
        ValidateCase{"speed too high", withClip([] {
                         return named(videoClip("b").copyWith({.motion = {.speed = 101}}), "B");
                     }),
                     "B speed must be between 0.1x and 100x."},
        ValidateCase{"negative fade", withClip([] {
                         return named(videoClip("b").copyWith({.audio = {.fadeOutSeconds = -1}}),
                                      "B");
                     }),
                     "B audio fades cannot be negative."},
        ValidateCase{"text size zero", withClip([] {
                         // The fade of 0.5 fits easily within the 2 seconds, leaving the font size
                         // as the only fault.
                         TimelineClip c = textClip(2, 0.5);
                         c.text->size = 0;
                         return c;
                     }),
                     "Title font size must be greater than zero."},
        ValidateCase{"text fade longer than the clip", withClip([] { return textClip(2, 2.5); }),
                     "Title fade-out must fit within its visible duration."},
        ValidateCase{"slowed text clip fits its fade",
                     withClip([] { return textClip(2, 2.5, 0.5); }), std::nullopt},
        ValidateCase{"first failing clip wins",
                     [](ManualEditProject& p) {
                         // B and C are both faulty. Clips are checked in list order and the first
                         // message ends the search, so C's scale is not mentioned.
                         p.clips.push_back(named(videoClip("b").copyWith({.volume = 3}), "B"));
                         p.clips.push_back(
                             named(videoClip("c").copyWith({.transform = {.scale = -1}}), "C"));
                     },
                     "B volume must be between 0% and 200%."},
        ValidateCase{"checks run in order within a clip", withClip([] {
                         // One clip with two faults: scale is checked before volume, although
                         // volume is set first here.
                         return named(
                             videoClip("b").copyWith({.volume = 3, .transform = {.scale = 0}}),
                             "B");
                     }),
                     "B scale must be greater than zero."},
        ValidateCase{"NaN never fails a check", withClip([] {
                         // Comparisons such as < and > are false when one side is NaN, so a check
                         // that looks for a value outside its range does not catch it. This row
                         // fixes that outcome for start, volume, opacity and speed; rewriting a
                         // check as "not inside the range" would make it fail.
                         return named(videoClip("b").copyWith({.timelineStartSeconds = kNaN,
                                                               .volume = kNaN,
                                                               .transform = {.opacity = kNaN},
                                                               .motion = {.speed = kNaN}}),
                                      "B");
                     }),
                     std::nullopt}));

}  // namespace
}  // namespace orvella
