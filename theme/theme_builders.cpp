/*
 * Builds complete AppTheme values in two steps: choose a palette, then derive colours, text styles
 * and component styles from it. buildStudioTheme does this for either brightness. buildEditorTheme
 * starts from its light result and replaces the headings and the component styles, leaving the
 * palette, the colour scheme and the smaller text styles as they were. Sizes are in pixels and may
 * be fractional for borders; the style sheet rounds those.
 */
#include "theme/theme_builders.h"

namespace orvella {
namespace {

// Replaces the alpha the colour had, so the result has exactly the given opacity whatever came in.
QColor withAlpha(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// The inverse surface the design system uses for tooltips and toasts.
struct Inverse {
    QColor surface;
    QColor onSurface;
    QColor primary;
};

// Ink and surface trade places, which gives a dark box with light text in a light theme. The soft
// accent serves as the action colour on it.
Inverse inverseOf(const StudioTheme& p) {
    return {p.ink, p.surface, p.accentSoft};
}

// Members an initialiser leaves out keep the defaults of their struct; the outlined button, for
// example, names no background. The text theme must be filled in already, because the app bar and
// dialog titles are copied from it.
ComponentStyles defaultComponents(const StudioTheme& p, const ColorScheme& s,
                                  const TextTheme& text) {
    const Inverse inverse = inverseOf(p);
    // One pair of faded colours serves all disabled buttons here: 0.12 for fills and outlines,
    // 0.38 for text.
    const QColor disabledFill = withAlpha(s.onSurface, 0.12);
    const QColor disabledText = withAlpha(s.onSurface, 0.38);

    ComponentStyles c;
    // A transparent bottom border means no line at all: the style sheet then writes none and gives
    // the full 56 to the bar's content.
    c.appBar = {.background = p.canvas,
                .foreground = p.ink,
                .bottomBorder = Qt::transparent,
                .height = 56,
                .title = text[TextStyle::titleLarge]};
    c.card = {.background = s.surfaceContainerLow, .border = Qt::transparent, .radius = 12};
    c.filledButton = {.background = s.primary,
                      .foreground = s.onPrimary,
                      .overlay = s.onPrimary,
                      .minWidth = 40,
                      .minHeight = 44,
                      .paddingHorizontal = 20,
                      .paddingVertical = 14,
                      .radius = 6,
                      .disabledBackground = disabledFill,
                      .disabledForeground = disabledText};
    // Vertical padding differs from the filled button's, but minHeight is the same 44. The style
    // sheet takes padding and border off that height, so both kinds line up in a row.
    c.outlinedButton = {.foreground = p.ink,
                        .border = p.line,
                        .borderWidth = 1,
                        .overlay = s.primary,
                        .minWidth = 40,
                        .minHeight = 44,
                        .paddingHorizontal = 20,
                        .paddingVertical = 12,
                        .radius = 6,
                        .disabledForeground = disabledText,
                        .disabledBorder = disabledFill};
    // A radius of 20 is half the minimum height of 40, which gives the button fully round ends.
    c.textButton = {.foreground = s.primary,
                    .overlay = s.primary,
                    .minHeight = 40,
                    .paddingHorizontal = 12,
                    .paddingVertical = 8,
                    .radius = 20,
                    .disabledForeground = disabledText};
    // At 40 by 40 a radius of 20 makes a circle. Padding of 8 on both sides leaves 24 for the
    // icon, less any border.
    c.iconButton = {.foreground = s.onSurfaceVariant,
                    .overlay = s.onSurfaceVariant,
                    .minWidth = 40,
                    .minHeight = 40,
                    .paddingHorizontal = 8,
                    .paddingVertical = 8,
                    .radius = 20,
                    .disabledForeground = disabledText};
    // Starts as a copy to share size, padding and radius, so it has to come after iconButton is
    // complete. Later changes to iconButton do not reach it.
    c.tonalIconButton = c.iconButton;
    c.tonalIconButton.background = s.secondaryContainer;
    c.tonalIconButton.foreground = s.primary;
    c.tonalIconButton.overlay = s.primary;
    c.tonalIconButton.disabledBackground = disabledFill;
    // Focus thickens the border from 1 to 2. The style sheet takes the extra pixel out of the
    // padding, so these values describe the resting field.
    c.field = {.fill = p.surface,
               .text = p.ink,
               .label = s.onSurfaceVariant,
               .border = p.line,
               .focusBorder = p.accent,
               .errorBorder = s.error,
               .borderWidth = 1,
               .focusBorderWidth = 2,
               .paddingHorizontal = 14,
               .paddingVertical = 16,
               .radius = 6};
    c.chip = {.background = Qt::transparent,
              .selectedBackground = s.secondaryContainer,
              .border = s.outlineVariant,
              .label = s.onSurfaceVariant,
              .icon = s.primary,
              .radius = 8};
    c.segmentedButton = {.background = Qt::transparent,
                         .selectedBackground = s.secondaryContainer,
                         .foreground = s.onSurface,
                         .selectedForeground = s.onSecondaryContainer,
                         .border = s.outline,
                         .radius = 20};
    c.switchStyle = {.thumbOn = s.onPrimary,
                     .thumbOff = s.outline,
                     .trackOn = s.primary,
                     .trackOff = s.surfaceContainerHighest,
                     .outlineOn = s.primary,
                     .outlineOff = s.outline};
    c.checkbox = {
        .fill = s.primary, .check = s.onPrimary, .border = s.onSurfaceVariant, .borderWidth = 2};
    c.progress = {.indicator = s.primary, .track = s.surfaceContainerHighest};
    // The press ring has to be translucent, since it is drawn around the thumb over whatever lies
    // behind the slider.
    c.slider = {.activeTrack = s.primary,
                .inactiveTrack = s.secondaryContainer,
                .thumb = s.primary,
                .pressOverlay = withAlpha(s.primary, 0.1)};
    c.scrollbar = {.thumb = withAlpha(s.onSurface, 0.3), .track = Qt::transparent, .radius = 4};
    c.tooltip = {.background = inverse.surface,
                 .border = Qt::transparent,
                 .text = inverse.onSurface,
                 .radius = 4,
                 .fontSize = 12};
    c.menu = {.background = s.surfaceContainer, .border = s.outlineVariant, .radius = 4};
    c.dialog = {
        .surface = {.background = s.surfaceContainerHigh, .border = Qt::transparent, .radius = 28},
        .title = text[TextStyle::headlineSmall]};
    // Uses the inverse colours like the tooltip, so the action needs the inverse accent too; the
    // normal primary is meant for the ordinary surface.
    c.toast = {.surface = {.background = inverse.surface, .border = Qt::transparent, .radius = 4},
               .text = inverse.onSurface,
               .action = inverse.primary,
               .floating = false};
    return c;
}

}  // namespace

// The order of the assignments matters: the colour scheme reads the palette, the text styles take
// its ink, and the components read all three. Moving a step up would feed it default values.
AppTheme buildStudioTheme(Brightness brightness) {
    AppTheme theme;
    theme.brightness = brightness;
    theme.studio = StudioTheme::forBrightness(brightness);
    theme.colors = ColorScheme::fromStudioTheme(theme.studio, brightness);
    theme.pageBackground = theme.studio.canvas;
    theme.divider = theme.studio.line;
    theme.fontFamily = kTextFontFamily;
    theme.text = TextTheme::standard(theme.studio.ink);
    theme.components = defaultComponents(theme.studio, theme.colors, theme.text);
    return theme;
}

// Components are assigned as whole structs below. A member left out of an initialiser falls back
// to its struct's default, not to the value buildStudioTheme gave it, so anything to be kept from
// there has to be repeated.
AppTheme buildEditorTheme() {
    AppTheme theme = buildStudioTheme(Brightness::light);
    // A reference into the theme being changed. This works because theme.studio itself is not
    // modified below.
    const StudioTheme& p = theme.studio;
    // The one colour of the editor's components the palette does not name: the
    // stronger outline of outlined buttons, tooltips, check boxes and scroll bars.
    const QColor strongOutline(0x89, 0x94, 0x86);
    const QColor white(0xFF, 0xFF, 0xFF);

    theme.pageBackground = p.canvas;
    theme.divider = p.line;
    // The heading style replaces the display and headline styles and the large title.
    const std::pair<TextStyle, int> headings[] = {
        {TextStyle::displayLarge, 56},   {TextStyle::displayMedium, 44},
        {TextStyle::displaySmall, 36},   {TextStyle::headlineLarge, 30},
        {TextStyle::headlineMedium, 26}, {TextStyle::headlineSmall, 22},
        {TextStyle::titleLarge, 19},
    };
    // Each of these seven styles is replaced whole, so family, weight, letter spacing and line
    // height change along with the size. titleMedium, titleSmall and the body and label styles
    // keep the standard values.
    for (const auto& [style, size] : headings) {
        theme.text[style] = headingStyle(size, p.ink);
    }

    // The app bar and dialog titles were copied from the text theme before the headings changed,
    // so they still hold the old fonts at this point. Both are set anew below, with sizes of their
    // own: 18 and 20.
    ComponentStyles& c = theme.components;
    const QColor disabledFill = withAlpha(p.ink, 0.12);
    const QColor disabledText = withAlpha(p.ink, 0.38);
    // The visible bottom line counts as part of the 64: the style sheet sets 63 for the content
    // and adds 1 for the line.
    c.appBar = {.background = p.canvas,
                .foreground = p.ink,
                .bottomBorder = p.line,
                .height = 64,
                .title = headingStyle(18, p.ink)};
    c.card = {.background = white, .border = p.line, .radius = 8};
    // In the style sheet a focus border of 1.4 rounds to 1, the same as at rest, so plain line
    // edits show focus by colour only and their padding does not shift. Widgets that paint
    // themselves can use the exact width.
    c.field = {.fill = p.surfaceMuted,
               .text = p.ink,
               .label = p.inkMuted,
               .border = p.line,
               .focusBorder = p.accent,
               .errorBorder = p.danger,
               .borderWidth = 1,
               .focusBorderWidth = 1.4,
               .paddingHorizontal = 14,
               .paddingVertical = 15,
               .radius = 6,
               .floatingLabel = true};
    // Letter spacing cannot be written into a style sheet, so 0.2 takes effect only where code
    // applies it to the button's font.
    c.filledButton = {.background = p.accent,
                      .foreground = white,
                      .overlay = white,
                      .overlayOpacity = 0.08,
                      .minWidth = 64,
                      .minHeight = 44,
                      .paddingHorizontal = 16,
                      .paddingVertical = 12,
                      .radius = 6,
                      .fontWeight = QFont::Bold,
                      .letterSpacing = 0.2,
                      .disabledBackground = disabledFill,
                      .disabledForeground = disabledText};
    // With the border counted in, the content height is 42 - 22 - 2 = 18 and the minimum content
    // width is 64 - 30 - 2 = 32. A change to border or padding shifts these, not the outer
    // minimum.
    c.outlinedButton = {.foreground = p.ink,
                        .border = strongOutline,
                        .borderWidth = 1,
                        .overlay = p.accent,
                        .overlayOpacity = 0.08,
                        .minWidth = 64,
                        .minHeight = 42,
                        .paddingHorizontal = 15,
                        .paddingVertical = 11,
                        .radius = 6,
                        .fontWeight = QFont::DemiBold,
                        .letterSpacing = 0,
                        .disabledForeground = disabledText,
                        .disabledBorder = disabledFill};
    c.textButton = {.foreground = p.inkMuted,
                    .overlay = p.accent,
                    .overlayOpacity = 0.08,
                    .minHeight = 40,
                    .paddingHorizontal = 12,
                    .paddingVertical = 10,
                    .radius = 6,
                    .disabledForeground = disabledText};
    // The icon is muted but the overlay is the accent, so a hover tint brings in colour that the
    // resting button does not have.
    c.iconButton = {.foreground = p.inkMuted,
                    .overlay = p.accent,
                    .overlayOpacity = 0.08,
                    .minWidth = 40,
                    .minHeight = 40,
                    .paddingHorizontal = 8,
                    .paddingVertical = 8,
                    .radius = 6,
                    .disabledForeground = disabledText};
    // The copy already has the accent as its overlay and 0.08 as its strength, so only the two
    // resting colours and the disabled fill need to change.
    c.tonalIconButton = c.iconButton;
    c.tonalIconButton.background = p.accentSoft;
    c.tonalIconButton.foreground = p.accent;
    c.tonalIconButton.disabledBackground = disabledFill;
    // The height of 40 includes the border lines above and below, which the style sheet subtracts
    // to get a content height of 38.
    c.segmentedButton = {.background = p.surfaceMuted,
                         .selectedBackground = p.accentSoft,
                         .foreground = p.inkMuted,
                         .selectedForeground = p.ink,
                         .border = p.line,
                         .radius = 6,
                         .height = 40,
                         .fontWeight = QFont::DemiBold};
    c.chip = {.background = p.surfaceMuted,
              .selectedBackground = p.accentSoft,
              .border = p.line,
              .label = p.ink,
              .icon = p.inkMuted,
              .radius = 6,
              .iconSize = 18,
              .labelWeight = QFont::Normal};
    c.menu = {.background = white, .border = p.line, .radius = 10};
    c.dialog = {.surface = {.background = white, .border = p.line, .radius = 8},
                .title = headingStyle(20, p.ink)};
    // Does not use the inverse colours: this toast is a white card with a visible border, so its
    // text and action take the ordinary ink and accent.
    c.toast = {.surface = {.background = white, .border = p.line, .radius = 10},
               .text = p.ink,
               .action = p.accent,
               .floating = true};
    // A white tooltip can appear over white cards and menus, where its outline is what sets it
    // apart.
    c.tooltip = {
        .background = white, .border = strongOutline, .text = p.ink, .radius = 6, .fontSize = 12};
    c.switchStyle = {.thumbOn = white,
                     .thumbOff = p.inkMuted,
                     .trackOn = p.accent,
                     .trackOff = p.surfaceMuted,
                     .outlineOn = p.accent,
                     .outlineOff = strongOutline};
    c.checkbox = {.fill = p.accent, .check = white, .border = strongOutline, .borderWidth = 1.4};
    c.progress = {.indicator = p.accent, .track = p.surfaceMuted};
    // The ring is built from the accent's channels with an alpha of 0x22, 34 of 255 or about 0.13.
    // It is set directly and does not depend on the accent's own alpha.
    c.slider = {.activeTrack = p.accent,
                .inactiveTrack = p.line,
                .thumb = p.accent,
                .pressOverlay = QColor(p.accent.red(), p.accent.green(), p.accent.blue(), 0x22)};
    // The style sheet insets the thumb by 2 on both sides, so a thickness of 12 leaves 8, and a
    // radius of 4 rounds its ends completely. Thickness and radius should change together.
    c.scrollbar = {.thumb = strongOutline, .track = p.surfaceMuted, .radius = 4, .thickness = 12};
    return theme;
}

}  // namespace orvella
