/*
 * Pins down how date-times are written as ISO text, read back and limited in range. Values are
 * built from microsecond counts since 1970, either as local time or as UTC. The writing test
 * compares toString with fixed text; the reading test runs parse and checks its result through
 * toString, so a fault in writing can fail it too. The last two tests join both directions, first
 * for sample values and then at the outermost instants that parse accepts.
 */
#include "domain/library/date_time.h"

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Counts are in microseconds. A day is 86,400,000,000 of them, more than 32 bits hold, hence the
// 64-bit type.
constexpr std::int64_t kSecond = 1'000'000;
constexpr std::int64_t kDay = 86'400 * kSecond;
// 2024-12-15T00:00:00 counted from 1970-01-01.
constexpr std::int64_t kDec15 = 20072 * kDay;

TEST(DateTimeTest, WritesMillisecondsAlwaysAndMicrosecondsOnlyWhenPresent) {
    struct Case {
        DateTime value;
        const char* expected;
    };
    // The last three digits appear only when they are not zero: 123'000 gives .123, while 1 gives
    // .000001. Counts before 1970 must round down to the earlier day: -1 is the last microsecond
    // of 1969-12-31, not a negative time on 1970-01-01. Years outside 0000-9999 get a sign and six
    // digits, and year 0 exists, so the day before 0000-01-01 falls in -000001.
    const Case cases[] = {
        {DateTime(), "1970-01-01T00:00:00.000"},
        {DateTime::fromLocalMicros(kDec15 + (9 * 3600 + 30 * 60 + 5) * kSecond + 123'000),
         "2024-12-15T09:30:05.123"},
        {DateTime::fromLocalMicros(kDec15 + 123'456), "2024-12-15T00:00:00.123456"},
        {DateTime::fromLocalMicros(kDec15 + 1), "2024-12-15T00:00:00.000001"},
        {DateTime::fromLocalMicros(kDec15 + 100'000), "2024-12-15T00:00:00.100"},
        {DateTime::fromUtcMicros(kDec15 + 86'399 * kSecond + 999'999),
         "2024-12-15T23:59:59.999999Z"},
        {DateTime::fromUtcMicros(kDec15), "2024-12-15T00:00:00.000Z"},
        {DateTime::fromLocalMicros(-1000), "1969-12-31T23:59:59.999"},
        {DateTime::fromLocalMicros(-1), "1969-12-31T23:59:59.999999"},
        {DateTime::fromLocalMicros(19782 * kDay), "2024-02-29T00:00:00.000"},
        {DateTime::fromLocalMicros(2'932'897 * kDay), "+010000-01-01T00:00:00.000"},
        {DateTime::fromLocalMicros(-719'162 * kDay), "0001-01-01T00:00:00.000"},
        {DateTime::fromLocalMicros(-719'528 * kDay), "0000-01-01T00:00:00.000"},
        {DateTime::fromLocalMicros(-719'529 * kDay), "-000001-12-31T00:00:00.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toString(), c.expected);
    }
}

TEST(DateTimeTest, ReadsIsoTextLeniently) {
    struct Case {
        const char* text;
        std::optional<std::string> written;  // nothing when the text is refused
    };
    // An offset is subtracted to reach UTC: 09:30:05+05:30 becomes 04:00:05Z, and 01:00-0800
    // becomes 09:00Z. This can change the date, as where 00:30+01:00 on 1 March 2024 lands on 29
    // February. Fraction digits after the sixth are cut off, not rounded, so .1234567 reads as
    // .123456. A year without a sign has exactly four digits, which is why 12024 is refused and
    // +010000 is read.
    const Case cases[] = {
        // what the studio writes
        {"2024-12-15T09:30:05.123", "2024-12-15T09:30:05.123"},
        {"2024-12-15T09:30:05.123456", "2024-12-15T09:30:05.123456"},
        {"2024-12-15T09:30:05.123456Z", "2024-12-15T09:30:05.123456Z"},
        // shorter and other forms
        {"2024-12-15", "2024-12-15T00:00:00.000"},
        {"20241215", "2024-12-15T00:00:00.000"},
        {"2024-12-15 09:30", "2024-12-15T09:30:00.000"},
        {"2024-12-15T09", "2024-12-15T09:00:00.000"},
        {"2024-12-15t093005", "2024-12-15T09:30:05.000"},
        {"2024-12-15T09:30:05,5", "2024-12-15T09:30:05.500"},
        {"2024-12-15T09:30:05.1234567", "2024-12-15T09:30:05.123456"},
        {"2024-12-15T09:30:05.100000", "2024-12-15T09:30:05.100"},
        {"  2024-12-15T09:30:05.000\n", "2024-12-15T09:30:05.000"},
        // a zone turns the value into a UTC instant
        {"2024-12-15T09:30:05z", "2024-12-15T09:30:05.000Z"},
        {"2024-12-15T09:30:05 Z", "2024-12-15T09:30:05.000Z"},
        {"2024-12-15T09:30:05.000001+05:30", "2024-12-15T04:00:05.000001Z"},
        {"2024-12-15T01:00:00-0800", "2024-12-15T09:00:00.000Z"},
        {"2024-12-15T23:30:00-01", "2024-12-16T00:30:00.000Z"},
        {"2024-03-01T00:30+01:00", "2024-02-29T23:30:00.000Z"},
        // years outside 0000-9999
        {"+010000-01-01T00:00:00.000", "+010000-01-01T00:00:00.000"},
        {"-000001-12-31", "-000001-12-31T00:00:00.000"},
        {"+2024-12-15", "2024-12-15T00:00:00.000"},
        // refused
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"2024", std::nullopt},
        {"2024-12", std::nullopt},
        {"2024-1-5", std::nullopt},
        {"12024-01-01", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-00-10", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-12-15T24:00", std::nullopt},
        {"2024-12-15T09:60", std::nullopt},
        {"2024-12-15T09:30:60", std::nullopt},
        {"2024-12-15T09:30:05.", std::nullopt},
        {"2024-12-15T09:3", std::nullopt},
        {"2024-12-15T", std::nullopt},
        {"2024-12-15X09:30", std::nullopt},
        {"2024-12-15T09:30:05+24:00", std::nullopt},
        {"2024-12-15T09:30:05Zjunk", std::nullopt},
        {"2024-12-15Z", std::nullopt},
        {"12/15/2024", std::nullopt},
        {"yesterday", std::nullopt},
        {"+999999-01-01", std::nullopt},
        {"-999999-01-01", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::parse(c.text);
        // From here on both are present or both are absent, so the expected text is dereferenced
        // only when it exists. The quotes make blank input visible in the message.
        ASSERT_EQ(parsed.has_value(), c.written.has_value()) << "\"" << c.text << "\"";
        if (parsed) {
            EXPECT_EQ(parsed->toString(), *c.written) << c.text;
            // The expected text doubles as the expected kind: a final Z stands for UTC, any other
            // ending for local time.
            EXPECT_EQ(parsed->isUtc(), c.written->back() == 'Z') << c.text;
        }
    }
}

// Whatever is written reads back as the same value, to the microsecond.
TEST(DateTimeTest, WrittenFormReadsBackUnchanged) {
    // The samples sit on both sides of 1970, of the step from microseconds to milliseconds and of
    // the change to six-digit years, and at both ends of the range.
    const std::int64_t samples[] = {0,
                                    1,
                                    -1,
                                    999,
                                    1000,
                                    kDec15 + 123'456,
                                    kDec15 + 59 * kSecond + 999'999,
                                    -62'135'596'800 * kSecond,            // 0001-01-01
                                    253'402'300'799 * kSecond + 999'999,  // 9999-12-31T23:59:59
                                    253'402'300'800 * kSecond,            // 10000-01-01
                                    DateTime::kMaxMicros,
                                    -DateTime::kMaxMicros};
    for (const std::int64_t micros : samples) {
        // Each count is tried as local time and as UTC, because in the text only the Z tells them
        // apart.
        for (const DateTime value :
             {DateTime::fromLocalMicros(micros), DateTime::fromUtcMicros(micros)}) {
            const auto read = DateTime::parse(value.toString());
            ASSERT_TRUE(read) << value.toString();
            EXPECT_EQ(*read, value) << value.toString();
        }
    }
}

TEST(DateTimeTest, InstantsBeyondTheRangeAreRefused) {
    // The limit lies 100,000,000 days after 1970-01-01, or 8.64e18 microseconds. That is below the
    // 64-bit maximum of about 9.22e18, so adding 1 to it below does not overflow.
    const std::string lastDay = DateTime::fromLocalMicros(DateTime::kMaxMicros).toString();
    EXPECT_EQ(lastDay, "+275760-09-13T00:00:00.000");
    // A value past the limit can still be built and written; it is parse that refuses the text.
    EXPECT_FALSE(DateTime::parse(DateTime::fromLocalMicros(DateTime::kMaxMicros + 1).toString()));
    EXPECT_FALSE(DateTime::parse("+275760-09-13T00:00:00.000001"));
    // The zone decides which side of the limit the instant falls on.
    EXPECT_EQ(DateTime::parse("+275760-09-13T01:00:00+01:00"),
              DateTime::fromUtcMicros(DateTime::kMaxMicros));
    // Being one minute behind UTC, this is 00:01Z, a minute past the limit, although its local
    // part equals the limit.
    EXPECT_FALSE(DateTime::parse("+275760-09-13T00:00:00-00:01"));
    EXPECT_EQ(DateTime::parse("-271821-04-20T00:00:00"),
              DateTime::fromLocalMicros(-DateTime::kMaxMicros));
    EXPECT_FALSE(DateTime::parse("-271821-04-19T23:59:59.999999"));
    // The same digits without a zone were accepted above; with +01:00 the instant is 23:00Z on the
    // day before, which is too early.
    EXPECT_FALSE(DateTime::parse("-271821-04-20T00:00:00+01:00"));
}

}  // namespace
}  // namespace orvella
