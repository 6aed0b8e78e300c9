#pragma once

// A folder that holds files the studio has ffmpeg make and then reads back:
// still frames, thumbnails, reversed sound. The studio keeps them in its cache
// folder (StudioCache); by default they go to the system's temporary folder.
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

#include <functional>

#include <QString>

namespace orvella {

class PrivateTempFolder {
public:
    // Hears of each file published into the folder, with its path.
    using Published = std::function<void(const QString& file)>;

    // `path` is the folder wanted; see inTempFolder.
    explicit PrivateTempFolder(QString path, Published published = {})
        : path_(std::move(path)), published_(std::move(published)) {}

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
    // there) and tells the listener. The partial is gone afterwards either
    // way; false when the target could not be written.
    bool publish(const QString& partial, const QString& target) const;

private:
    QString path_;
    Published published_;
};

}  // namespace orvella
