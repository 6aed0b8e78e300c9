/*
 * Checks the small text helpers: tidying a pasted path, taking the file name off its end, and
 * finding the first byte that is not valid UTF-8.
 */
#include "domain/common/text.h"

#include <string>

#include <gtest/gtest.h>

#include "domain/common/utf8.h"

namespace orvella {
namespace {

struct CleanCase {
    const char* input;
    const char* expected;
};

class CleanPathTest : public ::testing::TestWithParam<CleanCase> {};

// Trimming and unquoting alternate until nothing changes, so a path inside double and then single
// quotes, with spaces between, comes out bare. Quotes go only as a matching pair: a lone one
// stays, and so does text that opens with one kind and closes with the other. The no-break space,
// the ideographic space and the byte order mark are trimmed as well.
TEST_P(CleanPathTest, TrimsAndStripsMatchingQuotePairs) {
    EXPECT_EQ(cleanPath(GetParam().input), GetParam().expected) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CleanPathTest,
    ::testing::Values(CleanCase{"  C:\\clips\\a.mp4 ", "C:\\clips\\a.mp4"},
                      CleanCase{"\"C:\\My Videos\\a.mp4\"", "C:\\My Videos\\a.mp4"},
                      CleanCase{"'/home/me/a b.mp4'", "/home/me/a b.mp4"},
                      CleanCase{" \" ' /x.mp4 ' \" ", "/x.mp4"},
                      CleanCase{"\"/x.mp4'", "\"/x.mp4'"}, CleanCase{"\"", "\""},
                      CleanCase{"\"\"", ""}, CleanCase{"''\"\"", "''\"\""},
                      CleanCase{"\xC2\xA0/x.mp4\xE3\x80\x80", "/x.mp4"},
                      CleanCase{"\xEF\xBB\xBF\"/x.mp4\"", "/x.mp4"},
                      CleanCase{"-leading-dash.mp4", "-leading-dash.mp4"},
                      CleanCase{"\t\r\n", ""}));

// Backslashes count on every platform, and a path ending in a separator has an empty file name.
TEST(TextTest, FileNameUsesBothSeparators) {
    EXPECT_EQ(fileNameOf("C:\\a\\b.mp4"), "b.mp4");
    EXPECT_EQ(fileNameOf("/a/b.mp4"), "b.mp4");
    EXPECT_EQ(fileNameOf("b.mp4"), "b.mp4");
    EXPECT_EQ(fileNameOf("/a/"), "");
}

// The result is the index where the bad sequence starts, not where it breaks off: "x" followed by
// two bytes of a three-byte character gives 1. Valid text gives npos.
TEST(Utf8Test, FindsTheFirstInvalidByte) {
    struct Case {
        std::string text;
        std::size_t expected;
    };
    const auto npos = std::string_view::npos;
    for (const auto& c : {Case{"plain", npos}, Case{"é字🎬", npos}, Case{"a\xff", 1},
                          Case{"\xc0\x80", 0},          // overlong NUL
                          Case{"ab\xed\xa0\x80", 2},    // surrogate
                          Case{"\xf4\x90\x80\x80", 0},  // past U+10FFFF
                          Case{"x\xe5\xad", 1},         // truncated
                          Case{"\x80", 0}}) {
        EXPECT_EQ(findInvalidUtf8(c.text), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace orvella
