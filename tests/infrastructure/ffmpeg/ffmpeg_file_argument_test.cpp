/*
 * Checks how a path is written so that ffmpeg opens it as a local file. A "./" goes in front when
 * the path starts with a dash, or when a protocol-like prefix ends in a colon before any slash.
 */
#include "infrastructure/ffmpeg/ffmpeg_file_argument.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(FfmpegFileArgumentTest, OnlyPathsFfmpegWouldMisreadArePrefixed) {
    struct Case {
        const char* path;
        const char* written;
    };
    // A slash before the colon rules out a protocol, and so does an empty prefix as in ":odd.mp4".
    // A comma alone changes nothing. A drive letter looks like a protocol too, so it is left alone
    // on Windows and prefixed elsewhere.
    for (const Case& c : {
             Case{"clip.mp4", "clip.mp4"},
             Case{"/media/-clip.mp4", "/media/-clip.mp4"},
             Case{"/media/a:b.mp4", "/media/a:b.mp4"},
             Case{"folder/a:b.mp4", "folder/a:b.mp4"},
             Case{"-clip.mp4", "./-clip.mp4"},
             Case{"-", "./-"},
             Case{"clip:1.mp4", "./clip:1.mp4"},
             Case{"http://example.com/a.mp4", "./http://example.com/a.mp4"},
             Case{"pipe:1", "./pipe:1"},
             Case{"subfile,,start,0,end,9,,:a.mp4", "./subfile,,start,0,end,9,,:a.mp4"},
             Case{"subfile,plain.mp4", "subfile,plain.mp4"},
             Case{":odd.mp4", ":odd.mp4"},
             Case{"it's \"q\" \xF0\x9F\x8E\xAC.mp4", "it's \"q\" \xF0\x9F\x8E\xAC.mp4"},
#ifdef _WIN32
             Case{"C:\\Videos\\a.mp4", "C:\\Videos\\a.mp4"},
             Case{"C:/Videos/a.mp4", "C:/Videos/a.mp4"},
#else
             Case{"C:/Videos/a.mp4", "./C:/Videos/a.mp4"},
#endif
         }) {
        EXPECT_EQ(ffmpegFileArgument(c.path), c.written) << c.path;
    }
}

}  // namespace
}  // namespace orvella
