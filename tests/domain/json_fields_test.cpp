/*
 * Checks the lenient readers that turn a JSON value into a number, integer, boolean or text, and
 * the by-name lookup over an object's members. Four table-driven suites pair a JSON literal with
 * an expected optional, where nullopt means the value has no reading of that kind. The closing
 * tests cover the lookup, whose typed getters take a fallback and return it when the member is
 * missing or cannot be read.
 */
#include "domain/common/json_fields.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "domain/editing/timeline_enums.h"
#include "support/json_test_support.h"

namespace orvella {
namespace {

using test::parseJson;

// The json field is a whole document, so a JSON text needs its own escaped quotes: "0.5" is a
// number here, while "\"0.5\"" is a text.
struct RealCase {
    const char* json;
    std::optional<double> expected;
};

class LenientRealTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(LenientRealTest, ReadsNumbersAndDecimalTexts) {
    const auto& c = GetParam();
    EXPECT_EQ(lenientReal(parseJson(c.json).root()), c.expected) << c.json;
}

// A text may have blanks around it, one leading plus and an exponent, but all the rest must be a
// decimal number, so "1.5x" and "0x10" give nothing. Overflow and underflow differ: 1e999 gives
// nothing, while 1e-999 reads as 0.0. The twenty-digit case is the largest unsigned 64-bit
// integer, which must still come through as a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientRealTest,
    ::testing::Values(RealCase{"0.5", 0.5}, RealCase{"7", 7.0}, RealCase{"-2", -2.0},
                      RealCase{"18446744073709551615", 18446744073709551615.0},
                      RealCase{"\"0.5\"", 0.5}, RealCase{"\" 2.5 \"", 2.5}, RealCase{"\"+3\"", 3.0},
                      RealCase{"\"1e3\"", 1000.0}, RealCase{"\"loud\"", std::nullopt},
                      RealCase{"\"\"", std::nullopt}, RealCase{"\"1.5x\"", std::nullopt},
                      RealCase{"\"--1\"", std::nullopt}, RealCase{"\"+-1\"", std::nullopt},
                      RealCase{"\"0x10\"", std::nullopt},
                      // Non-finite texts would leak into filter graphs as "nan".
                      RealCase{"\"NaN\"", std::nullopt}, RealCase{"\"nan\"", std::nullopt},
                      RealCase{"\"Infinity\"", std::nullopt}, RealCase{"\"-inf\"", std::nullopt},
                      RealCase{"\"1e999\"", std::nullopt}, RealCase{"1e999", std::nullopt},
                      RealCase{"1e-999", 0.0}, RealCase{"true", std::nullopt},
                      RealCase{"null", std::nullopt}, RealCase{"[1]", std::nullopt},
                      RealCase{"{\"a\":1}", std::nullopt}));

struct IntegerCase {
    const char* json;
    std::optional<int> expected;
};

// Each value type has its own fixture class because a parameterised suite is tied to one parameter
// type.
class LenientIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(LenientIntegerTest, TruncatesTowardZeroAndRefusesOutOfRange) {
    const auto& c = GetParam();
    EXPECT_EQ(lenientInteger(parseJson(c.json).root()), c.expected) << c.json;
}

// Numbers and texts follow different rules: the number 2.9 is cut to 2 and -2.9 to -2, but the
// text "2.5" is refused because a text must hold a whole number. The limits are those of a 32-bit
// int: 2147483647 is read, and 2147483648 gives nothing instead of wrapping or being clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientIntegerTest,
    ::testing::Values(
        IntegerCase{"2", 2}, IntegerCase{"2.9", 2}, IntegerCase{"-2.9", -2},
        IntegerCase{"25.5", 25}, IntegerCase{"\"720\"", 720}, IntegerCase{"\" -4 \"", -4},
        IntegerCase{"\"x\"", std::nullopt}, IntegerCase{"\"2.5\"", std::nullopt},
        IntegerCase{"\"\"", std::nullopt}, IntegerCase{"2147483647", 2147483647},
        IntegerCase{"2147483648", std::nullopt}, IntegerCase{"-2147483649", std::nullopt},
        IntegerCase{"18446744073709551615", std::nullopt}, IntegerCase{"1e300", std::nullopt},
        IntegerCase{"\"99999999999999999999\"", std::nullopt}, IntegerCase{"true", std::nullopt},
        IntegerCase{"null", std::nullopt}));

struct BooleanCase {
    const char* json;
    std::optional<bool> expected;
};

class LenientBooleanTest : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(LenientBooleanTest, OnlyBooleansAndTrueTextsCount) {
    const auto& c = GetParam();
    EXPECT_EQ(lenientBoolean(parseJson(c.json).root()), c.expected) << c.json;
}

// A text always has a boolean reading: true when it spells "true" in any case, false otherwise.
// That makes "yes", "1" and " true" with its leading blank false, not absent. Numbers, null and
// lists have no reading, so a caller's fallback can apply to them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientBooleanTest,
    ::testing::Values(BooleanCase{"true", true}, BooleanCase{"false", false},
                      BooleanCase{"\"TRUE\"", true}, BooleanCase{"\"True\"", true},
                      BooleanCase{"\"False\"", false}, BooleanCase{"\"yes\"", false},
                      BooleanCase{"\"1\"", false}, BooleanCase{"\" true\"", false},
                      BooleanCase{"1", std::nullopt}, BooleanCase{"0", std::nullopt},
                      BooleanCase{"null", std::nullopt}, BooleanCase{"[]", std::nullopt}));

struct TextCase {
    const char* json;
    std::optional<std::string> expected;
};

class LenientTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LenientTextTest, TakesTheTextFormAndTreatsEmptyAsAbsent) {
    const auto& c = GetParam();
    EXPECT_EQ(lenientText(parseJson(c.json).root()), c.expected) << c.json;
}

// Numbers keep the form they have as JSON, so 5.0 stays "5.0" and does not become "5". The empty
// text counts as absent, but a single blank is kept as a real text.
INSTANTIATE_TEST_SUITE_P(Cases, LenientTextTest,
                         ::testing::Values(TextCase{"\"clip\"", "clip"}, TextCase{"5", "5"},
                                           TextCase{"5.0", "5.0"}, TextCase{"-0.25", "-0.25"},
                                           TextCase{"true", "true"}, TextCase{"\"\"", std::nullopt},
                                           TextCase{"null", std::nullopt}, TextCase{"\" \"", " "}));

// A root that is not an object must behave like one without members: lookups find nothing, typed
// getters return their fallback and value gives null. Callers therefore need no check of the
// root's kind first.
TEST(JsonFieldsTest, NonObjectsReadAsEmptyObjects) {
    for (const char* text : {"null", "[1,2]", "3", "\"x\"", "true"}) {
        const JsonTree tree = parseJson(text);
        const JsonFields fields(tree.root());
        EXPECT_FALSE(fields.has("x")) << text;
        EXPECT_EQ(fields.real("x", 4.0), 4.0) << text;
        EXPECT_EQ(fields.integer("x", 3), 3) << text;
        EXPECT_TRUE(fields.value("x").isNull()) << text;
    }
}

TEST(JsonFieldsTest, FindsMembersInAnyOrderAndTellsNullFromMissing) {
    const JsonTree tree = parseJson(R"({"a": 1, "b": null, "c": "TRUE", "d": "slideUp"})");
    const JsonFields fields(tree.root());
    // Out of order on purpose: the lookup cursor must wrap around.
    EXPECT_EQ(fields.enumeration("d", TimelineTransition::cut), TimelineTransition::slideUp);
    EXPECT_EQ(fields.integer("a", 0), 1);
    EXPECT_TRUE(fields.boolean("c", false));
    // A member holding null is present for has, yet the text getter below still falls back, so has
    // alone does not promise a usable value.
    EXPECT_TRUE(fields.has("b"));
    EXPECT_FALSE(fields.has("e"));
    EXPECT_EQ(fields.text("b", "fallback"), "fallback");
    // Reading the same member again shows that a lookup does not use it up.
    EXPECT_EQ(fields.integer("a", 0), 1);
}

// A stored name must match exactly: "Dissolve" with a capital gives the fallback, and so does the
// number 3, which is not taken as an enumerator's index.
TEST(JsonFieldsTest, EnumerationsMatchCaseSensitivelyAndFallBack) {
    const JsonTree tree =
        parseJson(R"({"exact": "fadeThroughBlack", "capital": "Dissolve", "number": 3})");
    const JsonFields fields(tree.root());
    EXPECT_EQ(fields.enumeration("exact", TimelineTransition::cut),
              TimelineTransition::fadeThroughBlack);
    EXPECT_EQ(fields.enumeration("capital", TimelineTransition::cut), TimelineTransition::cut);
    EXPECT_EQ(fields.enumeration("number", TimelineTransition::wipeUp), TimelineTransition::wipeUp);
    EXPECT_EQ(fields.enumeration("missing", VoiceEffect::echo), VoiceEffect::echo);
}

}  // namespace
}  // namespace orvella
