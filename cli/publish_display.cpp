/*
 * Keeps one row of state per destination and shows the rows as a block redrawn in place, or as
 * plain lines when the terminal cannot do that. Events update a row and draw at once; a timer
 * redraws the block in between so the elapsed time moves. A last call to finish() stops the timer,
 * draws the final state and ends the block with a newline.
 */
#include "cli/publish_display.h"

#include <algorithm>

#include <QString>

#include "cli/console.h"
#include "cli/progress_display.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvella::cli {
namespace {

constexpr int kTickMs = 250;

// Lines are redrawn with cursor movements; a Windows console takes them once
// asked to.
bool terminalTakesCursorMoves() {
#ifdef _WIN32
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    // GetConsoleMode fails when the handle is not a console, and plain lines are used then. The
    // new flag is added to the current mode, so the other settings stay.
    DWORD mode = 0;
    return GetConsoleMode(error, &mode) &&
           SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
#else
    return true;
#endif
}

std::string label(PublishTarget target) {
    return std::string(publishTargetLabel(target));
}

int characterCount(const std::string& text) {
    return static_cast<int>(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size());
}

}  // namespace

PublishDisplay::PublishDisplay(const Console& console, std::vector<PublishTarget> targets,
                               QObject* parent)
    : QObject(parent),
      console_(console),
      terminal_(console.errorIsTerminal() && terminalTakesCursorMoves()),
      targets_(std::move(targets)) {
    elapsed_.start();
    for (PublishTarget target : targets_) {
        rows_[target].message = "Waiting.";
    }
    if (terminal_) {
        connect(&ticker_, &QTimer::timeout, this, &PublishDisplay::draw);
        ticker_.start(kTickMs);
    }
}

PublishDisplay::~PublishDisplay() {
    finish();
}

void PublishDisplay::show(const PublishProgress& event) {
    Row& row = rows_[event.target];
    row.message = Console::printable(event.message);
    row.progress = event.progress;
    row.final = event.isFinal();
    if (terminal_) {
        draw();
        return;
    }
    std::string line = plainLine(event);
    // Compared per destination, so an event from one that arrives between two equal events of
    // another does not cause a repeat.
    if (line != row.lastPlain) {
        console_.errLine(line);
        row.lastPlain = std::move(line);
    }
}

void PublishDisplay::finish() {
    if (finished_) {
        return;
    }
    // The destructor calls this again, and without the flag a second newline would be written.
    finished_ = true;
    ticker_.stop();
    if (terminal_) {
        draw();
        console_.err("\n");
    }
}

std::string PublishDisplay::plainLine(const PublishProgress& event) {
    return label(event.target) + ": " +
           ProgressDisplay::plainLine(Console::printable(event.message),
                                      event.isFinal() ? std::nullopt : event.progress);
}

void PublishDisplay::draw() {
    std::size_t width = 0;
    for (PublishTarget target : targets_) {
        width = std::max(width, label(target).size());
    }
    const int columns = console_.errorColumns();
    const double seconds = static_cast<double>(elapsed_.elapsed()) / 1000.0;
    std::string block;
    if (drawn_ && targets_.size() > 1) {
        // The cursor rests on the last row, so three destinations need a move up by 2. The first
        // draw has no block to return to, and a single row is skipped because terminals treat a
        // count of 0 as 1.
        block += "\x1b[" + std::to_string(targets_.size() - 1) + "A";
    }
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Row& row = rows_[targets_[i]];
        const std::string name = label(targets_[i]);
        std::string line = name + std::string(width + 2 - name.size(), ' ');
        const int rest = columns - static_cast<int>(line.size());
        line += row.final
                    ? QString::fromStdString(row.message).left(std::max(rest - 1, 0)).toStdString()
                    : ProgressDisplay::barLine(row.message, row.progress, seconds, rest);
        line += std::string(std::max(columns - 1 - characterCount(line), 0), ' ');
        // No newline after the last row: the move up in the next draw counts from there.
        block += "\r" + line + (i + 1 < targets_.size() ? "\n" : "");
    }
    console_.err(block);
    drawn_ = true;
}

}  // namespace orvella::cli
