#pragma once

// A folder of the system's temporary folder that holds files the studio has
// ffmpeg make and then reads back: still frames, thumbnails, reversed sound.
//
// The temporary folder is shared between users on Unix, so a file there could
// be planted or a link put in place of the folder. The folder is created
// private (0700) and used only when it is a directory of the current user
// that nobody else can write to; otherwise "<folder>-<uid>" is tried, and when
// that fails too there is no folder (the caller goes without its files).
//
// Files appear there only complete: ffmpeg writes to a fresh partial name in
// the folder, which is renamed over the final name when it succeeded. A file
// that exists under its final name is therefore whole.

#include <QString>

namespace orvella {

class PrivateTempFolder {
public:
    // `path` is the folder wanted; see inTempFolder.
    explicit PrivateTempFolder(QString path) : path_(std::move(path)) {}

    // `name` in the system's temporary folder.
    static QString inTempFolder(const QString& name);

    const QString& requestedPath() const { return path_; }

    // The folder to write to, created when missing; empty when none is safe.
    QString usable() const;

    // The file name of `key`: bytes other than letters, digits, ".", "_" and
    // "-" written as %XX, so a clip id from a project file cannot reach
    // outside the folder; then `extension` (".jpg").
    static QString fileName(const QString& key, const QString& extension);

    // A fresh name in `folder` for a file being written, ending in
    // `extension` so ffmpeg knows the format.
    static QString partialPath(const QString& folder, const QString& extension);

    // Puts the finished `partial` in place of `target` (replacing a file
    // there). The partial is gone afterwards either way; false when the
    // target could not be written.
    static bool publish(const QString& partial, const QString& target);

private:
    QString path_;
};

}  // namespace orvella
