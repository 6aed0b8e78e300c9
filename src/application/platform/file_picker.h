#pragma once

// Native file dialogs, asked of the host. What every caller relies on:
// - a reply with no paths means nothing was chosen (the user cancelled, or the
//   host answered with null or blank text): do nothing and show nothing;
// - a reply with an error means the dialog could not be shown: show the
//   error's message, or the caller's own text when the host gave none.
// Paths come back as the host sent them; callers clean them.
//
// Each call answers through a QFuture; callers wait with whenFinished
// (application/async/when_finished.h), which drops the answer for a screen
// that has closed meanwhile.

#include <optional>

#include <QFuture>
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
    virtual ~FilePicker() = default;

    // One existing video; at most one path.
    virtual QFuture<FilePickerReply> pickVideo() = 0;
    // Several videos in the order chosen. A host that answers null (or does
    // not know the multiple dialog) is asked for one video instead.
    virtual QFuture<FilePickerReply> pickVideos() = 0;
    virtual QFuture<FilePickerReply> pickAudio() = 0;
    virtual QFuture<FilePickerReply> pickProject() = 0;
    // Where to save a project file; at most one path. The host may return a
    // path without the project extension; callers add it.
    virtual QFuture<FilePickerReply> saveProject() = 0;
};

}  // namespace orvella
