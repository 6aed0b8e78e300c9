#pragma once

#include <array>
#include <cstddef>

#include <QColor>
#include <QFont>
#include <QString>

namespace orvella {

// Font families, requested by name; the files come with the application
// (StudioFonts) and the system's fallback stands in for missing glyphs.
inline constexpr const char* kTextFontFamily = "Archivo";                 // running text
inline constexpr const char* kDisplayFontFamily = "Bricolage Grotesque";  // display text

enum class TextStyle {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};
inline constexpr std::size_t kTextStyleCount = 15;

// The name a style goes by in style sheets and object properties ("titleLarge").
const char* textStyleName(TextStyle style);

// One text style. Sizes and spacing are in device-independent pixels;
// `lineHeight` is a multiple of the font size.
struct TextStyleSpec {
    QString family;
    int pixelSize = 14;
    int weight = QFont::Normal;
    double letterSpacing = 0;
    double lineHeight = 1.0;
    QColor color;

    QFont font() const;

    friend bool operator==(const TextStyleSpec&, const TextStyleSpec&) = default;
};

// The display heading: Bricolage Grotesque, bold, line height 1.1.
TextStyleSpec headingStyle(int pixelSize, const QColor& color);

// The fifteen styles of a theme.
struct TextTheme {
    std::array<TextStyleSpec, kTextStyleCount> styles;

    const TextStyleSpec& operator[](TextStyle style) const {
        return styles[static_cast<std::size_t>(style)];
    }
    TextStyleSpec& operator[](TextStyle style) { return styles[static_cast<std::size_t>(style)]; }

    // The design system's default sizes, weights and spacing, all in the
    // running-text family and one colour.
    static TextTheme standard(const QColor& color);

    friend bool operator==(const TextTheme&, const TextTheme&) = default;
};

}  // namespace orvella
