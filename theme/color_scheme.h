/*
 * Spreads the studio palette over the design system's colour roles and holds the result as a plain
 * value. The palette has fewer colours than there are roles, so several roles share one.
 */
#pragma once

#include <QColor>

#include "theme/studio_theme.h"

namespace orvella {

// The design system's colour roles, all taken from the studio palette. Component
// styles that the palette does not name directly fall back to these roles.
struct ColorScheme {
    Brightness brightness = Brightness::light;
    // A QColor made without a value is invalid, so a scheme is usable only after its roles are
    // filled.
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor outline;
    QColor outlineVariant;

    // The brightness is only stored; it changes no colour, so a dark scheme needs a dark palette.
    // Surface containers go in three steps: canvas for the two lowest, surface in the middle,
    // surfaceMuted for the two highest. The initialisers must keep the order of the fields, and a
    // role left out would stay invalid.
    static ColorScheme fromStudioTheme(const StudioTheme& palette, Brightness brightness) {
        return {
            .brightness = brightness,
            .primary = palette.accent,
            .onPrimary = palette.surface,
            .primaryContainer = palette.accentSoft,
            .onPrimaryContainer = palette.ink,
            .secondary = palette.accent,
            .onSecondary = palette.surface,
            .secondaryContainer = palette.accentSoft,
            .onSecondaryContainer = palette.ink,
            .error = palette.danger,
            .onError = palette.surface,
            .surface = palette.surface,
            .onSurface = palette.ink,
            .onSurfaceVariant = palette.inkMuted,
            .surfaceContainerLowest = palette.canvas,
            .surfaceContainerLow = palette.canvas,
            .surfaceContainer = palette.surface,
            .surfaceContainerHigh = palette.surfaceMuted,
            .surfaceContainerHighest = palette.surfaceMuted,
            .outline = palette.line,
            .outlineVariant = palette.line,
        };
    }

    // Compares every field, including ones added later. AppTheme's own defaulted comparison relies
    // on it.
    friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

}  // namespace orvella
