/*
 * Keeps one progress line current on a terminal, or writes plain lines when standard error is not
 * one; the choice is made once, at construction. Each show() stores the message and fraction and
 * draws at once, while a timer redraws from that stored state so the clock and the marker move
 * between events. The text is built by static functions that need no display object.
 */
#include "cli/progress_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QString>

#include "cli/console.h"

namespace orvella::cli {
namespace {

constexpr int kTickMs = 250;

// Rounds down, so 0.999 shows as 99 and 100 appears only when the fraction has reached 1.
int percentOf(double fraction) {
    return static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100));
}

std::string bar(std::optional<double> progress, double elapsedSeconds) {
    const int width = ProgressDisplay::kBarWidth;
    if (progress) {
        const auto filled = static_cast<int>(std::lround(std::clamp(*progress, 0.0, 1.0) * width));
        return "[" + std::string(filled, '#') + std::string(width - filled, '-') + "]";
    }
    // A marker bouncing between the ends, four steps a second.
    constexpr int kMarker = 3;
    const int span = width - kMarker;
    // With a width of 20 the span is 17 and a full round trip takes 34 steps: after 5 seconds step
    // is 20, past the far end, so the marker is on its way back at 34 - 20 = 14.
    const int step = static_cast<int>(elapsedSeconds * 4) % (2 * span);
    const int at = step <= span ? step : 2 * span - step;
    return "[" + std::string(at, ' ') + "<=>" + std::string(span - at, ' ') + "]";
}

// At most `characters` characters of `text`, never splitting one.
std::string leftCharacters(std::string_view text, int characters) {
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // QString::left returns the whole string for a negative count, so a very narrow terminal needs
    // the count raised to 0.
    return whole.left(std::max(characters, 0)).toStdString();
}

int characterCount(std::string_view text) {
    return static_cast<int>(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size());
}

}  // namespace

ProgressDisplay::ProgressDisplay(const Console& console, QObject* parent)
    : QObject(parent), console_(console), terminal_(console.errorIsTerminal()) {
    elapsed_.start();
    if (terminal_) {
        connect(&ticker_, &QTimer::timeout, this, &ProgressDisplay::draw);
        ticker_.start(kTickMs);
    }
}

ProgressDisplay::~ProgressDisplay() {
    ticker_.stop();
    clear();
}

void ProgressDisplay::show(const std::string& message, std::optional<double> progress) {
    message_ = Console::printable(message);
    progress_ = progress;
    if (terminal_) {
        draw();
        return;
    }
    std::string line = plainLine(message_, progress);
    // Compared as finished text, so 45.2% and 45.9% with the same message give one line, not two.
    if (line != lastPlain_) {
        console_.errLine(line);
        lastPlain_ = std::move(line);
    }
}

void ProgressDisplay::clear() {
    if (terminal_ && drawn_) {
        // Stops one column short of the edge, because filling the last column could wrap the
        // cursor to the next line.
        console_.err("\r" + std::string(std::max(console_.errorColumns() - 1, 0), ' ') + "\r");
        drawn_ = false;
    }
}

void ProgressDisplay::draw() {
    if (message_.empty() && !progress_) {
        return;  // nothing shown yet
    }
    const double seconds = static_cast<double>(elapsed_.elapsed()) / 1000.0;
    const int columns = console_.errorColumns();
    std::string line = barLine(message_, progress_, seconds, columns);
    // Pad to the full width, so a shorter line hides the end of the longer one before.
    line += std::string(std::max(columns - 1 - characterCount(line), 0), ' ');
    console_.err("\r" + line);
    drawn_ = true;
}

std::string ProgressDisplay::barLine(std::string_view message, std::optional<double> progress,
                                     double elapsedSeconds, int columns) {
    char percent[8];
    if (progress) {
        std::snprintf(percent, sizeof percent, "%3d%%", percentOf(*progress));
    } else {
        std::snprintf(percent, sizeof percent, "%s", " --%");
    }
    std::string line = bar(progress, elapsedSeconds) + " " + percent + "  " +
                       clockText(elapsedSeconds) + " elapsed";
    // The first few percent say little about the pace (ffmpeg is still filling
    // its pipeline): no estimate until there is something to go on.
    if (progress && *progress >= kFirstEstimateAt && *progress < 1) {
        // Assumes a steady pace: 30 seconds at 0.25 gives 30 * 0.75 / 0.25 = 90, shown as 1:30
        // left. The lower bound also keeps the division away from zero.
        line += "  " + clockText(elapsedSeconds * (1 - *progress) / *progress) + " left";
    }
    line += "  ";
    line += message;
    // The message comes last, so a narrow terminal cuts it before the bar and the times.
    return leftCharacters(line, columns - 1);
}

std::string ProgressDisplay::plainLine(std::string_view message, std::optional<double> progress) {
    if (!progress) {
        return std::string(message);
    }
    return std::to_string(percentOf(*progress)) + "% " + std::string(message);
}

std::string ProgressDisplay::clockText(double seconds) {
    const auto total = static_cast<long long>(std::max(seconds, 0.0));
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", minutes, total % 60);
    }
    return text;
}

}  // namespace orvella::cli
