#pragma once

// Where ffmpeg, ffprobe and ffplay are started from.
//
// For a tool file name f ("ffprobe.exe" on Windows, "ffprobe" elsewhere), in
// this order:
//   1. the folder in FFMPEG_LOCATION (trimmed) joined with f, when that file exists;
//   2. <application folder>/f, then <application folder>/ffmpeg/f;
//   3. the bare base name, so the system's search path decides.
// Only files count: on Linux the application folder's "ffmpeg" subfolder has
// the same name as the tool. Every call looks afresh; nothing is remembered, so
// tools installed while the studio runs are found.

#include <QString>

namespace orvella {

class Environment;

class FfmpegExecutables {
public:
    // `environment` must outlive every copy.
    explicit FfmpegExecutables(const Environment& environment) : environment_(&environment) {}

    QString ffmpeg() const { return resolveNow(QStringLiteral("ffmpeg")); }
    QString ffprobe() const { return resolveNow(QStringLiteral("ffprobe")); }
    QString ffplay() const { return resolveNow(QStringLiteral("ffplay")); }

    // The file name a tool has on this system: "ffmpeg.exe" or "ffmpeg".
    static QString fileName(const QString& baseName);

    // The rule above, for a given FFMPEG_LOCATION value and application folder
    // (empty when it cannot be determined). Paths come back in native form.
    static QString resolve(const QString& baseName, const QString& toolFolderSetting,
                           const QString& applicationFolder);

private:
    QString resolveNow(const QString& baseName) const;

    const Environment* environment_;
};

}  // namespace orvella
