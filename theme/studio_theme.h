#pragma once

#include <optional>

#include <QColor>

class QWidget;

namespace orvella {

enum class Brightness { light, dark };

// The studio's nine palette colours: what every screen reads for its own
// drawing. Carried by each complete theme (AppTheme), so any widget can ask for
// the one in force where it sits.
struct StudioTheme {
    QColor canvas;        // page background, quiet fills
    QColor surface;       // panels, cards, the side rail
    QColor surfaceMuted;  // placeholders, thumbnail tiles, loading blocks
    QColor ink;           // main text, the logo letter
    QColor inkMuted;      // secondary text, small headings
    QColor line;          // borders and dividers
    QColor accent;        // icons, selection, the logo arc, primary actions
    QColor accentSoft;    // selected backgrounds, avatars
    QColor danger;        // error icons and error text

    static StudioTheme light();
    static StudioTheme dark();
    static StudioTheme forBrightness(Brightness brightness);

    // The palette of the theme in force at `widget`: the nearest ancestor (the
    // widget itself included) that had a theme installed on it, else the
    // application's. See AppTheme::of.
    static StudioTheme of(const QWidget* widget);

    // Each colour interpolated linearly (per channel, alpha included) at `t`;
    // t outside 0..1 extrapolates and clamps. Without `other`, this theme as is.
    StudioTheme lerp(const std::optional<StudioTheme>& other, double t) const;

    friend bool operator==(const StudioTheme&, const StudioTheme&) = default;
};

// Straight-line interpolation between two colours, clamped to valid values.
QColor lerpColor(const QColor& from, const QColor& to, double t);

// `overlay` at `opacity` laid over an opaque `base`: the colour a hover or
// press overlay produces, so style sheets can state it as a plain colour.
QColor blendOver(const QColor& base, const QColor& overlay, double opacity);

}  // namespace orvella
