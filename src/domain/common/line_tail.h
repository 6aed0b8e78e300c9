#pragma once

// The last non-empty lines of output that arrives in pieces, kept in bounded
// memory: a program that prints megabytes of errors costs at most `lineCount`
// lines of `maxLineBytes` each (a longer line keeps its beginning).
//
// Lines are split at line feeds and trimmed; empty lines do not count. The
// unfinished last line counts as a line.

#include <cstddef>
#include <deque>
#include <limits>
#include <string>
#include <string_view>

namespace orvella {

class LineTail {
public:
    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

    explicit LineTail(std::size_t lineCount, std::size_t maxLineBytes = kUnlimited)
        : lineCount_(lineCount), maxLineBytes_(maxLineBytes) {}

    void append(std::string_view chunk);

    // The kept lines joined with line feeds, or `fallback` when there are none.
    std::string text(std::string_view fallback) const;

private:
    void keep(std::string_view line);
    void appendToLine(std::string_view piece);

    std::size_t lineCount_;
    std::size_t maxLineBytes_;
    std::deque<std::string> lines_;
    std::string current_;      // the line still arriving
    bool currentCut_ = false;  // its end is being dropped
};

}  // namespace orvella
