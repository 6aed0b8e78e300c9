/*
 * Writes text to the two standard streams and reports what kind of terminal is behind standard
 * error. All output goes through write(), which flushes after each call so that text appears at
 * once. Only errLine filters control characters; the other writers pass text through unchanged.
 */
#include "cli/console.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace orvella::cli {
namespace {

constexpr int kDefaultColumns = 80;

void write(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

Console::Console() {
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
#endif
}

void Console::out(std::string_view text) const {
    write(stdout, text);
}

void Console::err(std::string_view text) const {
    write(stderr, text);
}

void Console::outLine(std::string_view text) const {
    out(std::string(text) + "\n");
}

void Console::errLine(std::string_view text) const {
    err(printable(text, true) + "\n");
}

std::string Console::printable(std::string_view text, bool keepLineBreaks) {
    std::string shown(text);
    for (char& c : shown) {
        // The cast keeps UTF-8 bytes from 0x80 up from looking negative, and so below 0x20, where
        // char is signed.
        const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        if (control && !(keepLineBreaks && (c == '\n' || c == '\t'))) {
            c = '?';
        }
    }
    return shown;
}

bool Console::errorIsTerminal() const {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    const char* term = std::getenv("TERM");
    return isatty(STDERR_FILENO) == 1 && (term == nullptr || std::string_view(term) != "dumb");
#endif
}

int Console::errorColumns() const {
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) {
        // Both window edges are inclusive: 0 to 119 is 120 columns.
        return info.srWindow.Right - info.srWindow.Left + 1;
    }
#else
    winsize size{};
    // A terminal may report zero columns, in which case COLUMNS is tried next.
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
#endif
    if (const char* columns = std::getenv("COLUMNS")) {
        // atoi gives 0 for text that is not a number, which leads to the default.
        const int value = std::atoi(columns);
        if (value > 0) {
            return value;
        }
    }
    return kDefaultColumns;
}

}  // namespace orvella::cli
