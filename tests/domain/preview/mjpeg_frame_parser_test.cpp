/*
 * Feeds byte chunks to MjpegFrameParser and checks the images it cuts out, from the start marker
 * FFD8 to the next end marker FFD9. The parser keeps an unfinished tail between calls, so chunks
 * must be fed in stream order and the size of that tail is checked too. Hand-written cases cover
 * markers split between chunks, garbage and the limit on kept bytes; a random test then compares
 * many small feeds with one big feed.
 */
#include "domain/preview/mjpeg_frame_parser.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Bytes from hex pairs; blanks are ignored: bytes("FFD8 0102 FFD9").
std::string bytes(const std::string& hex) {
    std::string out;
    std::string pair;
    for (const char c : hex) {
        if (c == ' ') {
            continue;
        }
        pair += c;
        if (pair.size() == 2) {
            // Appended byte by byte, so a 00 in the data is an ordinary byte and does not end the
            // string.
            out += static_cast<char>(std::stoi(pair, nullptr, 16));
            pair.clear();
        }
    }
    // A single hex digit left at the end is dropped without notice, so write full pairs.
    return out;
}

struct ParserCase {
    const char* name;
    std::vector<std::string> chunks;
    // The images each chunk completes, in order.
    std::vector<std::vector<std::string>> images;
    // What the parser still holds after the last chunk: a finished image leaves 0, while a
    // trailing FFD8 03 leaves 3.
    std::size_t bufferedAfter;
};

class MjpegFrameParserTableTest : public ::testing::TestWithParam<ParserCase> {};

TEST_P(MjpegFrameParserTableTest, CutsImagesFromTheStream) {
    const ParserCase& c = GetParam();
    // One list of images per chunk, empty if the chunk completes none. Stopping here keeps the
    // loop from reading past the shorter list.
    ASSERT_EQ(c.chunks.size(), c.images.size());
    MjpegFrameParser parser;
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
        EXPECT_EQ(parser.feed(c.chunks[i]), c.images[i]) << "after chunk " << i;
    }
    EXPECT_EQ(parser.bufferedBytes(), c.bufferedAfter);
}

// These two lie on either side of the limit: 4096 bytes without a marker are kept whole, 5000
// shrink to the last two. The tail must survive because a final FF may be the first half of a
// start marker that the next chunk completes with D8.
const std::string kGarbage5000(5000, 'x');
const std::string kGarbage4096(4096, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, MjpegFrameParserTableTest,
    ::testing::Values(
        ParserCase{"OneImageInOneChunk", {bytes("FFD8 0102 FFD9")}, {{bytes("FFD8 0102 FFD9")}}, 0},
        ParserCase{"EndMarkerRightAfterStartIsAFourByteImage",
                   {bytes("FFD8 FFD9")},
                   {{bytes("FFD8 FFD9")}},
                   0},
        ParserCase{"ImageSplitAcrossTwoChunks",
                   {bytes("FFD8 0102"), bytes("0304 FFD9")},
                   {{}, {bytes("FFD8 0102 0304 FFD9")}},
                   0},
        ParserCase{"EndMarkerSplitBetweenChunks",
                   {bytes("FFD8 01 FF"), bytes("D9 FFD8")},
                   {{}, {bytes("FFD8 01 FFD9")}},
                   2},
        ParserCase{"StartMarkerSplitBetweenChunks",
                   {bytes("7777 FF"), bytes("D8 01 FFD9")},
                   {{}, {bytes("FFD8 01 FFD9")}},
                   0},
        ParserCase{"GarbageBeforeTheStartMarkerIsDropped",
                   {bytes("0011 22FF 00FF D8AA FFD9")},
                   {{bytes("FFD8 AA FFD9")}},
                   0},
        ParserCase{
            "GarbageBeforeAPartialImageIsDroppedAtOnce", {bytes("0011 22 FFD8 AA")}, {{}}, 3},
        ParserCase{"AStartMarkerInsideAnImageIsData",
                   {bytes("FFD8 FFD8 01 FFD9")},
                   {{bytes("FFD8 FFD8 01 FFD9")}},
                   0},
        ParserCase{"AStrayPrefixByteBeforeTheStartIsGarbage",
                   {bytes("FFFF D801 FFD9")},
                   {{bytes("FFD8 01 FFD9")}},
                   0},
        ParserCase{"TwoImagesAndTheStartOfAThird",
                   {bytes("FFD8 01 FFD9 FFD8 02 FFD9 FFD8 03")},
                   {{bytes("FFD8 01 FFD9"), bytes("FFD8 02 FFD9")}},
                   3},
        ParserCase{"FiveThousandBytesWithoutMarkerShrinkToTheLastTwo", {kGarbage5000}, {{}}, 2},
        ParserCase{"UpTo4096BytesWithoutMarkerAreKept", {kGarbage4096}, {{}}, 4096},
        ParserCase{"TheKeptTwoBytesCanStartAnImage",
                   {kGarbage5000 + bytes("FF"), bytes("D8 01 FFD9")},
                   {{}, {bytes("FFD8 01 FFD9")}},
                   0}),
    [](const auto& param) { return std::string(param.param.name); });

// After reset() the parser looks for a start marker again, so an end marker arriving first
// completes nothing.
TEST(MjpegFrameParserTest, ResetForgetsAPartialImage) {
    MjpegFrameParser parser;
    EXPECT_TRUE(parser.feed(bytes("FFD8 0102")).empty());
    parser.reset();
    EXPECT_EQ(parser.bufferedBytes(), 0u);
    // The rest of the old image is garbage now; the next one is whole.
    EXPECT_EQ(parser.feed(bytes("03 FFD9 FFD8 04 FFD9")),
              std::vector<std::string>{bytes("FFD8 04 FFD9")});
}

// A stream rich in marker-like bytes: images of random bytes where FF is
// common and often followed by D8 or D9, with garbage between some of them.
std::string randomStream(std::mt19937& random, int images) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 3000);
    std::uniform_int_distribution<int> percent(0, 99);
    const auto randomBytes = [&](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            const int p = percent(random);
            // FF comes up in at least 10 % of the bytes, D8 and D9 in at least 3 % each; the
            // remaining 84 % are uniform and can hit the same values. Chance markers inside images
            // and garbage are therefore common.
            out += static_cast<char>(p < 10 ? 0xFF : p < 13 ? 0xD8 : p < 16 ? 0xD9 : byte(random));
        }
        return out;
    };
    std::string stream;
    for (int i = 0; i < images; ++i) {
        if (percent(random) < 20) {
            // About one image in five has garbage in front. Half of those runs are up to 3000
            // bytes, the others 6000, which is more than the 4096 bytes kept without a marker.
            stream += randomBytes(percent(random) < 50 ? length(random) : 6000);
        }
        stream += bytes("FFD8") + randomBytes(length(random)) + bytes("FFD9");
    }
    return stream;
}

// The expected images come from the parser itself, fed in one go, not from the generator: a random
// FFD9 inside an image ends it early, so the pieces put together in randomStream are not what a
// parser should return.
TEST(MjpegFrameParserTest, AnyChunkingGivesTheImagesOfTheWholeBuffer) {
    // A fixed seed makes a failing round repeatable with the same standard library; the
    // distributions may give other numbers in another one.
    std::mt19937 random(20240917);
    for (int round = 0; round < 40; ++round) {
        const std::string stream = randomStream(random, 30);
        MjpegFrameParser whole;
        const std::vector<std::string> expected = whole.feed(stream);
        // Two empty lists would compare equal and prove nothing.
        ASSERT_FALSE(expected.empty());

        MjpegFrameParser chunked;
        std::vector<std::string> images;
        // Even rounds use chunks of 1 to 7 bytes, which split many markers; odd rounds go up to
        // 70000, where one chunk can complete many images.
        std::uniform_int_distribution<std::size_t> size(1, round % 2 == 0 ? 7 : 70000);
        for (std::size_t at = 0; at < stream.size();) {
            // The last chunk is cut to what is left. n is at least 1, so the loop always moves on.
            const std::size_t n = std::min(size(random), stream.size() - at);
            for (std::string& image : chunked.feed(std::string_view(stream).substr(at, n))) {
                images.push_back(std::move(image));
            }
            at += n;
        }
        ASSERT_EQ(images, expected) << "round " << round;
        // Equal images are not enough: a different tail could still change what the next chunk
        // gives.
        EXPECT_EQ(chunked.bufferedBytes(), whole.bufferedBytes()) << "round " << round;
    }
}

}  // namespace
}  // namespace orvella
