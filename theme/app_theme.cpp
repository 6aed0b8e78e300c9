/*
 * Turns an AppTheme into the palette, font and style sheet that Qt draws with, and lets widgets
 * find the theme again. installTheme stores the shared pointer as a property and then applies the
 * derived values; AppTheme::of reads that property back. The property goes first because the later
 * setters send change events, and a handler may already ask for the theme.
 */
#include "theme/app_theme.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "theme/studio_style.h"
#include "theme/style_sheet_builder.h"
#include "theme/theme_builders.h"

// Lets the pointer travel in a QVariant. The macro belongs outside any namespace and before the
// first fromValue or value call.
Q_DECLARE_METATYPE(std::shared_ptr<const orvella::AppTheme>)

namespace orvella {
namespace {

constexpr const char* kThemeProperty = "orvellaTheme";

// Null means that this object has no theme of its own, and the caller looks further.
std::shared_ptr<const AppTheme> themeOn(const QObject& object) {
    const QVariant value = object.property(kThemeProperty);
    if (!value.isValid()) {
        return nullptr;
    }
    return value.value<std::shared_ptr<const AppTheme>>();
}

QColor withAlpha(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

}  // namespace

QPalette AppTheme::palette() const {
    const ColorScheme& s = colors;
    QPalette palette;
    // QPalette::All includes the Disabled group, so the disabled colours further down must be set
    // after these or they would be overwritten.
    const auto setAll = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::All, role, color);
    };
    setAll(QPalette::Window, pageBackground);
    setAll(QPalette::WindowText, s.onSurface);
    setAll(QPalette::Base, s.surface);
    setAll(QPalette::AlternateBase, s.surfaceContainerHigh);
    setAll(QPalette::Text, s.onSurface);
    setAll(QPalette::PlaceholderText, components.field.label);
    setAll(QPalette::Button, s.surface);
    setAll(QPalette::ButtonText, s.onSurface);
    setAll(QPalette::BrightText, s.onError);
    setAll(QPalette::Highlight, s.primary);
    setAll(QPalette::HighlightedText, s.onPrimary);
    setAll(QPalette::Link, s.primary);
    setAll(QPalette::LinkVisited, s.primary);
    setAll(QPalette::ToolTipBase, components.tooltip.background);
    setAll(QPalette::ToolTipText, components.tooltip.text);
    setAll(QPalette::Light, s.surface);
    setAll(QPalette::Midlight, s.surfaceContainerHigh);
    setAll(QPalette::Mid, components.checkbox.border);
    setAll(QPalette::Dark, s.onSurfaceVariant);
    setAll(QPalette::Shadow, withAlpha(s.onSurface, 0.25));

    // Disabled text is the normal text colour at 0.38 opacity, about 97 of 255. The highlight
    // behind it uses the same colour at 0.12, so a disabled selection loses the accent.
    const QColor disabledText = withAlpha(s.onSurface, 0.38);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::PlaceholderText, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, withAlpha(s.onSurface, 0.12));
    return palette;
}

QString AppTheme::styleSheet() const {
    return StyleSheetBuilder(*this).build();
}

QFont AppTheme::defaultFont() const {
    QFont font(fontFamily);
    font.setPixelSize(14);
    return font;
}

// A null widget skips the loop and gets the application's theme.
std::shared_ptr<const AppTheme> AppTheme::of(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto theme = themeOn(*w)) {
            return theme;
        }
    }
    if (qApp != nullptr) {
        if (auto theme = themeOn(*qApp)) {
            return theme;
        }
    }
    // Built on the first failed lookup and kept for the life of the program, so the warning
    // appears once. Both searches come before it, so a theme installed later still wins.
    static const auto fallback = [] {
        qWarning("AppTheme::of: no theme is installed; using the editor theme");
        return std::make_shared<const AppTheme>(buildEditorTheme());
    }();
    return fallback;
}

// The theme must not be null, as it is dereferenced below.
void installTheme(QApplication& application, std::shared_ptr<const AppTheme> theme) {
    application.setProperty(kThemeProperty, QVariant::fromValue(theme));
    if (qobject_cast<StudioStyle*>(QApplication::style()) == nullptr) {
        // QApplication takes ownership of the style.
        QApplication::setStyle(new StudioStyle());
    }
    // Follows the style because changing the style can reset the application palette.
    QApplication::setPalette(theme->palette());
    QApplication::setFont(theme->defaultFont());
    application.setStyleSheet(theme->styleSheet());
}

// No style is set here, so the root keeps drawing with the one it already has.
void installTheme(QWidget& root, std::shared_ptr<const AppTheme> theme) {
    root.setProperty(kThemeProperty, QVariant::fromValue(theme));
    root.setPalette(theme->palette());
    root.setFont(theme->defaultFont());
    root.setStyleSheet(theme->styleSheet());
}

}  // namespace orvella
