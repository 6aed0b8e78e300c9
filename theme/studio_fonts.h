#pragma once

#include <QStringList>

#include "domain/common/result.h"

namespace orvella {

// The bundled font files: Archivo for running text, Bricolage Grotesque for
// display text (static weights, OFL licence beside them in the resource).
class StudioFonts {
public:
    // Resource paths of the files, in load order.
    static QStringList files();

    // Registers every file with Qt's font database once per process. A file
    // that cannot be read or is not a font fails the load with a sentence
    // naming it; the others stay registered and the system's fallback fonts
    // stand in for what is missing, so the studio still starts.
    static Status load();
};

}  // namespace orvella
