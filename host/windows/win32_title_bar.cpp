/*
 * Matches a window's title bar to the user's light-theme registry value. The value passes through
 * darkTitleBarFor, and the answer goes to the Desktop Window Manager; without an answer the
 * attribute stays untouched.
 */
#include "host/windows/win32_title_bar.h"

#ifdef _WIN32

#include <dwmapi.h>

namespace orvella {
namespace {

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers lack the name.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

}  // namespace

std::optional<std::uint32_t> readAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The type filter makes a value that is not a DWORD fail as well.
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue,
                                        RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

void applyTitleBarTheme(HWND window) {
    const std::optional<bool> dark = darkTitleBarFor(readAppsUseLightTheme());
    if (!dark || window == nullptr) {
        return;
    }
    // The attribute is a four-byte BOOL, so the one-byte bool is widened.
    const BOOL enable = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &enable, sizeof(enable));
}

}  // namespace orvella

#endif  // _WIN32
