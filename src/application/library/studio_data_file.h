#pragma once

// Where the studio keeps its own documents (session.json,
// auto_edit_presets.json): one "Orvella" folder in the user's data folder.
//
//   Windows  APPDATA, else HOME, else the working directory, then
//            "\Orvella\" and the file name, joined with backslashes as text.
//   others   APPDATA (so one setting moves the folder everywhere), else
//            XDG_DATA_HOME, else HOME + "/.local/share", else the working
//            directory; then "Orvella/" and the file name, with the native
//            separator (a backslash there would become part of a file name).
//
// A variable that is set but empty names no folder and counts as unset; an
// XDG_DATA_HOME that is not absolute is ignored, as the XDG rules say.

#include <QString>

#include "application/system/environment.h"

namespace orvella {

enum class PathStyle { windows, posix };

constexpr PathStyle nativePathStyle() {
#ifdef Q_OS_WIN
    return PathStyle::windows;
#else
    return PathStyle::posix;
#endif
}

QString studioDataFile(const Environment& environment, const QString& fileName,
                       PathStyle style = nativePathStyle());

}  // namespace orvella
