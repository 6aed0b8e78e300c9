#pragma once

// The ffmpeg and ffplay command lines of the previews: MJPEG frame streams,
// the editor's cached still frames, the rendered clip player's still frames
// and its sound. Numbers are written in the FFmpeg number form
// (FilterSnippets::number); a media path ffmpeg would misread as an option or
// a protocol gets "./" in front.
//
// A stream's source length goes before "-i", where "-t" limits how much of
// the input is read: after "-i" it would limit the output, and a clip at
// speed 2 would play twice its trimmed length of source, past its out-point.

#include <QString>
#include <QStringList>

#include "application/editing/editor_media_tools.h"
#include "application/preview/frame_stream_request.h"
#include "application/preview/preview_audio_launcher.h"

namespace orvella {

class FfmpegPreviewArguments {
public:
    // setpts for the speed (when it differs from 1 by more than 0.001), fps,
    // a bilinear scale that fits `maxDimension` and never enlarges, and a crop
    // to even width and height.
    static QString videoFilter(int maxDimension, double frameRate, double speed);

    // MJPEG images, quality 4, on standard output.
    static QStringList frameStream(const FrameStreamRequest& request);

    // One frame at `seconds` into `outputPath` (overwritten): at most 1600
    // pixels wide, even height, lanczos, quality 2.
    static QStringList editorStillFrame(const QString& mediaPath, double seconds,
                                        const QString& outputPath);

    // One frame at `seconds` as a JPEG on standard output: at most 1280
    // pixels wide, even height, lanczos, quality 3.
    static QStringList renderedStillFrame(const QString& path, double seconds);

    // ffplay without a window, quiet, ending with the file, from `seconds`.
    static QStringList sound(const QString& path, double seconds);

    // The editor's ffplay for one clip: the span ("-ss", "-t"), then the
    // audio filters tempo, delay ("adelay=<ms>:all=1" above 1 ms) and gain
    // ("volume=", when not 100 %), then "-volume" "100" and the file. The
    // gain is a filter because ffplay's own "-volume" stops at 100.
    static QStringList previewAudio(const PreviewAudioRequest& request);

    // The editor's thumbnail: the first frame, 640 pixels wide, into
    // `outputPath` (overwritten).
    static QStringList thumbnail(const QString& mediaPath, const QString& outputPath);

    // The span of `request` reversed and at its speed, as stereo into
    // `outputPath` (overwritten; the name's ending gives the format).
    static QStringList reversedAudio(const ReversedAudioRequest& request,
                                     const QString& outputPath);
};

}  // namespace orvella
