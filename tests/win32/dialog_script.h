#pragma once

// Answers the dialogs this thread opens, as a user at the keyboard would, so
// the real common dialogs can run inside a test. Each dialog window that
// becomes active (a file dialog, a message box it raises) gets the next step
// of the script, run from the dialog's own message loop once it is up. A
// dialog that finds no step left, or is still open when the time limit ends,
// is cancelled, so a test never hangs on one.

#include <functional>
#include <set>
#include <string>
#include <vector>
#include <windows.h>

namespace orvella::test {

class DialogScript {
public:
    using Step = std::function<void(HWND dialog)>;

    explicit DialogScript(std::vector<Step> steps, UINT limitMilliseconds = 60000);
    ~DialogScript();

    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // How many dialog windows became active while the script ran.
    int dialogsShown() const { return shown_; }
    // True when a dialog had to be cancelled: no step was left for it, or the
    // time limit ended first.
    bool cancelledAny() const { return cancelled_; }

private:
    static LRESULT CALLBACK onWindowEvent(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK onStepDue(HWND, UINT, UINT_PTR timer, DWORD);
    static void CALLBACK onLimit(HWND, UINT, UINT_PTR timer, DWORD);

    std::vector<Step> steps_;
    std::size_t nextStep_ = 0;
    std::vector<HWND> waiting_;
    std::set<HWND> known_;
    int shown_ = 0;
    bool cancelled_ = false;
    HHOOK hook_ = nullptr;
    UINT_PTR limitTimer_ = 0;
};

// What a step does to a dialog.
// Types `text` into the file dialog's name box.
void typeFileName(HWND dialog, const std::wstring& text);
// Clicks the button `id` (IDOK, IDCANCEL, IDYES...) of a dialog or message box.
void press(HWND dialog, int id);
// The text of the dialog's control `id`.
std::wstring controlText(HWND dialog, int id);

// A step that opens `folder` in a file dialog, then chooses `names` in it
// (several names are typed quoted, as the dialog reads a multiple selection).
DialogScript::Step chooseIn(const std::wstring& folder, const std::vector<std::wstring>& names);

}  // namespace orvella::test
