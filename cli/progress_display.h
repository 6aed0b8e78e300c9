#pragma once

// How a render's progress is shown on standard error.
//
// On a terminal: one line redrawn in place, at least four times a second,
//   [#########-----------]  45%  0:12 elapsed  0:15 left  Rendering video.
// with a bouncing marker and "--%" while the fraction is not known, cut to
// the terminal's width. Otherwise (a pipe, a file, a log): a plain line
//   45% Rendering video.
// each time the message or the whole percentage changes.

#include <optional>
#include <string>
#include <string_view>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace orvella::cli {

class Console;

class ProgressDisplay : public QObject {
    Q_OBJECT

public:
    static constexpr int kBarWidth = 20;
    // The fraction from which the bar estimates the time left.
    static constexpr double kFirstEstimateAt = 0.05;

    explicit ProgressDisplay(const Console& console, QObject* parent = nullptr);
    ~ProgressDisplay() override;

    void show(const std::string& message, std::optional<double> progress);
    // Takes the bar off the terminal so that other output starts on a clean line.
    void clear();

    static std::string barLine(std::string_view message, std::optional<double> progress,
                               double elapsedSeconds, int columns);
    static std::string plainLine(std::string_view message, std::optional<double> progress);
    // "0:07", "12:30", "1:02:03".
    static std::string clockText(double seconds);

private:
    void draw();

    const Console& console_;
    bool terminal_;
    QElapsedTimer elapsed_;
    QTimer ticker_;
    std::string message_;
    std::optional<double> progress_;
    std::string lastPlain_;
    bool drawn_ = false;
};

}  // namespace orvella::cli
