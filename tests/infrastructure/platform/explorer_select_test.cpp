/*
 * Checks the pure function that turns a path into Explorer's select argument, with no process
 * started.
 */
#include "infrastructure/platform/explorer_select.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Only forward slashes change: \\server\share/clip.mp4 keeps its leading double backslash and gets
// a backslash before the file name. An empty path still yields the bare switch.
TEST(ExplorerSelectTest, OneArgumentWithTheBackslashedPath) {
    const struct {
        const char* path;
        const char* argument;
    } cases[] = {
        {"C:\\Users\\Ana\\Videos\\pier at dusk.mp4",
         "/select,C:\\Users\\Ana\\Videos\\pier at dusk.mp4"},
        {"C:/Users/Ana/Videos/pier.mp4", "/select,C:\\Users\\Ana\\Videos\\pier.mp4"},
        {"\\\\server\\share/clip.mp4", "/select,\\\\server\\share\\clip.mp4"},
        // Quotes, a leading dash and non-ASCII text stay as they are.
        {"-rf \"quoted\" clip.mp4", "/select,-rf \"quoted\" clip.mp4"},
        {"D:\\Vid\xC3\xA9os\\\xE2\x80\x94 \xF0\x9F\x8E\xAC.mp4",
         "/select,D:\\Vid\xC3\xA9os\\\xE2\x80\x94 \xF0\x9F\x8E\xAC.mp4"},
        {"", "/select,"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(explorerSelectArgument(c.path), c.argument) << c.path;
    }
}

}  // namespace
}  // namespace orvella
