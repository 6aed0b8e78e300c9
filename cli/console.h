#pragma once

// The command line tool's two output streams, written as UTF-8 text.
//
// Results go to standard output, everything else (progress, problems, help
// asked for by mistake) to standard error, so `$(orvella-cli render ...)` holds
// just the output path.

#include <string>
#include <string_view>

namespace orvella::cli {

class Console {
public:
    // Sets the console up for UTF-8 where that needs doing (Windows).
    Console();

    void out(std::string_view text) const;
    void err(std::string_view text) const;
    // `text` and a line feed. Messages on standard error quote file names and
    // ffmpeg's words, so their control characters are shown as "?" (line
    // feeds and tabs stay) and cannot drive the terminal.
    void outLine(std::string_view text) const;
    void errLine(std::string_view text) const;

    // The text with every control character shown as "?"; line feeds and
    // tabs stay when `keepLineBreaks`.
    static std::string printable(std::string_view text, bool keepLineBreaks = false);

    // Whether standard error is a terminal a progress bar can redraw on.
    bool errorIsTerminal() const;
    // The width of that terminal in characters (80 when it cannot be told).
    int errorColumns() const;
};

}  // namespace orvella::cli
