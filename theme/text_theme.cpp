/*
 * Supplies the text styles themes are built from: a default set of fifteen, a separate bold
 * heading style, and the conversions of a style to its name and to a QFont. Names, enum values and
 * the array inside TextTheme are tied together by position, so they have to change together.
 */
#include "theme/text_theme.h"

namespace orvella {

// The names stand in the order of the enumerators. The result points to a string literal, so it
// stays valid and is not to be freed.
const char* textStyleName(TextStyle style) {
    static constexpr std::array<const char*, kTextStyleCount> names = {
        "displayLarge",  "displayMedium", "displaySmall", "headlineLarge", "headlineMedium",
        "headlineSmall", "titleLarge",    "titleMedium",  "titleSmall",    "bodyLarge",
        "bodyMedium",    "bodySmall",     "labelLarge",   "labelMedium",   "labelSmall",
    };
    return names[static_cast<std::size_t>(style)];
}

// Line height is not part of the result, as QFont has no such property; code that lays out text
// has to apply it separately.
QFont TextStyleSpec::font() const {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

TextStyleSpec headingStyle(int pixelSize, const QColor& color) {
    return {.family = kDisplayFontFamily,
            .pixelSize = pixelSize,
            .weight = QFont::Bold,
            .letterSpacing = 0,
            .lineHeight = 1.1,
            .color = color};
}

TextTheme TextTheme::standard(const QColor& color) {
    // Takes the line height in pixels and stores it as a multiple of the size: 64 over 57 gives
    // about 1.12. The cast matters, since integer division would give 1.
    const auto style = [&color](int size, int lineHeight, int weight, double spacing) {
        return TextStyleSpec{.family = kTextFontFamily,
                             .pixelSize = size,
                             .weight = weight,
                             .letterSpacing = spacing,
                             .lineHeight = static_cast<double>(lineHeight) / size,
                             .color = color};
    };
    constexpr int regular = QFont::Normal;
    constexpr int medium = QFont::Medium;
    TextTheme theme;
    theme[TextStyle::displayLarge] = style(57, 64, regular, -0.25);
    theme[TextStyle::displayMedium] = style(45, 52, regular, 0);
    theme[TextStyle::displaySmall] = style(36, 44, regular, 0);
    theme[TextStyle::headlineLarge] = style(32, 40, regular, 0);
    theme[TextStyle::headlineMedium] = style(28, 36, regular, 0);
    theme[TextStyle::headlineSmall] = style(24, 32, regular, 0);
    theme[TextStyle::titleLarge] = style(22, 28, regular, 0);
    theme[TextStyle::titleMedium] = style(16, 24, medium, 0.15);
    theme[TextStyle::titleSmall] = style(14, 20, medium, 0.1);
    theme[TextStyle::bodyLarge] = style(16, 24, regular, 0.5);
    theme[TextStyle::bodyMedium] = style(14, 20, regular, 0.25);
    theme[TextStyle::bodySmall] = style(12, 16, regular, 0.4);
    theme[TextStyle::labelLarge] = style(14, 20, medium, 0.1);
    theme[TextStyle::labelMedium] = style(12, 16, medium, 0.5);
    theme[TextStyle::labelSmall] = style(11, 16, medium, 0.5);
    return theme;
}

}  // namespace orvella
