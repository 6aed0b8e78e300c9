/*
 * Supplies the light and dark palettes and the colour arithmetic used to move between themes and
 * to flatten overlays. A palette is a plain value: of() copies it out of the theme in force at a
 * widget, and lerp() builds a new one by passing each colour through lerpColor. blendOver stands
 * apart and works on single colours.
 */
#include "theme/studio_theme.h"

#include <algorithm>

#include "theme/app_theme.h"

namespace orvella {

// Designated initialisers must follow the order in which the struct declares its fields. A colour
// added to the struct has to be added here, in dark() and in lerp().
StudioTheme StudioTheme::light() {
    return {
        .canvas = QColor(0xF7, 0xF7, 0xF2),
        .surface = QColor(0xFF, 0xFF, 0xFF),
        .surfaceMuted = QColor(0xED, 0xEE, 0xE7),
        .ink = QColor(0x1D, 0x24, 0x20),
        .inkMuted = QColor(0x60, 0x67, 0x5F),
        .line = QColor(0xD5, 0xD8, 0xCF),
        .accent = QColor(0x38, 0x63, 0x45),
        .accentSoft = QColor(0xDC, 0xE8, 0xD8),
        .danger = QColor(0xAC, 0x38, 0x2E),
    };
}

StudioTheme StudioTheme::dark() {
    return {
        .canvas = QColor(0x14, 0x17, 0x15),
        .surface = QColor(0x1B, 0x20, 0x1D),
        .surfaceMuted = QColor(0x24, 0x2B, 0x26),
        .ink = QColor(0xF1, 0xF3, 0xEC),
        .inkMuted = QColor(0xAC, 0xB6, 0xAC),
        .line = QColor(0x3B, 0x46, 0x3E),
        .accent = QColor(0xC0, 0xD8, 0xA7),
        .accentSoft = QColor(0x35, 0x47, 0x2F),
        .danger = QColor(0xFF, 0xAB, 0xA2),
    };
}

StudioTheme StudioTheme::forBrightness(Brightness brightness) {
    return brightness == Brightness::light ? light() : dark();
}

StudioTheme StudioTheme::of(const QWidget* widget) {
    return AppTheme::of(widget)->studio;
}

StudioTheme StudioTheme::lerp(const std::optional<StudioTheme>& other, double t) const {
    if (!other) {
        return *this;
    }
    return {
        .canvas = lerpColor(canvas, other->canvas, t),
        .surface = lerpColor(surface, other->surface, t),
        .surfaceMuted = lerpColor(surfaceMuted, other->surfaceMuted, t),
        .ink = lerpColor(ink, other->ink, t),
        .inkMuted = lerpColor(inkMuted, other->inkMuted, t),
        .line = lerpColor(line, other->line, t),
        .accent = lerpColor(accent, other->accent, t),
        .accentSoft = lerpColor(accentSoft, other->accentSoft, t),
        .danger = lerpColor(danger, other->danger, t),
    };
}

// Works on channels from 0 to 1. From 0.2 to 0.6, t = 0.5 gives 0.4, while t = 3 gives 1.4, which
// is clamped to 1.
QColor lerpColor(const QColor& from, const QColor& to, double t) {
    const auto channel = [t](float a, float b) {
        return std::clamp(static_cast<float>(a + (b - a) * t), 0.0f, 1.0f);
    };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

QColor blendOver(const QColor& base, const QColor& overlay, double opacity) {
    // Source-over compositing, so a transparent base gives the overlay itself.
    const double overlayAlpha = std::clamp(overlay.alphaF() * opacity, 0.0, 1.0);
    const double baseAlpha = base.alphaF();
    const double alpha = overlayAlpha + baseAlpha * (1.0 - overlayAlpha);
    // Nothing is visible here, and the division by alpha below would be a division by zero.
    if (alpha <= 0.0) {
        return QColor(0, 0, 0, 0);
    }
    const auto channel = [&](double o, double b) {
        // Dividing by the total alpha turns the weighted sum back into a plain colour. If overlay
        // and base both have alpha 0.5, the total is 0.75 and the weights are 0.5 and 0.25, so the
        // overlay counts for two thirds.
        return std::clamp((o * overlayAlpha + b * baseAlpha * (1.0 - overlayAlpha)) / alpha, 0.0,
                          1.0);
    };
    return QColor::fromRgbF(static_cast<float>(channel(overlay.redF(), base.redF())),
                            static_cast<float>(channel(overlay.greenF(), base.greenF())),
                            static_cast<float>(channel(overlay.blueF(), base.blueF())),
                            static_cast<float>(alpha));
}

}  // namespace orvella
