#pragma once

#include "theme/app_theme.h"

namespace orvella {

// The studio theme for light or dark brightness: the palette as its only
// extension, the colour roles derived from it, default text styles in
// "Archivo" coloured `ink`, and the design system's component defaults with
// the studio's own buttons and text fields.
AppTheme buildStudioTheme(Brightness brightness);

// The light theme every screen uses: the light studio theme with display
// headings in "Bricolage Grotesque" and the studio's full set of component styles.
AppTheme buildEditorTheme();

}  // namespace orvella
