/*
 * Collects output chunk by chunk and keeps the last few non-blank lines. append() splits at line
 * feeds, appendToLine() grows the unfinished line within its byte limit, and keep() moves a
 * finished line into the queue. text() joins the queue with the unfinished line without changing
 * either, so it can be called between chunks.
 */
#include "domain/common/line_tail.h"

#include "domain/common/text.h"

namespace orvella {
namespace {

// The longest start of `text` of at most `bytes` bytes that does not split a
// UTF-8 sequence.
std::string_view utf8Prefix(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    // text[end] is the first byte left out. While it is a continuation byte the cut would fall
    // inside a character, so it moves back to that character's lead byte.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace

void LineTail::append(std::string_view chunk) {
    while (!chunk.empty()) {
        const auto end = chunk.find('\n');
        appendToLine(chunk.substr(0, end));
        if (end == std::string_view::npos) {
            return;
        }
        keep(current_);
        current_.clear();
        // The next line starts with its full byte allowance again.
        currentCut_ = false;
        chunk.remove_prefix(end + 1);
    }
}

void LineTail::appendToLine(std::string_view piece) {
    // Once cut, the rest of the line is ignored until its line feed arrives; otherwise later
    // pieces would be joined on after the gap.
    if (currentCut_) {
        return;
    }
    current_ += piece;
    if (current_.size() <= maxLineBytes_) {
        return;
    }
    // Leading blanks would be trimmed anyway; drop them before cutting.
    const auto rest = trimWhiteSpace(current_);
    current_.erase(0, rest.empty() ? current_.size()
                                   : static_cast<std::size_t>(rest.data() - current_.data()));
    if (current_.size() > maxLineBytes_) {
        current_.resize(utf8Prefix(current_, maxLineBytes_).size());
        currentCut_ = true;
    }
}

void LineTail::keep(std::string_view line) {
    line = trimWhiteSpace(line);
    if (line.empty() || lineCount_ == 0) {
        return;
    }
    if (lines_.size() == lineCount_) {
        lines_.pop_front();
    }
    lines_.emplace_back(line);
}

std::string LineTail::text(std::string_view fallback) const {
    std::deque<std::string_view> shown(lines_.begin(), lines_.end());
    const auto last = trimWhiteSpace(current_);
    if (!last.empty() && lineCount_ > 0) {
        // The unfinished line takes the place of the oldest one: with a limit of 2, kept lines a
        // and b and c still arriving, the result is b and c.
        if (shown.size() == lineCount_) {
            shown.pop_front();
        }
        shown.push_back(last);
    }
    if (shown.empty()) {
        return std::string(fallback);
    }
    std::string joined;
    for (const auto line : shown) {
        if (!joined.empty()) {
            joined += '\n';
        }
        joined += line;
    }
    return joined;
}

}  // namespace orvella
