/*
 * Converts between date text and a signed count of microseconds from 1970 plus a UTC flag. Parsing
 * moves one Reader over the trimmed text through readDate, readTime and readZone in that order;
 * each consumes its own part, and whatever it leaves must suit the next or the text is refused.
 * The calendar date becomes a day count through daysFromCivil, and toString goes back through
 * civilFromDays. Both directions share the same day length, and the range limits are applied while
 * parsing, not in the fromLocalMicros and fromUtcMicros factories.
 */
#include "domain/library/date_time.h"

#include "domain/common/hashing.h"

namespace orvella {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;
constexpr std::int64_t kMaxDays = 100'000'000;

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the
// era-based algorithms of H. Hinnant, exact for every 64-bit day count used here).
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end. For 2000-03-01 the era is 5 and doe is 0, giving 5 * 146097 -
    // 719468 = 11017.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted by 399 to land in the era
    // below; yoe then stays within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<std::int64_t>(y - era * 400);
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr CivilDate civilFromDays(std::int64_t z) {
    // Moves the origin to 0000-03-01, the start of an era, undoing the last step of daysFromCivil.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February, which the return below
    // places in the next calendar year.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

static_assert(daysFromCivil(1970, 1, 1) == 0);
static_assert(daysFromCivil(2000, 3, 1) == 11017);
static_assert(civilFromDays(-1).year == 1969 && civilFromDays(-1).day == 31);

constexpr bool isLeapYear(std::int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

constexpr int daysInMonth(std::int64_t y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1..12, since it indexes the table directly.
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

// Rounds down where plain division rounds toward zero. One microsecond before 1970 must give day
// -1 with 86,399,999,999 microseconds left over, not day 0 with a negative rest that putDigits
// could not write.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A cursor over the text being parsed.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    // The '\0' at the end matches none of the characters passed to accept, so the cursor does not
    // run past the text.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool accept(char c) {
        if (peek() == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Length of the run of ASCII digits at the cursor.
    std::size_t digitRun() const {
        std::size_t n = 0;
        while (pos_ + n < text_.size() && text_[pos_ + n] >= '0' && text_[pos_ + n] <= '9') {
            ++n;
        }
        return n;
    }
    // Exactly `count` digits as a number, or nothing.
    std::optional<std::int64_t> digits(std::size_t count) {
        // A run that is too short consumes nothing; a longer one leaves its remaining digits for
        // the next read.
        if (digitRun() < count) {
            return std::nullopt;
        }
        std::int64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value = value * 10 + (text_[pos_++] - '0');
        }
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view trimAscii(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

struct ParsedDate {
    std::int64_t year;
    std::int64_t month;
    std::int64_t day;
};

// "2024-12-15", "20241215", "+012024-12-15", "-0001-01-01".
std::optional<ParsedDate> readDate(Reader& in) {
    // Noted before accept consumes the sign.
    const bool negative = in.peek() == '-';
    const bool sign = in.accept('-') || in.accept('+');
    const std::size_t run = in.digitRun();
    // The extended form has a dash after the year; the basic form runs the
    // year, month and day together.
    const bool basic = run >= 8;
    // The last four digits of a basic run are month and day: "20241215" has 8, leaving 4 for the
    // year, and "+0120241215" has 10, leaving 6.
    const std::size_t yearDigits = basic ? run - 4 : run;
    if (yearDigits < 4 || yearDigits > 6 || (!sign && yearDigits != 4)) {
        return std::nullopt;
    }
    ParsedDate date{};
    date.year = *in.digits(yearDigits);
    if (negative) {
        date.year = -date.year;
    }
    if (!basic && !in.accept('-')) {
        return std::nullopt;
    }
    const auto month = in.digits(2);
    if (!month || (!basic && !in.accept('-'))) {
        return std::nullopt;
    }
    const auto day = in.digits(2);
    if (!day) {
        return std::nullopt;
    }
    date.month = *month;
    date.day = *day;
    // The month is tested before the day because daysInMonth uses it as an index.
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > daysInMonth(date.year, static_cast<int>(date.month))) {
        return std::nullopt;
    }
    return date;
}

// "09", "09:30", "09:30:15", "0930", "093015", each with an optional fraction
// after the seconds. Gives microseconds since midnight.
std::optional<std::int64_t> readTime(Reader& in) {
    const auto hour = in.digits(2);
    if (!hour || *hour > 23) {
        return std::nullopt;
    }
    std::int64_t minute = 0;
    std::int64_t second = 0;
    std::int64_t fraction = 0;
    const bool extended = in.peek() == ':';
    const auto readPart = [&](std::int64_t& part) {
        if (extended && !in.accept(':')) {
            return false;
        }
        const auto value = in.digits(2);
        if (!value || *value > 59) {
            return false;
        }
        part = *value;
        return true;
    };
    // Minutes are optional, but a colon after the hour commits to them: "09:" is refused while
    // "09" is accepted.
    if (extended || in.digitRun() > 0) {
        if (!readPart(minute)) {
            return std::nullopt;
        }
        // The separator style must stay the same: after "09:30" bare digits are not read as
        // seconds, so "09:3015" leaves "15", which readZone refuses.
        if (in.peek() == ':' || (!extended && in.digitRun() > 0)) {
            if (!readPart(second)) {
                return std::nullopt;
            }
            if (in.accept('.') || in.accept(',')) {
                const std::size_t run = in.digitRun();
                if (run == 0) {
                    return std::nullopt;
                }
                // Microseconds are the finest unit kept; further digits are dropped.
                const std::size_t used = run < 6 ? run : 6;
                fraction = *in.digits(used);
                // Scales a short fraction up to microseconds: ".25" reads as 25 and becomes
                // 250000.
                for (std::size_t i = used; i < 6; ++i) {
                    fraction *= 10;
                }
                in.digits(run - used);
            }
        }
    }
    return ((*hour * 60 + minute) * 60 + second) * kMicrosPerSecond + fraction;
}

// "Z", "+05:30", "-0800", "+01". Gives the offset from UTC in microseconds.
std::optional<std::int64_t> readZone(Reader& in) {
    if (in.accept('Z') || in.accept('z')) {
        return 0;
    }
    const bool negative = in.peek() == '-';
    if (!in.accept('-') && !in.accept('+')) {
        return std::nullopt;
    }
    const auto hours = in.digits(2);
    if (!hours || *hours > 23) {
        return std::nullopt;
    }
    std::int64_t minutes = 0;
    const bool colon = in.accept(':');
    if (colon || in.digitRun() > 0) {
        const auto value = in.digits(2);
        if (!value || *value > 59) {
            return std::nullopt;
        }
        minutes = *value;
    }
    const std::int64_t offset = (*hours * 60 + minutes) * 60 * kMicrosPerSecond;
    return negative ? -offset : offset;
}

// Fills the field from the right with leading zeros and returns the position after it. The value
// must not be negative, and digits beyond the width are lost.
char* putDigits(char* out, std::int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

}  // namespace

std::optional<DateTime> DateTime::parse(std::string_view text) {
    Reader in(trimAscii(text));
    const auto date = readDate(in);
    if (!date) {
        return std::nullopt;
    }
    // Six-digit years stay far inside 64 bits as days; the range check below
    // keeps the microsecond count inside them too.
    const std::int64_t days =
        daysFromCivil(date->year, static_cast<int>(date->month), static_cast<int>(date->day));
    if (days < -kMaxDays || days > kMaxDays) {
        return std::nullopt;
    }
    std::int64_t micros = days * kMicrosPerDay;
    bool utc = false;
    // A date alone stands for local midnight.
    if (!in.atEnd()) {
        if (!in.accept('T') && !in.accept('t') && !in.accept(' ')) {
            return std::nullopt;
        }
        const auto time = readTime(in);
        if (!time) {
            return std::nullopt;
        }
        micros += *time;
        if (!in.atEnd()) {
            in.accept(' ');
            const auto offset = readZone(in);
            if (!offset || !in.atEnd()) {
                return std::nullopt;
            }
            // The offset is how far the written clock is ahead of UTC, so it is subtracted:
            // 09:30+05:30 becomes 04:30 UTC.
            micros -= *offset;
            utc = true;
        }
    }
    // A second check is needed because the time and offset can push a value on the last permitted
    // day over the limit.
    if (micros < -kMaxMicros || micros > kMaxMicros) {
        return std::nullopt;
    }
    return DateTime(micros, utc);
}

std::string DateTime::toString() const {
    const std::int64_t days = floorDiv(micros_, kMicrosPerDay);
    std::int64_t rest = micros_ - days * kMicrosPerDay;
    const CivilDate date = civilFromDays(days);

    // The longest form, with a signed six-digit year, microseconds and "Z", takes 30 characters.
    char buffer[40];
    char* p = buffer;
    if (date.year >= 0 && date.year <= 9999) {
        p = putDigits(p, date.year, 4);
    } else {
        *p++ = date.year < 0 ? '-' : '+';
        p = putDigits(p, date.year < 0 ? -date.year : date.year, 6);
    }
    *p++ = '-';
    p = putDigits(p, date.month, 2);
    *p++ = '-';
    p = putDigits(p, date.day, 2);
    *p++ = 'T';
    // Splits off the two groups of three digits, which leaves whole seconds in rest for the clock
    // fields.
    const std::int64_t micro = rest % 1000;
    rest /= 1000;
    const std::int64_t milli = rest % 1000;
    rest /= 1000;
    p = putDigits(p, rest / 3600, 2);
    *p++ = ':';
    p = putDigits(p, rest / 60 % 60, 2);
    *p++ = ':';
    p = putDigits(p, rest % 60, 2);
    *p++ = '.';
    p = putDigits(p, milli, 3);
    if (micro != 0) {
        p = putDigits(p, micro, 3);
    }
    if (utc_) {
        *p++ = 'Z';
    }
    return std::string(buffer, p);
}

std::size_t DateTime::hashValue() const {
    return hashFields(micros_, utc_);
}

}  // namespace orvella
