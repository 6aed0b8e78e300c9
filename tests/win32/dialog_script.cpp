#include "win32/dialog_script.h"

#include <dlgs.h>

namespace orvella::test {
namespace {

// One script at a time per thread: the hook and timer callbacks find it here.
thread_local DialogScript* current = nullptr;

bool isDialogWindow(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return std::wstring_view(name) == L"#32770";
}

void cancel(HWND dialog) {
    // A message box with only Yes and No ignores Cancel; one of them closes it.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(dialog, WM_COMMAND, IDNO, 0);
}

BOOL CALLBACK cancelIfDialog(HWND window, LPARAM) {
    if (isDialogWindow(window)) {
        cancel(window);
    }
    return TRUE;
}

}  // namespace

DialogScript::DialogScript(std::vector<Step> steps, UINT limitMilliseconds)
    : steps_(std::move(steps)) {
    current = this;
    hook_ = SetWindowsHookExW(WH_CBT, onWindowEvent, nullptr, GetCurrentThreadId());
    limitTimer_ = SetTimer(nullptr, 0, limitMilliseconds, onLimit);
}

DialogScript::~DialogScript() {
    KillTimer(nullptr, limitTimer_);
    UnhookWindowsHookEx(hook_);
    current = nullptr;
}

LRESULT CALLBACK DialogScript::onWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (current != nullptr && code == HCBT_ACTIVATE && isDialogWindow(window) &&
        current->known_.insert(window).second) {
        // Acting inside the hook would run before the dialog finished setting
        // itself up; a timer runs the step from its message loop instead.
        ++current->shown_;
        current->waiting_.push_back(window);
        SetTimer(nullptr, 0, 10, onStepDue);
    } else if (current != nullptr && code == HCBT_DESTROYWND) {
        current->known_.erase(window);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK DialogScript::onStepDue(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    DialogScript* script = current;
    if (script == nullptr || script->waiting_.empty()) {
        return;
    }
    const HWND dialog = script->waiting_.front();
    script->waiting_.erase(script->waiting_.begin());
    if (!IsWindow(dialog)) {
        return;
    }
    if (script->nextStep_ < script->steps_.size()) {
        // A step may raise another dialog, whose step then runs inside this one.
        script->steps_[script->nextStep_++](dialog);
    } else {
        script->cancelled_ = true;
        cancel(dialog);
    }
}

void CALLBACK DialogScript::onLimit(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (current != nullptr) {
        current->cancelled_ = true;
        EnumThreadWindows(GetCurrentThreadId(), cancelIfDialog, 0);
    }
}

void typeFileName(HWND dialog, const std::wstring& text) {
    // The name box is a combo box (cmb13) in Explorer-style dialogs, an edit
    // box (edt1) in older templates.
    HWND box = GetDlgItem(dialog, cmb13);
    if (box == nullptr) {
        box = GetDlgItem(dialog, edt1);
    }
    SetWindowTextW(box, text.c_str());
}

void press(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring controlText(HWND dialog, int id) {
    wchar_t text[512] = {};
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

DialogScript::Step chooseIn(const std::wstring& folder, const std::vector<std::wstring>& names) {
    return [folder, names](HWND dialog) {
        typeFileName(dialog, folder);
        press(dialog, IDOK);
        std::wstring typed;
        for (const auto& name : names) {
            typed += names.size() == 1 ? name : L"\"" + name + L"\" ";
        }
        typeFileName(dialog, typed);
        press(dialog, IDOK);
    };
}

}  // namespace orvella::test
