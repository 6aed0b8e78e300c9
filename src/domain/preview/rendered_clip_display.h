#pragma once

// The rules the rendered clip player shows a file by: its time texts, the
// shape of its picture and where a press of play starts.

#include <optional>
#include <string>

namespace orvella {

struct RenderedClipDisplay {
    // The picture's shape while the size is not known: a vertical short.
    static constexpr double kFallbackAspectRatio = 9.0 / 16.0;
    // A press of play this close to the end starts again from the beginning.
    static constexpr double kEndTolerance = 0.05;

    // Whole minutes (no hours), ":" and whole seconds as two digits: 75.9
    // gives "1:15". Values that are not finite or not above 0 count as 0.
    static std::string timeText(double seconds);

    // width ÷ height, or 9:16 while either is unknown or below 1.
    static double aspectRatio(std::optional<int> width, std::optional<int> height);

    // Where playing starts from `position` in a file of `duration` seconds.
    static double playStart(double position, double duration);
};

}  // namespace orvella
