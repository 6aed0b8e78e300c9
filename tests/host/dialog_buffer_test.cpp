#include "host/dialog_buffer.h"

#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using namespace std::string_literals;

struct BufferCase {
    const char* name;
    std::u16string buffer;  // as the dialog leaves it, zeros included
    std::vector<std::string> paths;
};

class MultiSelectionTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(MultiSelectionTest, BuildsThePathList) {
    EXPECT_EQ(parseMultiSelection(GetParam().buffer), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, MultiSelectionTest,
    ::testing::Values(
        BufferCase{"OneFile", u"C:\\clips\\beach.mov\0\0"s, {"C:\\clips\\beach.mov"}},
        BufferCase{"ThreeFiles",
                   u"C:\\clips\0a.mp4\0b b.mov\0c.mkv\0\0"s,
                   {"C:\\clips\\a.mp4", "C:\\clips\\b b.mov", "C:\\clips\\c.mkv"}},
        BufferCase{"DriveRoot", u"C:\\\0a.mp4\0b.mp4\0\0"s, {"C:\\a.mp4", "C:\\b.mp4"}},
        BufferCase{"FolderEndingInSlash", u"D:/clips/\0a.mp4\0\0"s, {"D:/clips/a.mp4"}},
        BufferCase{"UnicodeNames",
                   u"C:\\Vidéos\0\u00FCn\u00EF.mp4\0\U0001F3AC.mov\0\0"s,
                   {"C:\\Vid\xC3\xA9os\\\xC3\xBCn\xC3\xAF.mp4",
                    "C:\\Vid\xC3\xA9os\\\xF0\x9F\x8E\xAC.mov"}},
        BufferCase{"UnpairedSurrogateGivesEmptyText",
                   u"C:\\clips\0ok.mp4\0bad\xD800.mp4\0\0"s,
                   {"C:\\clips\\ok.mp4", ""}},
        BufferCase{"Cancelled", u"\0\0"s, {}}, BufferCase{"EmptyBuffer", u""s, {}},
        // The dialog always ends the buffer with two zeros; one that does not
        // still ends where the buffer ends.
        BufferCase{"MissingFinalZeros",
                   u"C:\\clips\0a.mp4\0b.mp4"s,
                   {"C:\\clips\\a.mp4", "C:\\clips\\b.mp4"}},
        BufferCase{"MissingEveryZero", u"C:\\clips\\a.mp4"s, {"C:\\clips\\a.mp4"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Utf16ToUtf8Test, ConvertsEveryPlane) {
    EXPECT_EQ(utf16ToUtf8(u""), "");
    EXPECT_EQ(utf16ToUtf8(u"a\u00E9\u20AC\U0001F3AC"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAC");
    EXPECT_EQ(utf16ToUtf8(u"-leading dash 'quote\".mp4"), "-leading dash 'quote\".mp4");
}

TEST(Utf16ToUtf8Test, InvalidUtf16GivesTheEmptyText) {
    EXPECT_EQ(utf16ToUtf8(u"a\xD800"), "");  // high surrogate at the end
    EXPECT_EQ(utf16ToUtf8(u"a\xD800"
                          u"b"),
              "");  // high surrogate before a letter
    EXPECT_EQ(utf16ToUtf8(u"a\xDC00"
                          u"b"),
              "");                                                // low surrogate alone
    EXPECT_EQ(utf16ToUtf8(u"\xDBFF\xDFFF"), "\xF4\x8F\xBF\xBF");  // the last pair is fine
}

TEST(Utf16ToUtf8Test, ConvertsAtMostTheFirst32767Units) {
    std::u16string text(kMaxConvertedUnits, u'a');
    text += u"bcd";
    EXPECT_EQ(utf16ToUtf8(text), std::string(kMaxConvertedUnits, 'a'));

    // A pair cut in two by the limit leaves an unpaired surrogate.
    std::u16string cut(kMaxConvertedUnits - 1, u'a');
    cut += u"\U0001F3AC";
    EXPECT_EQ(utf16ToUtf8(cut), "");
}

}  // namespace
}  // namespace orvella
