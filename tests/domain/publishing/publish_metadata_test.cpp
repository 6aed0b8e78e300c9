/*
 * Pins how a post's title, description and hashtags are checked and turned into text, and in which
 * order a publish job reports its problems. Two parameterised suites run tables of cases through
 * validate() and caption(), while plain tests cover hashtag splitting and the job. Validation
 * answers with an optional message, empty when nothing is wrong, so the expected values hold the
 * exact wording and any rewording must be made here too.
 */
#include "domain/publishing/publish_metadata.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/publishing/publish_job.h"

namespace orvella {
namespace {

// Repeats a whole string, which the fill constructor of std::string cannot do because it takes a
// single char; the two-byte "é" needs this. A count of zero or less gives an empty string.
std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct TitleCase {
    std::string title;
    std::optional<std::string> problem;
};

class PublishMetadataValidateTest : public ::testing::TestWithParam<TitleCase> {};

// Padding is free: 100 letters with two spaces on either side pass, while 101 bare letters fail.
// With the emoji, 98 + 2 = 100 units fits and 99 + 2 = 101 does not.
TEST_P(PublishMetadataValidateTest, ChecksTheTrimmedTitle) {
    const PublishMetadata metadata{.title = GetParam().title};
    EXPECT_EQ(metadata.validate(), GetParam().problem);
}

// "é" is one UTF-16 unit in two UTF-8 bytes, "😀" two units in four bytes:
// the limit counts units, so neither bytes nor code points pass for them.
INSTANTIATE_TEST_SUITE_P(
    Titles, PublishMetadataValidateTest,
    ::testing::Values(TitleCase{"", "Add a title before publishing."},
                      TitleCase{"   \t\n ", "Add a title before publishing."},
                      TitleCase{"Beach day", std::nullopt},
                      TitleCase{"  " + std::string(100, 'a') + "  ", std::nullopt},
                      TitleCase{std::string(101, 'a'), "Title must be 100 characters or fewer."},
                      TitleCase{repeated("\xC3\xA9", 100), std::nullopt},
                      TitleCase{std::string(98, 'a') + "\xF0\x9F\x98\x80", std::nullopt},
                      TitleCase{std::string(99, 'a') + "\xF0\x9F\x98\x80",
                                "Title must be 100 characters or fewer."}));

struct CaptionCase {
    // Becomes the test's name through the lambda at the end of the suite, so it must be unique
    // there and hold only letters, digits or underscores.
    const char* label;
    PublishMetadata metadata;
    std::string caption;
};

class PublishMetadataCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

// Blank parts leave no empty line behind, and a description keeps its inner line breaks. Whatever
// the typed form, a tag comes out with exactly one "#", and tags with nothing left after stripping
// vanish along with their line.
TEST_P(PublishMetadataCaptionTest, JoinsTitleDescriptionAndHashtags) {
    EXPECT_EQ(GetParam().metadata.caption(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, PublishMetadataCaptionTest,
    ::testing::Values(
        CaptionCase{"TitleAlone", {.title = "  Sunset  ", .description = "   "}, "Sunset"},
        CaptionCase{"EmptyDescriptionWithTags",
                    {.title = "Sunset", .hashtags = {"#fun", "cats"}},
                    "Sunset\n#fun #cats"},
        CaptionCase{"AllThree",
                    {.title = "Sunset",
                     .description = " Shot on the pier.\nNo filter. ",
                     .hashtags = {"beach"}},
                    "Sunset\nShot on the pier.\nNo filter.\n#beach"},
        CaptionCase{"HashtagsStrippedAndDropped",
                    {.title = "T", .hashtags = {"##a", "  ", "#", " b "}},
                    "T\n#a #b"},
        CaptionCase{
            "DuplicatesAndOrderKept", {.title = "T", .hashtags = {"b", "a", "#b"}}, "T\n#b #a #b"},
        CaptionCase{"OnlyUnusableTags", {.title = "T", .hashtags = {"#", "##"}}, "T"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(PublishMetadataTest, HashtagWordsCarryNoHash) {
    const PublishMetadata metadata{.hashtags = {"#a", "##b", "#", " c "}};
    EXPECT_EQ(metadata.hashtagWords(), (std::vector<std::string>{"a", "b", "c"}));
}

// Commas and whitespace both separate, and runs of them yield no empty words. A lone "#" is
// dropped, but the second "fun" stays, since duplicates are not removed.
TEST(PublishMetadataTest, ParsesHashtagsAsTyped) {
    EXPECT_EQ(PublishMetadata::parseHashtags(" #fun,cats\t##more ,, # sea #fun"),
              (std::vector<std::string>{"fun", "cats", "more", "sea", "fun"}));
    EXPECT_TRUE(PublishMetadata::parseHashtags(" , # ##").empty());
}

TEST(PublishJobTest, ABlankVideoPathComesBeforeTheMetadata) {
    // Both fields start out wrong and are then repaired one at a time, so each message shows which
    // check comes next.
    PublishJob job{.videoPath = "  ", .metadata = {.title = ""}};
    EXPECT_EQ(job.validate(), "No rendered video to publish.");
    job.videoPath = "/renders/final.mp4";
    EXPECT_EQ(job.validate(), "Add a title before publishing.");
    job.metadata.title = "Final";
    EXPECT_EQ(job.validate(), std::nullopt);
}

}  // namespace
}  // namespace orvella
