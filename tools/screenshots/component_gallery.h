#pragma once

#include <memory>

#include <QWidget>

#include "theme/app_theme.h"

namespace orvella {

// Every styled component in its main states, on one page, for screenshots.
// Hover and focus are shown by marking widgets as under the mouse or focused.
// `theme`, when given, is installed on the page before its content is built
// (icons take their colours when they are made).
QWidget* buildComponentGallery(std::shared_ptr<const AppTheme> theme = nullptr);

// The text styles of the theme in force, one line each.
QWidget* buildTextStyleSheet();

// Every bundled icon in the accent and muted ink colours, with its name.
QWidget* buildIconSheet();

}  // namespace orvella
