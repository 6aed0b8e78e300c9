/*
 * Turns numbers into short display text: the format picks a rule, and the number goes through
 * fixed, which keeps a set number of decimals, or rounded, which gives a whole number.
 */
#include "domain/editing/value_text.h"

#include <cmath>
#include <cstdio>

namespace orvella {
namespace {

std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string rounded(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", std::llround(value));
    return buffer;
}

}  // namespace

std::string ValueText::time(double seconds) {
    const double minutes = std::trunc(seconds / 60);
    if (minutes == 0) {
        return fixed(seconds, 1) + "s";
    }
    std::string rest = fixed(seconds - minutes * 60, 1);
    // For 65.3 the rest is "5.3", three characters, so one "0" is put in front and the result is
    // "1:05.3".
    if (rest.size() < 4) {
        rest.insert(0, 4 - rest.size(), '0');
    }
    return fixed(minutes, 0) + ":" + rest;
}

std::string ValueText::of(ValueFormat format, double value) {
    switch (format) {
        case ValueFormat::time:
            return time(value);
        case ValueFormat::signedValue:
            return (value >= 0 ? "+" : "") + fixed(value == 0 ? 0.0 : value, 2);  // no "+-0.00"
        case ValueFormat::percent:
            // Scaling comes before rounding, so 0.404 becomes 40.4 and then "40%".
            return rounded(value * 100) + "%";
        case ValueFormat::twoDecimals:
            return fixed(value, 2);
        case ValueFormat::pixels:
            return rounded(value) + " px";
        case ValueFormat::speed:
            return fixed(value, 2) + "x";
    }
    // Reached only when the value matches none of the enumerators.
    return {};
}

}  // namespace orvella
