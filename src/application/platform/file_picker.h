#pragma once

// Native file dialogs, asked of the host. What every caller relies on:
// - a reply with no paths means nothing was chosen (the user cancelled, or the
//   host answered with null or blank text): do nothing and show nothing;
// - a reply with an error means the dialog could not be shown: show the
//   error's message, or the caller's own text when the host gave none.
// Paths come back as the host sent them; callers clean them.
//
// Each callback runs exactly once, later, on the event loop, and not at all
// when `context` has been destroyed by then.

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

namespace orvella {

struct FilePickerError {
    QString code;
    std::optional<QString> message;

    QString messageOr(const QString& fallback) const { return message.value_or(fallback); }
};

struct FilePickerReply {
    QStringList paths;
    std::optional<FilePickerError> error;

    bool chosen() const { return !paths.isEmpty(); }
};

class FilePicker {
public:
    using Callback = std::function<void(FilePickerReply reply)>;

    virtual ~FilePicker() = default;

    // One existing video; at most one path.
    virtual void pickVideo(QObject* context, Callback done) = 0;
    // Several videos in the order chosen. A host that answers null (or does
    // not know the multiple dialog) is asked for one video instead.
    virtual void pickVideos(QObject* context, Callback done) = 0;
    virtual void pickAudio(QObject* context, Callback done) = 0;
    virtual void pickProject(QObject* context, Callback done) = 0;
    // Where to save a project file; at most one path. The host may return a
    // path without the project extension; callers add it.
    virtual void saveProject(QObject* context, Callback done) = 0;
};

}  // namespace orvella
