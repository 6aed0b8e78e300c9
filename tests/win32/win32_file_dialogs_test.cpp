/*
 * Opens the real Windows file dialogs and checks what Win32FileDialogs returns when a script
 * answers them. SetUp fills a folder with small files and moves into an empty subfolder. Each test
 * then builds a DialogScript with its steps before calling dialogs_, because that call returns
 * only when the dialog has been closed. Expected paths are built as UTF-8 from folder_, and
 * script.cancelledAny() must be false at the end, even where a step itself presses Cancel.
 */
#include "host/windows/win32_file_dialogs.h"

#include <dlgs.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "host/dialog_buffer.h"
#include "host/windows/com_apartment.h"
#include "win32/dialog_script.h"

namespace orvella {
namespace {

namespace fs = std::filesystem;
using test::chooseIn;
using test::controlText;
using test::DialogScript;
using test::press;

// Copies unit by unit, which is right because wchar_t on Windows is one UTF-16 unit, so a
// surrogate pair stays two neighbouring units.
std::string utf8(const std::wstring& text) {
    return utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

void touch(const fs::path& file) {
    std::ofstream(file) << "x";
}

// The real common dialogs, driven by a script, over files made for each test
// in a folder whose name needs UTF-16 surrogate pairs.
class Win32FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two simultaneous runs out of each other's folder. U+1F3AC lies
        // above U+FFFF and becomes the two units D83C DFAC.
        folder_ = fs::temp_directory_path() /
                  (L"orvella dialogs \u00E9 \U0001F3AC " + std::to_wstring(GetCurrentProcessId()));
        fs::create_directories(folder_);
        for (const wchar_t* name : {L"a.mp4", L"b b.mov", L"\u00FCn\u00EF.mkv", L"taken.orvproj"}) {
            touch(folder_ / name);
        }
        // The dialogs open in the current directory: an empty one is quick to
        // list, and the folder they then move to is another.
        directoryBefore_ = fs::current_path();
        fs::create_directories(folder_ / L"start");
        fs::current_path(folder_ / L"start");
    }

    void TearDown() override {
        // The dialogs leave the process's current directory alone.
        EXPECT_EQ(fs::current_path(), folder_ / L"start");
        // Windows does not remove a directory that is some process's current one, so stepping out
        // has to come before remove_all.
        fs::current_path(directoryBefore_);
        // With an error_code, remove_all reports failure instead of throwing, so a leftover folder
        // does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string pathOf(const wchar_t* name) const { return utf8((folder_ / name).wstring()); }

    // Declared before dialogs_, so it is constructed first and destroyed last.
    const ComApartment com_;
    Win32FileDialogs dialogs_{nullptr};
    fs::path folder_;
    fs::path directoryBefore_;
};

TEST_F(Win32FileDialogsTest, SeveralFilesComeBackAsFullPathsInTheOrderChosen) {
    std::wstring filterShown;
    DialogScript script({[&](HWND dialog) {
        // cmb1 is the file type box in dlgs.h. It is read before the files are chosen, while the
        // dialog is certainly still open.
        filterShown = controlText(dialog, cmb1);
        chooseIn(folder_.wstring(), {L"b b.mov", L"a.mp4", L"\u00FCn\u00EF.mkv"})(dialog);
    }});
    const std::vector<std::string> paths = dialogs_.openFiles(FileFilter::video);
    // The chosen order is not alphabetical, so a sorted result would fail here.
    EXPECT_EQ(paths, (std::vector<std::string>{pathOf(L"b b.mov"), pathOf(L"a.mp4"),
                                               pathOf(L"\u00FCn\u00EF.mkv")}));
    EXPECT_EQ(filterShown, L"Video files (*.mp4;*.mov;*.mkv;*.avi;*.webm)");
    EXPECT_FALSE(script.cancelledAny());
}

TEST_F(Win32FileDialogsTest, OneFileOfASeveralFileDialogIsItsFullPath) {
    DialogScript script({chooseIn(folder_.wstring(), {L"a.mp4"})});
    EXPECT_EQ(dialogs_.openFiles(FileFilter::video), std::vector<std::string>{pathOf(L"a.mp4")});
    EXPECT_FALSE(script.cancelledAny());
}

TEST_F(Win32FileDialogsTest, FilesInADriveRootGetOneBackslash) {
    const std::wstring root = folder_.root_path().wstring();
    ASSERT_EQ(root.back(), L'\\');
    const std::wstring prefix = L"orvella-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    const std::vector<std::wstring> names = {prefix + L"a.mp4", prefix + L"b.mp4"};
    for (const auto& name : names) {
        touch(root + name);
    }
    // touch() does not report a failed open, so looking for the file is how a refused write is
    // noticed.
    if (!fs::exists(root + names[0])) {
        GTEST_SKIP() << "cannot write into the drive root";  // an unprivileged Windows user
    }
    DialogScript script({chooseIn(root, names)});
    const std::vector<std::string> paths = dialogs_.openFiles(FileFilter::video);
    // These files lie outside folder_, so TearDown would not remove them.
    for (const auto& name : names) {
        std::error_code ignored;
        fs::remove(root + name, ignored);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{utf8(root + names[0]), utf8(root + names[1])}));
    EXPECT_FALSE(script.cancelledAny());
}

TEST_F(Win32FileDialogsTest, CancellingGivesNothingAndNoError) {
    {
        // The inner block destroys this script before the next one is made, so only one is alive
        // at a time.
        DialogScript script({[](HWND dialog) { press(dialog, IDCANCEL); }});
        EXPECT_TRUE(dialogs_.openFiles(FileFilter::video).empty());
        EXPECT_FALSE(script.cancelledAny());
    }
    DialogScript script({[](HWND dialog) { press(dialog, IDCANCEL); }});
    const SingleFileOutcome outcome = dialogs_.openFile(FileFilter::audio);
    EXPECT_EQ(outcome.path, std::nullopt);
    // A cancel is told apart from a failure by the code: no path together with 0 means the user
    // chose nothing.
    EXPECT_EQ(outcome.errorCode, 0U);
    EXPECT_FALSE(outcome.failed());
    EXPECT_FALSE(script.cancelledAny());
}

TEST_F(Win32FileDialogsTest, OneFileComesBackAsItsUtf8Path) {
    DialogScript script({chooseIn(folder_.wstring(), {L"\u00FCn\u00EF.mkv"})});
    const SingleFileOutcome outcome = dialogs_.openFile(FileFilter::video);
    EXPECT_EQ(outcome.path, pathOf(L"\u00FCn\u00EF.mkv"));
    EXPECT_EQ(outcome.errorCode, 0U);
    EXPECT_FALSE(script.cancelledAny());
}

TEST_F(Win32FileDialogsTest, AMissingFileIsRefusedBeforeTheDialogCloses) {
    // The dialog explains in a message box (answered here) and stays open.
    DialogScript script({[&](HWND dialog) {
                             chooseIn(folder_.wstring(), {L"missing.mp4"})(dialog);
                             // The refused dialog is still open after its message box, so the step
                             // must also cancel it, or openFile would not return.
                             press(dialog, IDCANCEL);
                         },
                         [](HWND box) { press(box, IDOK); }});
    EXPECT_EQ(dialogs_.openFile(FileFilter::video).path, std::nullopt);
    EXPECT_EQ(script.dialogsShown(), 2);
    EXPECT_FALSE(script.cancelledAny());
}

TEST_F(Win32FileDialogsTest, ANameWithoutExtensionIsSavedAsAProject) {
    std::wstring filterShown;
    DialogScript script({[&](HWND dialog) {
        filterShown = controlText(dialog, cmb1);
        chooseIn(folder_.wstring(), {L"cut"})(dialog);
    }});
    const SingleFileOutcome outcome = dialogs_.saveFile(FileFilter::project);
    // The typed name is "cut"; the extension is added before the path comes back. No such file
    // exists, so one step is enough.
    EXPECT_EQ(outcome.path, pathOf(L"cut.orvproj"));
    EXPECT_EQ(filterShown, L"Orvella projects (*.orvproj)");
    EXPECT_FALSE(script.cancelledAny());
}

TEST_F(Win32FileDialogsTest, SavingOverAFileAsksFirst) {
    // SetUp created taken.orvproj, so the dialog puts up a question that the second step answers
    // with Yes. The count of 2 below proves that it was asked.
    DialogScript script({chooseIn(folder_.wstring(), {L"taken.orvproj"}),
                         [](HWND confirmation) { press(confirmation, IDYES); }});
    EXPECT_EQ(dialogs_.saveFile(FileFilter::project).path, pathOf(L"taken.orvproj"));
    EXPECT_EQ(script.dialogsShown(), 2);
    EXPECT_FALSE(script.cancelledAny());
}

}  // namespace
}  // namespace orvella
