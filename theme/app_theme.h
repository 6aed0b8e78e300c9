#pragma once

#include <memory>

#include <QColor>
#include <QPalette>
#include <QString>

#include "theme/color_scheme.h"
#include "theme/component_styles.h"
#include "theme/studio_theme.h"
#include "theme/text_theme.h"

class QApplication;
class QWidget;

namespace orvella {

// A complete theme: the studio palette it carries, the colour roles derived from
// it, the text styles and every component style. In Qt it becomes a QPalette,
// one style sheet and the StudioStyle's painted indicators.
//
// Finding the theme in force (`of`): installTheme() records the theme as the
// property "orvellaTheme" on the application or on one widget. A widget's
// theme is the one on the nearest widget among itself and its ancestors that
// has the property, else the application's. Every theme built here is
// installed on the application at start-up, so a missing theme is a
// programming error: `of` then warns once and answers the editor theme.
struct AppTheme {
    Brightness brightness = Brightness::light;
    StudioTheme studio;
    ColorScheme colors;
    QColor pageBackground;
    QColor divider;
    QString fontFamily;  // the default for every widget
    TextTheme text;
    ComponentStyles components;

    // No ink splash on press and a transparent highlight: pressed and hovered
    // states are the components' overlays, nothing spreads from the pointer.
    QPalette palette() const;
    QString styleSheet() const;
    QFont defaultFont() const;

    static std::shared_ptr<const AppTheme> of(const QWidget* widget);

    friend bool operator==(const AppTheme&, const AppTheme&) = default;
};

// Installs `theme` for the whole application: the studio style, its palette,
// default font and style sheet, and the theme itself for AppTheme::of.
void installTheme(QApplication& application, std::shared_ptr<const AppTheme> theme);

// Installs `theme` for one widget and everything inside it (a preview drawn in
// another theme, say). Its descendants find it through AppTheme::of; changing
// it sends them palette and style change events, so they redraw.
void installTheme(QWidget& root, std::shared_ptr<const AppTheme> theme);

}  // namespace orvella
