#pragma once

// Starts the players of the editor's preview sound: one program (ffplay, in
// the studio) per audible clip, playing a span of a file without a window.
// Interfaces here, the program in infrastructure.

#include <memory>
#include <optional>

#include <QObject>
#include <QString>

namespace orvella {

struct PreviewAudioRequest {
    QString path;
    // The span of the file to play; the whole file when absent.
    std::optional<double> sourceStartSeconds;
    std::optional<double> lengthSeconds;
    double speed = 1;         // tempo, 0.1-100; 1 plays as recorded
    double delaySeconds = 0;  // silence before the sound
    int volumePercent = 100;  // gain, 0-200

    friend bool operator==(const PreviewAudioRequest&, const PreviewAudioRequest&) = default;
};

// One running player. Destroying it stops the program without waiting for it.
class PreviewAudioProcess : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The program ended on its own (or could not start after all). Sent once,
    // never after the handle is gone.
    void ended();
};

class PreviewAudioLauncher {
public:
    virtual ~PreviewAudioLauncher() = default;

    // Null when the program cannot be started.
    virtual std::unique_ptr<PreviewAudioProcess> start(const PreviewAudioRequest& request) = 0;
};

}  // namespace orvella
