/*
 * Converts trim text to seconds and back. parseTrimTimecode strips white space and hands text with
 * a colon to parseMinutesAndSeconds, which checks the shape character by character before
 * converting numbers; other text is read as plain seconds. formatTrimTimecode splits a whole count
 * of milliseconds by integer division, so rounding carries into seconds and minutes.
 */
#include "domain/rendering/trim_timecode.h"

#include <cmath>
#include <cstdint>

#include "domain/common/json_fields.h"
#include "domain/common/text.h"

namespace orvella {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - from;
}

// "<minutes>:<seconds>" where minutes are digits and seconds are one digit or
// two below 60, optionally followed by "." and digits.
std::optional<double> parseMinutesAndSeconds(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::size_t minuteDigits = digitRun(text, 0);
    // The digits must run right up to the colon, which refuses "-1:30" and "1 :30". A missing
    // colon fails here too, since npos never equals a digit count.
    if (minuteDigits == 0 || minuteDigits != colon) {
        return std::nullopt;
    }
    const std::string_view seconds = text.substr(colon + 1);
    const std::size_t wholeDigits = digitRun(seconds, 0);
    // With two digits, a first digit above 5 means 60 or more, so "1:60" is refused while "1:7"
    // passes.
    if (wholeDigits == 0 || wholeDigits > 2 || (wholeDigits == 2 && seconds[0] > '5')) {
        return std::nullopt;
    }
    if (wholeDigits < seconds.size()) {
        if (seconds[wholeDigits] != '.') {
            return std::nullopt;
        }
        // At least one digit must follow the point and nothing may follow the digits: "1:30." and
        // "1:30.5x" are refused.
        const std::size_t fractionDigits = digitRun(seconds, wholeDigits + 1);
        if (fractionDigits == 0 || wholeDigits + 1 + fractionDigits != seconds.size()) {
            return std::nullopt;
        }
    }
    const auto minuteValue = parseDecimalReal(text.substr(0, colon));
    const auto secondValue = parseDecimalReal(seconds);
    // The text is below 60 by now, but a long run of nines after "59." can still round up to 60.
    if (!minuteValue || !secondValue || *secondValue >= 60) {
        return std::nullopt;
    }
    const double total = *minuteValue * 60 + *secondValue;
    if (!std::isfinite(total)) {
        return std::nullopt;
    }
    return total;
}

// Expects 0 to 99; a larger value would not give a digit in the first place.
void appendTwoDigits(std::string& out, std::int64_t value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::optional<double> parseTrimTimecode(std::string_view text) {
    text = trimWhiteSpace(text);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.find(':') != std::string_view::npos) {
        return parseMinutesAndSeconds(text);
    }
    // Infinity and NaN are no trim point, so only finite numbers count.
    const auto value = parseDecimalReal(text);
    if (!value || *value < 0) {
        return std::nullopt;
    }
    return *value + 0.0;  // "-0" is 0
}

std::string formatTrimTimecode(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        seconds = 0;
    }
    // Beyond this many milliseconds the count no longer fits 64 bits; such a
    // trim is meaningless anyway, so it is shown at the limit.
    constexpr double kMaxMillis = 9.0e18;
    const double rounded = std::round(seconds * 1000);
    const auto totalMillis = static_cast<std::int64_t>(rounded < kMaxMillis ? rounded : kMaxMillis);
    // 65.5 s is 65500 ms: 1 minute, 5 seconds and 500 ms, written "1:05.5". 59.9996 s rounds to
    // 60000 ms and becomes "1:00".
    const std::int64_t minutes = totalMillis / 60000;
    const std::int64_t wholeSeconds = totalMillis / 1000 % 60;
    std::int64_t millis = totalMillis % 1000;

    std::string text = std::to_string(minutes);
    text.push_back(':');
    appendTwoDigits(text, wholeSeconds);
    if (millis != 0) {
        text.push_back('.');
        // Each further digit is written only while something remains, which drops trailing zeros
        // but keeps leading ones: 50 ms gives ".05".
        text.push_back(static_cast<char>('0' + millis / 100));
        millis %= 100;
        if (millis != 0) {
            text.push_back(static_cast<char>('0' + millis / 10));
            millis %= 10;
            if (millis != 0) {
                text.push_back(static_cast<char>('0' + millis));
            }
        }
    }
    return text;
}

}  // namespace orvella
