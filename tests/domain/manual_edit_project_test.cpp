/*
 * Checks the manual edit project: its defaults, its lenient reading and ordered writing, the clip
 * lists and duration it derives, and how its clip list shares records. Clips are held behind
 * shared pointers, so copying a project or filtering its clips passes on the same records.
 * Replacing a clip puts a new record in one list and leaves the others as they were. Several tests
 * compare pointers for this reason, since equality of values alone would not reveal a needless
 * copy.
 */
#include "domain/editing/manual_edit_project.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/json_test_support.h"

namespace orvella {
namespace {

// Mind the order: this helper takes the start before the length, while fromPath takes the length
// first.
TimelineClip clip(TimelineClipType type, std::string id, double start, double length) {
    return TimelineClip::fromPath(std::move(id), "/m/x", 0, type, length, start);
}

std::vector<std::string> ids(const TimelineClipList& clips) {
    std::vector<std::string> result;
    for (const auto& c : clips) {
        result.push_back(c.id);
    }
    return result;
}

TEST(ManualEditProjectTest, EmptyObjectGivesTheDefaultProject) {
    // A default JsonValue is null, which reads like an object without members, so each field must
    // take its default.
    const auto project = ManualEditProject::fromJson(JsonValue());
    EXPECT_EQ(project.outputPath, "");
    EXPECT_EQ(project.width, 1080);
    EXPECT_EQ(project.height, 1920);
    EXPECT_EQ(project.frameRate, 60);
    EXPECT_EQ(project.backgroundHexColor, "101418");
    EXPECT_TRUE(project.blurredBackgroundEnabled);
    EXPECT_TRUE(project.clips.empty());
    EXPECT_FALSE(project.timelineDurationSeconds);
    EXPECT_EQ(project, ManualEditProject{});
}

TEST(ManualEditProjectTest, ReadsLenientlyAndWritesInFileOrder) {
    const auto project = ManualEditProject::fromJson(test::parseJson(R"({
        "clips": [{"id": "a"}, 5, null, {"id": "d", "type": "audio"}],
        "width": "720", "frameRate": 25.5, "backgroundHexColor": "", "outputPath": 3,
        "blurredBackgroundEnabled": "false", "timelineDurationSeconds": "30"
    })")
                                                         .root());
    EXPECT_EQ(project.width, 720);
    EXPECT_EQ(project.frameRate, 25);
    // The empty colour counts as absent and gives the default, not an empty colour.
    EXPECT_EQ(project.backgroundHexColor, "101418");
    EXPECT_EQ(project.outputPath, "3");
    EXPECT_FALSE(project.blurredBackgroundEnabled);
    EXPECT_EQ(project.timelineDurationSeconds, 30);
    // Entries that are not objects become default clips and are not skipped, so the clips after
    // them keep their positions.
    ASSERT_EQ(project.clips.size(), 4u);
    EXPECT_EQ(project.clips[1], TimelineClip{});
    EXPECT_EQ(project.clips[3].trimEndSeconds, 12);

    const Json written = project.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) {
        keys.push_back(key);
    }
    // The order of the keys is part of the file form, so the names are compared as a sequence and
    // not as a set.
    EXPECT_EQ(keys, (std::vector<std::string>{"schemaVersion", "outputPath", "width", "height",
                                              "frameRate", "backgroundHexColor",
                                              "blurredBackgroundEnabled", "timelineDurationSeconds",
                                              "clips"}));
    EXPECT_EQ(written["schemaVersion"], 1);

    // An object in place of the list gives no clips; its members are not taken as entries.
    EXPECT_TRUE(ManualEditProject::fromJson(test::parseJson(R"({"clips": {"a": 1}})").root())
                    .clips.empty());
}

// Each clip here fails one condition or none. Being disabled or having no length keeps a video
// out, being muted or at volume 0 keeps an audio clip out, and a text clip needs a text that is
// more than blanks. The image belongs to none of the three lists.
TEST(ManualEditProjectTest, DerivedListsKeepClipOrderAndShareRecords) {
    ManualEditProject project;
    project.clips.push_back(clip(TimelineClipType::video, "v1", 0, 4));
    project.clips.push_back(clip(TimelineClipType::audio, "a1", 0, 4));
    project.clips.push_back(
        clip(TimelineClipType::video, "v-off", 0, 4).copyWith({.enabled = false}));
    project.clips.push_back(clip(TimelineClipType::video, "v-empty", 0, 0));
    project.clips.push_back(
        clip(TimelineClipType::audio, "a-muted", 0, 4).copyWith({.muted = true}));
    project.clips.push_back(
        clip(TimelineClipType::audio, "a-silent", 0, 4).copyWith({.volume = 0}));
    project.clips.push_back(clip(TimelineClipType::image, "img", 0, 4));
    TimelineClip blankText = clip(TimelineClipType::text, "t-blank", 0, 4);
    blankText.text = TextSpec{};
    blankText.text->content = " \n ";
    project.clips.push_back(blankText);
    project.clips.push_back(clip(TimelineClipType::text, "t-none", 0, 4));
    TimelineClip title = clip(TimelineClipType::text, "t1", 0, 4);
    title.text = TextSpec::newOverlay();
    project.clips.push_back(title);
    project.clips.push_back(clip(TimelineClipType::video, "v2", 4, 4));

    EXPECT_EQ(ids(project.enabledVideoClips()), (std::vector<std::string>{"v1", "v2"}));
    EXPECT_EQ(ids(project.audibleAudioClips()), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(ids(project.enabledTextClips()), (std::vector<std::string>{"t1"}));
    // The same pointer means that the derived list refers to the project's own record instead of a
    // copy.
    EXPECT_EQ(project.enabledVideoClips().shared(0).get(), project.clips.shared(0).get());

    // A copy of the project shares every clip.
    const ManualEditProject copy = project;
    EXPECT_EQ(copy.clips.shared(10).get(), project.clips.shared(10).get());
}

TEST(ManualEditProjectTest, DurationIsTheLastEnabledEndOrTheMinimumOrOne) {
    ManualEditProject project;
    EXPECT_EQ(project.durationSeconds(), 1);

    project.clips.push_back(clip(TimelineClipType::video, "v", 2, 10));
    project.clips.push_back(clip(TimelineClipType::text, "t", 100, 5).copyWith({.enabled = false}));
    // The video ends at 2 + 10 = 12. The text would end at 105, but it is disabled and does not
    // count.
    EXPECT_EQ(project.durationSeconds(), 12);

    project.timelineDurationSeconds = 30;
    // The set duration acts as a minimum: 30 beats the clips' end at 12, but it does not cut off a
    // later end.
    EXPECT_EQ(project.durationSeconds(), 30);

    project.clips.push_back(
        clip(TimelineClipType::audio, "a", 28, 4).copyWith({.motion = {.speed = 0.5}}));
    // Half speed doubles the time a clip takes, so the audio ends at 28 + 4 / 0.5 = 36, which is
    // past the minimum of 30.
    EXPECT_EQ(project.durationSeconds(), 36);
}

TEST(TimelineClipListTest, ReplacingAClipLeavesOtherListsAlone) {
    TimelineClipList original{TimelineClip{}.copyWith({.id = "a"}),
                              TimelineClip{}.copyWith({.id = "b"})};
    TimelineClipList edited = original;
    // The new clip is made from a copy of the old one and swapped in at index 1. The record at
    // index 0 is still shared by both lists, as the pointer check below confirms.
    edited.replace(1, edited[1].copyWith({.volume = 0.5}));
    EXPECT_EQ(original[1].volume, 1);
    EXPECT_EQ(edited[1].volume, 0.5);
    EXPECT_EQ(original.shared(0).get(), edited.shared(0).get());
    EXPECT_NE(original, edited);
    edited.replace(1, original[1]);
    EXPECT_EQ(original, edited);  // equal by value, not by identity
}

}  // namespace
}  // namespace orvella
