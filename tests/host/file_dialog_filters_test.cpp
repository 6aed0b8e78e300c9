#include "host/file_dialog_filters.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

struct FilterCase {
    FileFilter filter;
    const char* firstLabel;
    const char* qtFilter;
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

// Win32 takes the label and the ";"-separated patterns as they are; Qt reads
// the patterns out of the label's parentheses, separated by spaces (what Qt
// then lists is checked with a real dialog in qt_file_dialogs_test).
TEST_P(FileFilterTest, SameFilterInBothForms) {
    const FilterCase& c = GetParam();
    const auto entries = fileFilterEntries(c.filter);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].label, c.firstLabel);
    EXPECT_EQ(entries[1].label, "All files (*.*)");
    EXPECT_EQ(entries[1].pattern, "*.*");

    EXPECT_EQ(qtNameFilter(entries[0]), c.qtFilter);
    EXPECT_EQ(qtNameFilter(entries[1]), "All files (*.*)");
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTest,
    ::testing::Values(FilterCase{FileFilter::video, "Video files (*.mp4;*.mov;*.mkv;*.avi;*.webm)",
                                 "Video files (*.mp4 *.mov *.mkv *.avi *.webm)"},
                      FilterCase{FileFilter::audio,
                                 "Audio files (*.mp3;*.wav;*.m4a;*.aac;*.flac;*.ogg)",
                                 "Audio files (*.mp3 *.wav *.m4a *.aac *.flac *.ogg)"},
                      FilterCase{FileFilter::project, "Orvella projects (*.orvproj)",
                                 "Orvella projects (*.orvproj)"}));

}  // namespace
}  // namespace orvella
