// orvella_win32_smoke.exe: the Qt-free Windows pieces of the host in one small
// program, built by scripts/win32-cross-check with the mingw-w64 cross
// compiler. On Windows it is also a manual check: it attaches to the console,
// applies the title-bar theme to the console window, answers one file-picker
// call with the real common dialog and prints the reply, and prints the
// PowerShell toast command line, then starts cmd.exe in the job object that
// ties children to this process and says whether that worked.
//
//   orvella_win32_smoke.exe [pickVideo|pickVideos|pickAudio|pickProject|saveProject]

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <windows.h>

#include "host/dialog_buffer.h"
#include "host/file_picker_channel.h"
#include "host/windows/com_apartment.h"
#include "host/windows/win32_console.h"
#include "host/windows/win32_file_dialogs.h"
#include "host/windows/win32_title_bar.h"
#include "infrastructure/notifications/windows_toast_script.h"
#include "infrastructure/process/windows_child_job.h"

namespace {

// Delivers at once; good enough for one call from main.
class DirectMessenger final : public orvella::BinaryMessenger {
public:
    void send(const std::string& channel, orvella::ByteMessage message,
              ReplyCallback reply) override {
        auto found = handlers_.find(channel);
        reply(found != handlers_.end() ? found->second(std::move(message))
                                       : orvella::ByteMessage());
    }
    void setMessageHandler(const std::string& channel, MessageHandler handler) override {
        if (handler) {
            handlers_[channel] = std::move(handler);
        } else {
            handlers_.erase(channel);
        }
    }

private:
    std::map<std::string, MessageHandler> handlers_;
};

std::string describe(const orvella::EncodableValue& value) {
    if (value.isNull()) {
        return "null";
    }
    if (const auto* text = value.as<std::string>()) {
        return "\"" + *text + "\"";
    }
    if (const auto* list = value.as<orvella::EncodableList>()) {
        std::string out = "[";
        for (const auto& item : *list) {
            out += (out.size() > 1 ? ", " : "") + describe(item);
        }
        return out + "]";
    }
    return "?";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    orvella::attachToConsole();
    const orvella::ComApartment com;
    orvella::applyTitleBarTheme(GetConsoleWindow());

    const std::string method =
        argc > 1 ? orvella::utf16ToUtf8(std::u16string(argv[1], argv[1] + wcslen(argv[1])))
                 : "pickVideos";
    DirectMessenger messenger;
    orvella::Win32FileDialogs dialogs(GetConsoleWindow());
    orvella::FilePickerChannel host(messenger, dialogs);
    orvella::MethodChannel(messenger, orvella::FilePickerChannel::kChannelName)
        .invokeMethod(method, {}, [&](orvella::MethodResponse response) {
            if (const auto* success = std::get_if<orvella::MethodSuccess>(&response)) {
                std::printf("%s -> %s\n", method.c_str(), describe(success->result).c_str());
            } else if (const auto* error = std::get_if<orvella::MethodError>(&response)) {
                std::printf("%s -> error %s: %s\n", method.c_str(), error->code.c_str(),
                            error->message.value_or("").c_str());
            } else {
                std::printf("%s -> not implemented\n", method.c_str());
            }
        });

    for (const auto& argument : orvella::windowsToastArguments("Export complete", "it's done")) {
        std::printf("powershell argument: %s\n", argument.c_str());
    }

    orvella::WindowsChildJob job;
    wchar_t commandLine[] = L"cmd.exe /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    if (CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &startup, &child)) {
        std::printf("child in job: %s\n", job.add(child.dwProcessId) ? "yes" : "no");
        WaitForSingleObject(child.hProcess, 5000);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    return 0;
}
