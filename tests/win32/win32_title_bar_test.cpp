/*
 * Checks which title bar follows from the AppsUseLightTheme registry value. Each case points
 * HKEY_CURRENT_USER at a scratch key, writes the value with the case's type and bytes or leaves it
 * out, and compares the answer with dark, light or none.
 */
#include "host/windows/win32_title_bar.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orvella {
namespace {

constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

constexpr wchar_t kScratchParent[] = L"Software\\Orvella tests";

// HKEY_CURRENT_USER of this process points at a scratch key while the test
// runs, so the user's own setting is neither read nor changed.
class ScratchCurrentUser {
public:
    ScratchCurrentUser() {
        name_ = std::wstring(kScratchParent) + L"\\" + std::to_wstring(GetCurrentProcessId());
        // Created before the redirect, so name_ is a path under the user's real key.
        RegCreateKeyExW(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key_, nullptr);
        overridden_ = RegOverridePredefKey(HKEY_CURRENT_USER, key_) == ERROR_SUCCESS;
    }
    ~ScratchCurrentUser() {
        // Null ends the redirect. It has to come first, because the deletions below use paths
        // under the real key.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, name_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, kScratchParent);  // left while another run uses it
    }
    // A copy would close the same key twice and end the redirect early.
    ScratchCurrentUser(const ScratchCurrentUser&) = delete;
    ScratchCurrentUser& operator=(const ScratchCurrentUser&) = delete;

    bool ready() const { return overridden_; }

private:
    std::wstring name_;
    HKEY key_ = nullptr;
    bool overridden_ = false;
};

struct ThemeCase {
    const char* name;
    DWORD type;  // REG_NONE: the value is not written
    std::vector<BYTE> data;
    // Empty means that no choice is made from the value.
    std::optional<bool> dark;
};

// Gives the bytes in memory order, low byte first on Windows: 1 becomes 1, 0, 0, 0.
std::vector<BYTE> dword(DWORD value) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    return {bytes, bytes + sizeof(value)};
}

class TitleBarThemeTest : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(TitleBarThemeTest, FollowsAppsUseLightTheme) {
    const ThemeCase& c = GetParam();
    const ScratchCurrentUser user;
    // Stops here if the redirect failed, since the write below would then change the user's own
    // setting.
    ASSERT_TRUE(user.ready());
    if (c.type != REG_NONE) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, L"AppsUseLightTheme", c.type,
                                  c.data.data(), static_cast<DWORD>(c.data.size())),
                  ERROR_SUCCESS);
    }
    EXPECT_EQ(darkTitleBarFor(readAppsUseLightTheme()), c.dark);
}

const std::vector<BYTE> kTextZero = {'0', 0, 0, 0};  // "0" as UTF-16

// The last two cases hold zeros or the digit 0 but are not REG_DWORD, so they must not be read as
// dark. The name function labels each case, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Values, TitleBarThemeTest,
    ::testing::Values(ThemeCase{"ZeroIsDark", REG_DWORD, dword(0), true},
                      ThemeCase{"OneIsLight", REG_DWORD, dword(1), false},
                      ThemeCase{"AnyOtherNumberIsLight", REG_DWORD, dword(2), false},
                      ThemeCase{"MissingLeavesItAlone", REG_NONE, {}, std::nullopt},
                      ThemeCase{"TextLeavesItAlone", REG_SZ, kTextZero, std::nullopt},
                      ThemeCase{"ShortBinaryLeavesItAlone", REG_BINARY, {0, 0}, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace orvella
