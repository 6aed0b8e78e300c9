#pragma once

// The command line tool's two output streams, written as UTF-8 text.
//
// Results go to standard output, everything else (progress, problems, help
// asked for by mistake) to standard error, so `$(orvella-cli render ...)` holds
// just the output path.

#include <string_view>

namespace orvella::cli {

class Console {
public:
    // Sets the console up for UTF-8 where that needs doing (Windows).
    Console();

    void out(std::string_view text) const;
    void err(std::string_view text) const;
    // `text` and a line feed.
    void outLine(std::string_view text) const;
    void errLine(std::string_view text) const;

    // Whether standard error is a terminal a progress bar can redraw on.
    bool errorIsTerminal() const;
    // The width of that terminal in characters (80 when it cannot be told).
    int errorColumns() const;
};

}  // namespace orvella::cli
