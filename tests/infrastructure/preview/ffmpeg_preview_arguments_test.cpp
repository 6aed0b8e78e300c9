#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace orvella {
namespace {

QStringList split(const char* text) {
    return QString::fromUtf8(text).split(u' ');
}

TEST(FfmpegPreviewArgumentsTest, AStreamLimitsTheSourceBeforeTheInput) {
    const QStringList arguments = FfmpegPreviewArguments::frameStream({.path = "/media/clip.mp4",
                                                                       .startSeconds = 4,
                                                                       .durationSeconds = 6,
                                                                       .frameRate = 30,
                                                                       .maxDimension = 960,
                                                                       .speed = 2});
    EXPECT_EQ(
        arguments,
        split("-hide_banner -loglevel error -ss 4 -t 6 -i /media/clip.mp4 -vf "
              "setpts=(PTS-STARTPTS)/2,fps=30,scale=min(960\\,iw):min(960\\,ih):force_"
              "original_aspect_ratio=decrease:flags=bilinear,crop=trunc(iw/2)*2:trunc(ih/2)*2 "
              "-an -f image2pipe -vcodec mjpeg -q:v 4 pipe:1"));
}

TEST(FfmpegPreviewArgumentsTest, AStreamWithoutLengthRunsToTheEnd) {
    const QStringList arguments = FfmpegPreviewArguments::frameStream({.path = "-odd name.mp4",
                                                                       .startSeconds = 1.0 / 3,
                                                                       .frameRate = 29.97,
                                                                       .maxDimension = 1280});
    EXPECT_FALSE(arguments.contains("-t"));
    EXPECT_EQ(arguments.mid(3, 4), (QStringList{"-ss", "0.333", "-i", "./-odd name.mp4"}));
}

TEST(FfmpegPreviewArgumentsTest, VideoFilterSkipsANegligibleSpeedChange) {
    struct Case {
        int maxDimension;
        double frameRate;
        double speed;
        const char* filter;
    };
    const char* scale960 =
        "scale=min(960\\,iw):min(960\\,ih):force_original_aspect_ratio=decrease:flags=bilinear,"
        "crop=trunc(iw/2)*2:trunc(ih/2)*2";
    for (const Case& c : {
             Case{960, 30, 1, "fps=30,"},
             Case{960, 30, 1.0009, "fps=30,"},
             Case{960, 12, 0.5, "setpts=(PTS-STARTPTS)/0.5,fps=12,"},
             Case{960, 23.976, 1.25, "setpts=(PTS-STARTPTS)/1.25,fps=23.976,"},
         }) {
        EXPECT_EQ(FfmpegPreviewArguments::videoFilter(c.maxDimension, c.frameRate, c.speed),
                  QString::fromUtf8(c.filter) + scale960)
            << c.speed;
    }
    EXPECT_TRUE(FfmpegPreviewArguments::videoFilter(1280, 30, 1).contains("min(1280\\,iw)"));
}

TEST(FfmpegPreviewArgumentsTest, StillFramesAndSound) {
    EXPECT_EQ(FfmpegPreviewArguments::editorStillFrame("/media/a.mp4", 4.0333333, "/tmp/f/k.jpg"),
              split("-y -hide_banner -loglevel error -ss 4.033 -i /media/a.mp4 -frames:v 1 -vf "
                    "scale=w=min(iw\\,1600):h=-2:flags=lanczos -q:v 2 /tmp/f/k.jpg"));
    EXPECT_EQ(FfmpegPreviewArguments::renderedStillFrame("/renders/out.mp4", 12.5),
              split("-hide_banner -loglevel error -ss 12.5 -i /renders/out.mp4 -frames:v 1 -vf "
                    "scale=w=min(iw\\,1280):h=-2:flags=lanczos -q:v 3 -f image2pipe -vcodec mjpeg "
                    "pipe:1"));
    EXPECT_EQ(FfmpegPreviewArguments::sound("/renders/out.mp4", 0),
              split("-nodisp -autoexit -loglevel quiet -ss 0 /renders/out.mp4"));
    EXPECT_EQ(FfmpegPreviewArguments::sound("-out.mp4", 2).last(), "./-out.mp4");
}

}  // namespace
}  // namespace orvella
