#pragma once

// Where the studio keeps the files it can make again (still frames,
// thumbnails, preview sound, analyses): one folder of the user's, apart from
// the data folder that holds the library.
//
//   Windows  LOCALAPPDATA + "\Orvella\Cache"
//   others   LOCALAPPDATA + "/Orvella/Cache" (so one setting moves it
//            everywhere, as APPDATA does for the data folder), else
//            XDG_CACHE_HOME + "/orvella", else HOME + "/.cache/orvella"
//
// A variable that is set but empty counts as unset, and an XDG_CACHE_HOME that
// is not absolute is ignored. With none of them, or when the folder would lie
// inside the data folder or hold it (a data folder is never trimmed), the
// folder is "orvella-cache" in the system's temporary folder.

#include <QString>

#include "application/library/studio_data_file.h"
#include "application/system/environment.h"

namespace orvella {

QString studioCacheFolder(const Environment& environment, PathStyle style = nativePathStyle());

// The folder that holds the studio's data files (studioDataFile's folder).
QString studioDataFolder(const Environment& environment, PathStyle style = nativePathStyle());

// Whether `inner` is `outer` or lies inside it, by the text of the paths
// (case-insensitive for Windows paths).
bool pathWithin(const QString& inner, const QString& outer, PathStyle style = nativePathStyle());

}  // namespace orvella
