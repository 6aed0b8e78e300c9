/*
 * Formats a time by splitting off whole minutes and rounding what is left.
 */
#include "domain/editing/time_label.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace orvella {
namespace {

std::string oneDecimal(double value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.1f", value);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string("0.0");
}

}  // namespace

std::string timeLabel(double seconds) {
    // NaN and infinity have no whole minutes, and converting them to an integer below would be
    // undefined.
    if (!std::isfinite(seconds)) {
        return "0.0s";
    }
    const double minutes = std::trunc(seconds / 60);
    if (minutes == 0) {
        return oneDecimal(seconds) + "s";
    }
    // For 125 the minutes are 2 and the rest is "5.0", padded to "05.0".
    std::string rest = oneDecimal(seconds - minutes * 60);
    if (rest.size() < 4) {
        rest.insert(0, 4 - rest.size(), '0');
    }
    return std::to_string(static_cast<long long>(minutes)) + ":" + rest;
}

}  // namespace orvella
