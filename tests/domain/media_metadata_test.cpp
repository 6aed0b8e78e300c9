/*
 * Checks how the text printed by ffprobe is turned into a frame rate and into a MediaMetadata
 * value. Frame rates are first parsed on their own, then as part of whole JSON outputs. Members
 * that are missing or unusable are left out without an error, and only output that is not a JSON
 * object at all makes fromProbeOutput fail.
 */
#include "domain/rendering/media_metadata.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(ProbeFrameRateTest, ReadsFfprobeRateTexts) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // A rate is either a fraction or a plain number, with white space around it allowed. A zero
    // denominator gives no value, but "0/1" is a real rate of 0.0. More than one slash is refused.
    for (const auto& c :
         {Case{"30/1", 30.0}, Case{"30000/1001", 30000.0 / 1001}, Case{"25", 25.0},
          Case{" 24/1 ", 24.0}, Case{"0/0", std::nullopt}, Case{"", std::nullopt},
          Case{"null", std::nullopt}, Case{"abc", std::nullopt}, Case{"1/0", std::nullopt},
          Case{"x/2", std::nullopt}, Case{"1/2/3", std::nullopt}, Case{"0/1", 0.0}}) {
        // The comparison is exact, so 30000/1001 must come from a single division of doubles; a
        // rounded 29.97 would fail.
        EXPECT_EQ(parseProbeFrameRate(c.text), c.expected) << c.text;
    }
}

// Trimmed-down ffprobe output of a clip with audio; real output carries many
// more members, which are ignored.
constexpr const char* kVideoWithAudio = R"({
  "streams": [
    {"index": 0, "codec_type": "video", "width": 1920, "height": 1080,
     "r_frame_rate": "60/1", "avg_frame_rate": "30000/1001", "duration": "9.009000"},
    {"index": 1, "codec_type": "audio", "sample_rate": "48000", "duration": "9.000000"}
  ],
  "format": {"filename": "a.mp4", "duration": "9.024000", "size": "1024"}
})";

TEST(MediaMetadataTest, ReadsVideoWithAudio) {
    const auto metadata = MediaMetadata::fromProbeOutput(kVideoWithAudio);
    // ASSERT stops the test here, because the next statement dereferences the result and needs it
    // to hold a value.
    ASSERT_TRUE(metadata.ok()) << metadata.message();
    // Where the output offers two values, this shows which one wins: the format's 9.024 becomes
    // the duration, the video stream's 9.009 is kept separately, and the average rate is used
    // instead of the base rate of 60.
    EXPECT_EQ(*metadata, (MediaMetadata{.durationSeconds = 9.024,
                                        .frameRate = 30000.0 / 1001,
                                        .width = 1920,
                                        .height = 1080,
                                        .hasAudio = true,
                                        .videoDurationSeconds = 9.009}));
}

TEST(MediaMetadataTest, FallsBackAndLeavesOutWhatIsUnusable) {
    struct Case {
        const char* name;
        const char* json;
        MediaMetadata expected;
    };
    // Each expected value names only the members that the JSON can supply. The others keep their
    // defaults and are compared too, so a value that turns up unexpectedly fails the row. In the
    // row with the unparsable size, the width "320" is read from text while the height "tall" is
    // dropped by itself.
    const Case cases[] = {
        {"average rate 0/0 falls back to the base rate",
         R"({"streams":[{"codec_type":"video","avg_frame_rate":"0/0","r_frame_rate":"30/1"}]})",
         {.frameRate = 30.0}},
        {"audio only: duration from format, no picture",
         R"({"streams":[{"codec_type":"audio","duration":"3.5"}],"format":{"duration":"3.5"}})",
         {.durationSeconds = 3.5, .hasAudio = true}},
        {"format duration N/A uses the video stream's",
         R"({"streams":[{"codec_type":"video","duration":"2.5"}],"format":{"duration":"N/A"}})",
         {.durationSeconds = 2.5, .videoDurationSeconds = 2.5}},
        {"the first video stream counts, later ones not",
         R"({"streams":[{"codec_type":"data"},{"codec_type":"video","width":640,"height":360},
                        {"codec_type":"video","width":64,"height":36}]})",
         {.width = 640, .height = 360}},
        {"numbers written as text, unparsable size",
         R"({"streams":[{"codec_type":"video","width":"320","height":"tall",
                         "avg_frame_rate":25}],"format":{"duration":4}})",
         {.durationSeconds = 4.0, .frameRate = 25.0, .width = 320}},
        {"elements that are not objects are skipped",
         R"({"streams":[1,"audio",null,{"codec_type":"audio"}]})",
         {.hasAudio = true}},
        {"no streams, no format", R"({})", {}},
        {"streams and format of the wrong kind", R"({"streams":{"a":1},"format":[1]})", {}},
    };
    for (const auto& c : cases) {
        const auto metadata = MediaMetadata::fromProbeOutput(c.json);
        // A failure here ends the whole test, so the rows after it are not run.
        ASSERT_TRUE(metadata.ok()) << c.name << ": " << metadata.message();
        EXPECT_EQ(*metadata, c.expected) << c.name;
    }
}

TEST(MediaMetadataTest, RefusesOutputThatIsNotAJsonObject) {
    // In turn: nothing, plain words, valid JSON that is an array, an object that is cut off, and
    // an object behind two bytes that are not valid UTF-8. An empty object is accepted, as the
    // test above shows.
    for (const char* output : {"", "not json", "[1,2]", "{\"streams\": [", "\xff\xfe{}"}) {
        const auto metadata = MediaMetadata::fromProbeOutput(output);
        ASSERT_FALSE(metadata.ok()) << output;
        // Only the start of the message is fixed; the wording after it may change freely.
        EXPECT_TRUE(metadata.message().starts_with("ffprobe printed")) << metadata.message();
    }
}

}  // namespace
}  // namespace orvella
