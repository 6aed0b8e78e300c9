#pragma once

// Files the Custom Timeline editor has ffmpeg make beside the timeline: a
// thumbnail of an imported video, and the reversed sound of a clip played
// backwards (ffplay cannot play backwards). Both are kept in private folders
// of the system's temporary folder and appear there only complete.

#include <QFuture>
#include <QString>

namespace orvella {

// A span of a clip's source, reversed and brought to the clip's speed.
struct ReversedAudioRequest {
    QString clipId;
    QString mediaPath;
    double sourceStartSeconds = 0;
    double lengthSeconds = 0;
    double speed = 1;  // 0.1-100
};

class EditorMediaTools {
public:
    virtual ~EditorMediaTools() = default;

    // A JPEG of the video's first frame, 640 pixels wide, named after the
    // clip; an empty path when none could be made.
    virtual QFuture<QString> thumbnail(const QString& clipId, const QString& mediaPath) = 0;

    // A stereo WAV of the span; equal requests share one file, made once. An
    // empty path when none could be made.
    virtual QFuture<QString> reversedAudio(const ReversedAudioRequest& request) = 0;
};

}  // namespace orvella
