#include "host/windows/win32_file_association.h"

#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

constexpr wchar_t kScratch[] = L"Software\\Orvella tests\\Classes";

struct ScratchClasses : ::testing::Test {
    ~ScratchClasses() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orvella tests"); }
};

TEST_F(ScratchClasses, TheTypeOpensWithTheStudioGivenTheFile) {
    const std::wstring studio = L"C:\\Program Files\\Orvella\\bin\\orvella.exe";
    ASSERT_TRUE(registerProjectFileType(HKEY_CURRENT_USER, kScratch, studio));
    EXPECT_EQ(registeredProjectProgId(HKEY_CURRENT_USER, kScratch), L"Orvella.Project");
    EXPECT_EQ(registeredProjectOpenCommand(HKEY_CURRENT_USER, kScratch),
              L"\"C:\\Program Files\\Orvella\\bin\\orvella.exe\" \"%1\"");

    // Registering again follows the studio to where it is now.
    ASSERT_TRUE(registerProjectFileType(HKEY_CURRENT_USER, kScratch, L"D:\\Apps\\orvella.exe"));
    EXPECT_EQ(registeredProjectOpenCommand(HKEY_CURRENT_USER, kScratch),
              L"\"D:\\Apps\\orvella.exe\" \"%1\"");
}

TEST_F(ScratchClasses, NothingRegisteredReadsAsEmpty) {
    EXPECT_EQ(registeredProjectProgId(HKEY_CURRENT_USER, kScratch), L"");
    EXPECT_EQ(registeredProjectOpenCommand(HKEY_CURRENT_USER, kScratch), L"");
}

// In the test prefix nothing handles ".orvproj" until the studio registers
// it for its user; a registration that exists is left alone.
TEST(ProjectFileTypeForUserTest, RegistersOnlyWhenNothingHandlesTheType) {
    const wchar_t* userClasses = L"Software\\Classes";
    const std::wstring before = registeredProjectProgId(HKEY_CLASSES_ROOT, L"");
    if (!before.empty()) {
        GTEST_SKIP() << "this machine already handles .orvproj";
    }
    ASSERT_TRUE(ensureProjectFileTypeForUser(L"C:\\Orvella\\orvella.exe"));
    EXPECT_EQ(registeredProjectOpenCommand(HKEY_CURRENT_USER, userClasses),
              L"\"C:\\Orvella\\orvella.exe\" \"%1\"");
    const bool merged = registeredProjectProgId(HKEY_CLASSES_ROOT, L"") == kProjectFileProgId;
    if (merged) {
        // Seen through HKEY_CLASSES_ROOT now: a second studio elsewhere
        // changes nothing.
        ASSERT_TRUE(ensureProjectFileTypeForUser(L"E:\\Other\\orvella.exe"));
        EXPECT_EQ(registeredProjectOpenCommand(HKEY_CURRENT_USER, userClasses),
                  L"\"C:\\Orvella\\orvella.exe\" \"%1\"");
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\.orvproj");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\Orvella.Project");
    if (!merged) {
        GTEST_SKIP() << "this registry does not show the user's classes in HKEY_CLASSES_ROOT";
    }
}

}  // namespace
}  // namespace orvella
