/*
 * Lists the bundled font files and registers them with Qt on the first load, keeping the outcome
 * for later callers.
 */
#include "theme/studio_fonts.h"

#include <QFileInfo>
#include <QFontDatabase>

#include "theme/studio_assets.h"

namespace orvella {

QStringList StudioFonts::files() {
    return {
        ":/fonts/Archivo_400Regular.ttf",
        ":/fonts/Archivo_500Medium.ttf",
        ":/fonts/Archivo_600SemiBold.ttf",
        ":/fonts/Archivo_700Bold.ttf",
        ":/fonts/Archivo_800ExtraBold.ttf",
        ":/fonts/BricolageGrotesque_700Bold.ttf",
        ":/fonts/BricolageGrotesque_800ExtraBold.ttf",
    };
}

Status StudioFonts::load() {
    static const Status status = [] {
        // The paths point into the compiled-in resource, which must be registered before a font is
        // read.
        registerStudioAssets();
        Status result;
        for (const QString& file : files()) {
            // Qt returns -1 for a font it cannot add. Only the first failure is kept, and the loop
            // goes on to the remaining files.
            if (QFontDatabase::addApplicationFont(file) < 0 && result.ok()) {
                result =
                    Status::failure("The font file " + QFileInfo(file).fileName().toStdString() +
                                    " could not be loaded; a system font is used instead.");
            }
        }
        return result;
    }();
    return status;
}

}  // namespace orvella
