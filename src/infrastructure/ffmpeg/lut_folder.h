#pragma once

// Where the look LUTs ("<look>.cube") are read from at render time, in order:
//   1. "assets/luts" under the working directory, when that folder exists (a
//      studio started from a checkout or a portable folder);
//   2. the data folder next to the executable, "data/assets/luts" (Windows
//      installs, and the build tree's data folder);
//   3. outside Windows, the installed data folder
//      "<prefix>/share/orvella/assets/luts", found as "../share/orvella/..."
//      from the executable in "<prefix>/bin".
// When none exists, the data folder of rule 2 is named, so a render that
// needs a LUT fails with ffmpeg naming the missing file.

#include <QString>

namespace orvella {

class Environment;

class LutFolder {
public:
    // The rule above for a given working directory and executable folder
    // (empty when unknown); an absolute, cleaned path with "/" separators.
    static QString resolve(const QString& workingDirectory, const QString& applicationFolder);

    // The rule for this process: the environment's working directory and the
    // running executable's folder.
    static QString find(const Environment& environment);
};

}  // namespace orvella
