/*
 * Builds argument lists for ffmpeg and ffplay and starts nothing itself. Each builder depends only
 * on its parameters, writes its computed times through n() and passes file paths through input().
 * The order within a list carries meaning: for ffmpeg, options before "-i" act on the source and
 * those after it on the output. Filters run in the order they are joined, so moving one changes
 * the result.
 */
#include "infrastructure/ffmpeg/ffmpeg_preview_arguments.h"

#include <algorithm>
#include <cmath>

#include "domain/common/numbers.h"
#include "infrastructure/ffmpeg/ffmpeg_file_argument.h"
#include "infrastructure/ffmpeg/filter_snippets.h"

namespace orvella {
namespace {

QString n(double value) {
    return QString::fromStdString(FilterSnippets::number(value));
}

// Output files go through here as well as sources, since ffmpeg could misread either kind of path.
QString input(const QString& path) {
    return QString::fromStdString(ffmpegFileArgument(path.toStdString()));
}

}  // namespace

QString FfmpegPreviewArguments::videoFilter(int maxDimension, double frameRate, double speed) {
    QStringList filters;
    if (!isNear(speed, 1.0)) {
        // Timestamps are shifted to begin at 0 and then divided: at speed 2 a frame from second 4
        // lands on second 2. This has to come before fps, which then picks frames from the retimed
        // stream and keeps the requested rate at any speed.
        filters << QStringLiteral("setpts=(PTS-STARTPTS)/") + n(speed);
    }
    const QString m = QString::number(maxDimension);
    // The commas inside min() are escaped because a bare comma would end the filter. The box is
    // the smaller of the limit and the source on each side, and the aspect ratio shrinks the
    // picture into it: with a limit of 640, 1920x1080 becomes 640x360, while 320x240 stays as it
    // is. The crop then takes off an odd last column or row, so 427 pixels become 426.
    filters << QStringLiteral("fps=") + n(frameRate)
            << QStringLiteral(
                   "scale=min(%1\\,iw):min(%1\\,ih):force_original_aspect_ratio="
                   "decrease:flags=bilinear")
                   .arg(m)
            << QStringLiteral("crop=trunc(iw/2)*2:trunc(ih/2)*2");
    return filters.join(u',');
}

QStringList FfmpegPreviewArguments::frameStream(const FrameStreamRequest& request) {
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                          QStringLiteral("error"), QStringLiteral("-ss"), n(request.startSeconds)};
    // This is a length of source, so 6 seconds at speed 2 give 3 seconds of images. Without it the
    // stream runs to the end of the file.
    if (request.durationSeconds) {
        arguments << QStringLiteral("-t") << n(*request.durationSeconds);
    }
    // image2pipe writes the JPEG images one after another into the pipe, with no container around
    // them.
    arguments << QStringLiteral("-i") << input(request.path) << QStringLiteral("-vf")
              << videoFilter(request.maxDimension, request.frameRate, request.speed)
              << QStringLiteral("-an") << QStringLiteral("-f") << QStringLiteral("image2pipe")
              << QStringLiteral("-vcodec") << QStringLiteral("mjpeg") << QStringLiteral("-q:v")
              << QStringLiteral("4") << QStringLiteral("pipe:1");
    return arguments;
}

// "-y" lets ffmpeg replace an existing file instead of asking. The width is capped without
// enlarging, and h=-2 derives an even height from it: 3840x2160 becomes 1600x900, and a source
// 1280 wide keeps its width.
QStringList FfmpegPreviewArguments::editorStillFrame(const QString& mediaPath, double seconds,
                                                     const QString& outputPath) {
    return {QStringLiteral("-y"),
            QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-ss"),
            n(seconds),
            QStringLiteral("-i"),
            input(mediaPath),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-vf"),
            QStringLiteral("scale=w=min(iw\\,1600):h=-2:flags=lanczos"),
            QStringLiteral("-q:v"),
            QStringLiteral("2"),
            input(outputPath)};
}

// A pipe has no file name ending to choose a format from, so the muxer and the codec are both
// named. A 1920x1080 source comes out as 1280x720.
QStringList FfmpegPreviewArguments::renderedStillFrame(const QString& path, double seconds) {
    return {QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-ss"),
            n(seconds),
            QStringLiteral("-i"),
            input(path),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-vf"),
            QStringLiteral("scale=w=min(iw\\,1280):h=-2:flags=lanczos"),
            QStringLiteral("-q:v"),
            QStringLiteral("3"),
            QStringLiteral("-f"),
            QStringLiteral("image2pipe"),
            QStringLiteral("-vcodec"),
            QStringLiteral("mjpeg"),
            QStringLiteral("pipe:1")};
}

QStringList FfmpegPreviewArguments::sound(const QString& path, double seconds) {
    return {QStringLiteral("-nodisp"),
            QStringLiteral("-autoexit"),
            QStringLiteral("-loglevel"),
            QStringLiteral("quiet"),
            QStringLiteral("-ss"),
            n(seconds),
            input(path)};
}

QStringList FfmpegPreviewArguments::previewAudio(const PreviewAudioRequest& request) {
    QStringList arguments{QStringLiteral("-nodisp"), QStringLiteral("-autoexit"),
                          QStringLiteral("-loglevel"), QStringLiteral("quiet")};
    if (request.sourceStartSeconds) {
        arguments << QStringLiteral("-ss") << n(*request.sourceStartSeconds);
    }
    if (request.lengthSeconds) {
        arguments << QStringLiteral("-t") << n(*request.lengthSeconds);
    }
    QStringList filters;
    // One speed can take several tempo filters, which are chained. They come before the delay, so
    // the silence in front keeps its length and is not sped up with the sound.
    for (const std::string& tempo : FilterSnippets::audioTempo(request.speed)) {
        filters << QString::fromStdString(tempo);
    }
    // adelay takes whole milliseconds: 0.25 seconds become "adelay=250:all=1", where all=1 delays
    // every channel. Negative delays add nothing.
    if (request.delaySeconds > 0.001) {
        filters << QStringLiteral("adelay=%1:all=1").arg(std::llround(request.delaySeconds * 1000));
    }
    // Held between 0 and 200 percent: 50 gives "volume=0.5" and 250 gives "volume=2". At 100 the
    // filter is left out.
    const int gain = std::clamp(request.volumePercent, 0, 200);
    if (gain != 100) {
        filters << QStringLiteral("volume=") + n(gain / 100.0);
    }
    // "-af" needs a value, so it is written only when there is a filter to follow it.
    if (!filters.isEmpty()) {
        arguments << QStringLiteral("-af") << filters.join(u',');
    }
    arguments << QStringLiteral("-volume") << QStringLiteral("100") << input(request.path);
    return arguments;
}

// The width is fixed, so unlike the still frames a source narrower than 640 pixels is enlarged.
// The -1 derives the height from the aspect ratio and may give an odd number.
QStringList FfmpegPreviewArguments::thumbnail(const QString& mediaPath, const QString& outputPath) {
    return {QStringLiteral("-y"),
            QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-ss"),
            QStringLiteral("0"),
            QStringLiteral("-i"),
            input(mediaPath),
            QStringLiteral("-frames:v"),
            QStringLiteral("1"),
            QStringLiteral("-vf"),
            QStringLiteral("scale=640:-1"),
            input(outputPath)};
}

// areverse holds all the sound it receives in memory before it gives any out. "-ss" and "-t"
// therefore stand before "-i", so that only the span is read and reversed. The tempo follows, and
// 6 seconds of source at speed 2 end up as 3.
QStringList FfmpegPreviewArguments::reversedAudio(const ReversedAudioRequest& request,
                                                  const QString& outputPath) {
    QStringList filters{QStringLiteral("areverse")};
    for (const std::string& tempo : FilterSnippets::audioTempo(request.speed)) {
        filters << QString::fromStdString(tempo);
    }
    return {QStringLiteral("-y"),
            QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-ss"),
            n(request.sourceStartSeconds),
            QStringLiteral("-t"),
            n(request.lengthSeconds),
            QStringLiteral("-i"),
            input(request.mediaPath),
            QStringLiteral("-af"),
            filters.join(u','),
            QStringLiteral("-ac"),
            QStringLiteral("2"),
            input(outputPath)};
}

}  // namespace orvella
