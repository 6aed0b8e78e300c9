/*
 * Checks which update a change of the preview inputs asks for: none, a sync at once, a debounced
 * sync or the start of a preloaded stream. A table row edits a common base into the old state and
 * then a copy of that into the new one, and updateFor compares the pair. A row therefore states
 * just what differs, and its expected value shows which difference wins when there are several.
 */
#include "domain/preview/live_preview_inputs.h"

#include <functional>

#include <gtest/gtest.h>

namespace orvella {
namespace {

// The playhead stands at 3 s, so the times in the table read as moves from there: 3.4 is 0.4 s
// ahead, 2.4 is 0.6 s back.
LivePreviewInputs base() {
    LivePreviewInputs inputs;
    inputs.clip.id = "c1";
    inputs.clip.path = "/media/a.mp4";
    inputs.timelineSeconds = 3;
    return inputs;
}

struct UpdateCase {
    const char* name;
    std::function<void(LivePreviewInputs&)> before;
    std::function<void(LivePreviewInputs&)> after;
    LivePreviewUpdate expected;
};

class LivePreviewUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(LivePreviewUpdateTest, ChangeAsksForTheRightUpdate) {
    LivePreviewInputs before = base();
    GetParam().before(before);
    // Copied after the first edit, so what "before" sets up is shared by both states and does not
    // count as a change.
    LivePreviewInputs after = before;
    GetParam().after(after);
    EXPECT_EQ(LivePreviewInputs::updateFor(before, after), GetParam().expected);
}

const auto nothing = [](LivePreviewInputs&) {};
const auto playing = [](LivePreviewInputs& i) { i.isPlaying = true; };
const auto preloading = [](LivePreviewInputs& i) { i.preload = true; };
// Playback arrives at a clip that was being preloaded: both flags flip in one step. Starting from
// "preloading", nothing else differs, which is what allows the waiting stream to be used.
const auto reaches = [](LivePreviewInputs& i) {
    i.preload = false;
    i.isPlaying = true;
};

// While playing, the playhead moves by itself, so 0.4 s ahead keeps the stream but 0.6 s either
// way is a jump. While paused, even 0.01 s asks for a debounced sync.
INSTANTIATE_TEST_SUITE_P(
    Cases, LivePreviewUpdateTest,
    ::testing::Values(
        UpdateCase{"NothingChanged", nothing, nothing, LivePreviewUpdate::none},
        UpdateCase{"PausedScrubIsDebounced", nothing,
                   [](LivePreviewInputs& i) { i.timelineSeconds = 3.01; },
                   LivePreviewUpdate::syncDebounced},
        UpdateCase{"SmallAdvanceWhilePlayingKeepsTheStream", playing,
                   [](LivePreviewInputs& i) { i.timelineSeconds = 3.4; }, LivePreviewUpdate::none},
        UpdateCase{"JumpWhilePlayingIsDebounced", playing,
                   [](LivePreviewInputs& i) { i.timelineSeconds = 3.6; },
                   LivePreviewUpdate::syncDebounced},
        UpdateCase{"JumpBackWhilePlayingIsDebounced", playing,
                   [](LivePreviewInputs& i) { i.timelineSeconds = 2.4; },
                   LivePreviewUpdate::syncDebounced},
        UpdateCase{"StartingToPlaySyncsAtOnce", nothing, playing, LivePreviewUpdate::syncNow},
        UpdateCase{"PausingSyncsAtOnce", playing, [](LivePreviewInputs& i) { i.isPlaying = false; },
                   LivePreviewUpdate::syncNow},
        UpdateCase{"PreloadStartsAtOnce", nothing, preloading, LivePreviewUpdate::syncNow},
        UpdateCase{"ReachingAPreloadedClipShowsItsFrames", preloading, reaches,
                   LivePreviewUpdate::startPreloaded},
        UpdateCase{"ReachingItWithAnotherSpeedRestarts", preloading,
                   [](LivePreviewInputs& i) {
                       reaches(i);
                       // The preloaded frames were made for the old speed, so a changed clip wins
                       // over starting the preloaded stream.
                       i.clip = i.clip.copyWith({.motion = {.speed = 2}});
                   },
                   LivePreviewUpdate::syncNow},
        UpdateCase{"ReachingItAfterARefreshRestartsDebounced", preloading,
                   [](LivePreviewInputs& i) {
                       reaches(i);
                       // A new revision also rules out the preloaded stream, but it leads to the
                       // debounced sync, not the immediate one.
                       i.previewRevision = 1;
                   },
                   LivePreviewUpdate::syncDebounced},
        UpdateCase{"AnotherClipSyncsAtOnce", nothing,
                   [](LivePreviewInputs& i) { i.clip.id = "c2"; }, LivePreviewUpdate::syncNow},
        UpdateCase{"ATrimChangeSyncsAtOnce", nothing,
                   [](LivePreviewInputs& i) { i.clip = i.clip.copyWith({.trimEndSeconds = 5}); },
                   LivePreviewUpdate::syncNow},
        UpdateCase{
            "ReversingSyncsAtOnce", playing,
            [](LivePreviewInputs& i) { i.clip = i.clip.copyWith({.motion = {.reverse = true}}); },
            LivePreviewUpdate::syncNow},
        UpdateCase{"ARefreshIsDebounced", nothing,
                   [](LivePreviewInputs& i) { i.previewRevision = 7; },
                   LivePreviewUpdate::syncDebounced},
        UpdateCase{"AGradeChangeNeedsNoNewPicture", nothing,
                   [](LivePreviewInputs& i) {
                       // The grade is part of the clip, so comparing whole clips would be wrong
                       // here: a trim, speed or direction change needs a sync, a grade change does
                       // not.
                       i.clip = i.clip.copyWith({.colorGrade = {.saturation = 0.5}});
                   },
                   LivePreviewUpdate::none}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orvella
