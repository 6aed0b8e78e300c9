/*
 * Checks how a font family name is turned into the path of a font file. The Windows mapping takes
 * its folder as an argument and is compared as plain text, so it runs on every platform without
 * those files existing. The lookup through an instance depends on the fonts installed on the
 * machine, so it is built only outside Windows.
 */
#include "infrastructure/ffmpeg/system_font_file_resolver.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "testing/fixed_environment.h"

namespace orvella {
namespace {

TEST(SystemFontFileResolverTest, WindowsUsesTheFontsFolderAndAFixedTable) {
    struct Case {
        const char* family;
        const char* windowsFolder;
        const char* expected;
    };
    // An empty folder falls back to C:\Windows, and a family outside the table, such as Comic Sans
    // MS, falls back to arial.ttf.
    for (const auto& c : {
             Case{"Arial", "C:\\Windows", "C:\\Windows\\Fonts\\arial.ttf"},
             Case{"Calibri", "D:\\WIN", "D:\\WIN\\Fonts\\calibri.ttf"},
             Case{"Verdana", "", "C:\\Windows\\Fonts\\verdana.ttf"},
             Case{"Georgia", "", "C:\\Windows\\Fonts\\georgia.ttf"},
             Case{"Times New Roman", "", "C:\\Windows\\Fonts\\times.ttf"},
             Case{"Courier New", "", "C:\\Windows\\Fonts\\cour.ttf"},
             Case{"Impact", "", "C:\\Windows\\Fonts\\impact.ttf"},
             Case{"Comic Sans MS", "", "C:\\Windows\\Fonts\\arial.ttf"},
             Case{"arial", "", "C:\\Windows\\Fonts\\arial.ttf"},
         }) {
        EXPECT_EQ(SystemFontFileResolver::windowsFontFile(c.family, c.windowsFolder), c.expected)
            << c.family;
    }
}

#ifndef _WIN32
// Debian's Liberation fonts share the metrics of the Windows families, so a
// text laid out on Windows keeps its size and line breaks here.
TEST(SystemFontFileResolverTest, LinuxFindsMetricCompatibleFilesThroughFontconfig) {
    const FixedEnvironment environment({}, QString());
    const SystemFontFileResolver fonts(environment);
    EXPECT_EQ(fonts.fileFor("Arial"), fonts.fileFor("Liberation Sans"));
    EXPECT_EQ(fonts.fileFor("Times New Roman"), fonts.fileFor("Liberation Serif"));
    EXPECT_EQ(fonts.fileFor("Courier New"), fonts.fileFor("Liberation Mono"));
    // Guards the equalities above, which would also hold if every family resolved to one fallback
    // file.
    EXPECT_NE(fonts.fileFor("Arial"), fonts.fileFor("Liberation Serif"));
    // Unknown and empty names must still give a file that exists.
    for (const char* family : {"Arial", "Impact", "No Such Family 7f3a", ""}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(fonts.fileFor(family))) << family;
    }
}
#endif

}  // namespace
}  // namespace orvella
