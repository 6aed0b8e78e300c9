/*
 * Checks registration and lookup of the project file type against the real registry. The
 * ScratchClasses tests keep to a scratch key under the current user, while the
 * ProjectFileTypeForUserTest ones use the class keys the system itself reads, and so skip when the
 * type already has a handler.
 */
#include "host/windows/win32_file_association.h"

#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

constexpr wchar_t kScratch[] = L"Software\\Orvella tests\\Classes";

struct ScratchClasses : ::testing::Test {
    // Deletes the parent of kScratch, so no part of the test tree remains. As a destructor it also
    // runs when an ASSERT ends the test early.
    ~ScratchClasses() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orvella tests"); }
};

TEST_F(ScratchClasses, TheTypeOpensWithTheStudioGivenTheFile) {
    const std::wstring studio = L"C:\\Program Files\\Orvella\\bin\\orvella.exe";
    ASSERT_TRUE(registerProjectFileType(HKEY_CURRENT_USER, kScratch, studio));
    EXPECT_EQ(registeredProjectProgId(HKEY_CURRENT_USER, kScratch), L"Orvella.Project");
    // The quotes keep a path with spaces in one piece; the shell puts the opened file in place of
    // %1.
    EXPECT_EQ(registeredProjectOpenCommand(HKEY_CURRENT_USER, kScratch),
              L"\"C:\\Program Files\\Orvella\\bin\\orvella.exe\" \"%1\"");

    // Registering again follows the studio to where it is now.
    ASSERT_TRUE(registerProjectFileType(HKEY_CURRENT_USER, kScratch, L"D:\\Apps\\orvella.exe"));
    EXPECT_EQ(registeredProjectOpenCommand(HKEY_CURRENT_USER, kScratch),
              L"\"D:\\Apps\\orvella.exe\" \"%1\"");
}

// Holds in any test order because the fixture removes the scratch tree after each test.
TEST_F(ScratchClasses, NothingRegisteredReadsAsEmpty) {
    EXPECT_EQ(registeredProjectProgId(HKEY_CURRENT_USER, kScratch), L"");
    EXPECT_EQ(registeredProjectOpenCommand(HKEY_CURRENT_USER, kScratch), L"");
}

void removeProjectFileType(HKEY root, const std::wstring& classes) {
    // An empty path means root is itself the classes key, as HKEY_CLASSES_ROOT is, so no separator
    // goes in front.
    const std::wstring prefix = classes.empty() ? L"" : classes + L"\\";
    RegDeleteTreeW(root, (prefix + kProjectFileExtension).c_str());
    RegDeleteTreeW(root, (prefix + kProjectFileProgId).c_str());
}

// Where nothing handles ".orvproj", a studio registers it for its user.
TEST(ProjectFileTypeForUserTest, RegistersForTheUserWhenNothingHandlesTheType) {
    // HKEY_CLASSES_ROOT merges the machine's and the user's classes, so a handler in either is
    // seen.
    if (!registeredProjectProgId(HKEY_CLASSES_ROOT, L"").empty()) {
        GTEST_SKIP() << "this machine already handles .orvproj";
    }
    ASSERT_TRUE(ensureProjectFileTypeForUser(L"C:\\Orvella\\orvella.exe"));
    EXPECT_EQ(registeredProjectOpenCommand(HKEY_CURRENT_USER, L"Software\\Classes"),
              L"\"C:\\Orvella\\orvella.exe\" \"%1\"");
    removeProjectFileType(HKEY_CURRENT_USER, L"Software\\Classes");
}

// A handler the installer or the user chose is left alone.
TEST(ProjectFileTypeForUserTest, LeavesAnExistingHandlerAlone) {
    if (!registeredProjectProgId(HKEY_CLASSES_ROOT, L"").empty()) {
        GTEST_SKIP() << "this machine already handles .orvproj";
    }
    if (!registerProjectFileType(HKEY_CLASSES_ROOT, L"", L"C:\\Installed\\orvella.exe")) {
        GTEST_SKIP() << "the machine's classes cannot be written here";
    }
    EXPECT_TRUE(ensureProjectFileTypeForUser(L"E:\\Copied\\orvella.exe"));
    // An entry here would take precedence over the machine's handler, so it must stay absent even
    // though the call reported success.
    EXPECT_EQ(registeredProjectProgId(HKEY_CURRENT_USER, L"Software\\Classes"), L"");
    EXPECT_EQ(registeredProjectOpenCommand(HKEY_CLASSES_ROOT, L""),
              L"\"C:\\Installed\\orvella.exe\" \"%1\"");
    removeProjectFileType(HKEY_CLASSES_ROOT, L"");
}

}  // namespace
}  // namespace orvella
