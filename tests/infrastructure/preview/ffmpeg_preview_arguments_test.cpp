/*
 * Compares the command lines built for ffmpeg and ffplay with expected argument lists, without
 * starting either program. Each test hands a request to a builder of FfmpegPreviewArguments and
 * checks the order as well as the words, because ffmpeg applies an option by its position: -ss and
 * -t ahead of -i limit what is read, while options after it shape the output. Expected lists are
 * mostly written as one line and cut at the spaces; where an argument itself holds a space, the
 * list is spelled out.
 */
#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Cuts at each single space, so an expected argument can't contain one, and a doubled space would
// add an empty argument.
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
    // With -t before -i the 6 s are source seconds, which speed 2 turns into 3 s of pictures.
    // setpts comes before fps so that frames are picked from the retimed stream. The commas inside
    // min() are escaped, or the filter parser would end the scale filter there. The crop makes odd
    // sides even, 541 becoming 540.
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
    // Index 3 skips -hide_banner -loglevel error. The start 1/3 is written with three decimals,
    // and the ./ in front keeps ffmpeg from reading a name with a leading dash as an option.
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
    // A speed of 1.0009 is close enough to 1 to get no setpts, while 0.5 and 1.25 get one, placed
    // ahead of fps.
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
    // The width is capped at 1600 without enlarging a smaller source, and h=-2 derives an even
    // height that keeps the proportions. -y lets ffmpeg overwrite an existing file instead of
    // asking.
    EXPECT_EQ(FfmpegPreviewArguments::editorStillFrame("/media/a.mp4", 4.0333333, "/tmp/f/k.jpg"),
              split("-y -hide_banner -loglevel error -ss 4.033 -i /media/a.mp4 -frames:v 1 -vf "
                    "scale=w=min(iw\\,1600):h=-2:flags=lanczos -q:v 2 /tmp/f/k.jpg"));
    // A pipe has no file extension to tell the format, so the muxer and the codec are named
    // outright.
    EXPECT_EQ(FfmpegPreviewArguments::renderedStillFrame("/renders/out.mp4", 12.5),
              split("-hide_banner -loglevel error -ss 12.5 -i /renders/out.mp4 -frames:v 1 -vf "
                    "scale=w=min(iw\\,1280):h=-2:flags=lanczos -q:v 3 -f image2pipe -vcodec mjpeg "
                    "pipe:1"));
    EXPECT_EQ(FfmpegPreviewArguments::sound("/renders/out.mp4", 0),
              split("-nodisp -autoexit -loglevel quiet -ss 0 /renders/out.mp4"));
    EXPECT_EQ(FfmpegPreviewArguments::sound("-out.mp4", 2).last(), "./-out.mp4");
}

TEST(FfmpegPreviewArgumentsTest, PreviewAudioPutsTempoDelayAndGainInTheFilters) {
    struct Case {
        PreviewAudioRequest request;
        const char* arguments;
    };
    // In the second case speed 3 becomes atempo=2 times atempo=1.5, 0.8 s becomes 800 ms and 150 %
    // becomes volume=1.5. A start of 0 still writes -ss 0, whereas a start left out writes no -ss.
    // A delay of 0.0005 s or a speed of 1.0005 is too small to get a filter.
    for (const Case& c : {
             Case{{.path = "/media/a.mp4", .sourceStartSeconds = 2.5, .lengthSeconds = 1.5},
                  "-nodisp -autoexit -loglevel quiet -ss 2.5 -t 1.5 -volume 100 /media/a.mp4"},
             Case{{.path = "/media/a.mp4",
             .sourceStartSeconds = 0,
             .lengthSeconds = 4,
             .speed = 3,
             .delaySeconds = 0.8,
             .volumePercent = 150},
                  "-nodisp -autoexit -loglevel quiet -ss 0 -t 4 -af "
                  "atempo=2,atempo=1.5,adelay=800:all=1,volume=1.5 -volume 100 /media/a.mp4"},
             // Reversed sound: the whole WAV, its tempo already in it.
             Case{{.path = "/tmp/r.wav", .delaySeconds = 0.0005, .volumePercent = 0},
                  "-nodisp -autoexit -loglevel quiet -af volume=0 -volume 100 /tmp/r.wav"},
             Case{{.path = "-dash.wav", .speed = 1.0005, .delaySeconds = 0.25},
                  "-nodisp -autoexit -loglevel quiet -af adelay=250:all=1 -volume 100 ./-dash.wav"},
         }) {
        EXPECT_EQ(FfmpegPreviewArguments::previewAudio(c.request), split(c.arguments))
            << c.arguments;
    }
}

TEST(FfmpegPreviewArgumentsTest, ThumbnailAndReversedSoundWriteTheGivenFile) {
    EXPECT_EQ(
        FfmpegPreviewArguments::thumbnail("/media/a b.mov", "/tmp/t/.part-1.jpg"),
        (QStringList{"-y", "-hide_banner", "-loglevel", "error", "-ss", "0", "-i", "/media/a b.mov",
                     "-frames:v", "1", "-vf", "scale=640:-1", "/tmp/t/.part-1.jpg"}));
    // The 3 s are cut out before the input is reversed, so only the clip's own sound is turned
    // round. Speed 0.25 is split into two steps of 0.5, the lowest tempo atempo takes, and the
    // result lasts 3 / 0.25 = 12 s.
    EXPECT_EQ(FfmpegPreviewArguments::reversedAudio({.clipId = "c",
                                                     .mediaPath = "/media/a.mp4",
                                                     .sourceStartSeconds = 2,
                                                     .lengthSeconds = 3,
                                                     .speed = 0.25},
                                                    "/tmp/a/.part-2.wav"),
              split("-y -hide_banner -loglevel error -ss 2 -t 3 -i /media/a.mp4 -af "
                    "areverse,atempo=0.5,atempo=0.5 -ac 2 /tmp/a/.part-2.wav"));
}

}  // namespace
}  // namespace orvella
