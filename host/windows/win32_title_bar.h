#pragma once

// The dark or light title bar of the host window, following the user's
// "AppsUseLightTheme" setting (Desktop Window Manager attribute 20, the
// immersive dark mode).

#include <cstdint>
#include <optional>

#ifdef _WIN32
// Keeps min and max usable as names next to Qt and the standard library.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace orvella {

// Whether the title bar should be dark for a value of "AppsUseLightTheme";
// none, leaving the title bar as it is, when the value could not be read.
inline std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme) {
    if (!appsUseLightTheme) {
        return std::nullopt;
    }
    return *appsUseLightTheme == 0;
}

#ifdef _WIN32
// The current user's "AppsUseLightTheme", none when it cannot be read.
std::optional<std::uint32_t> readAppsUseLightTheme();

// Applies the setting to `window`. Called at creation and whenever the system
// reports that the colourisation colour changed.
void applyTitleBarTheme(HWND window);

// True for the message that reports a colourisation change.
inline bool isColorizationChange(UINT message) {
    return message == WM_DWMCOLORIZATIONCOLORCHANGED;
}
#endif

}  // namespace orvella
