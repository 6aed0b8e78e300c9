/*
 * Exercises the JSON parser, the value views over the tree it builds and the streaming writer. A
 * parse gives either a tree to walk from its root or an error with a problem kind and a full
 * sentence, and both outcomes are pinned by exact cases. Random input then checks what fixed cases
 * cannot: garbage must end in an error or in a tree whose dump parses back to itself. Generated
 * documents must read, dump and stream exactly as the JSON library has them.
 */
#include "domain/common/json_value.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/common/json_document.h"
#include "domain/common/json_writer.h"

namespace orvella {
namespace {

// Supplies the default limits, so that a test names limits just where they matter.
JsonTree::ParseResult parse(std::string text, JsonDocumentLimits limits = {}) {
    return JsonTree::parse(std::move(text), limits);
}

TEST(JsonValueTest, ReadsEveryKindOfValue) {
    const auto result = parse(R"({"n": null, "t": true, "f": false, "i": -42, "r": 2.5,
        "big": 123456789012345678901, "s": "plain", "e": "a\"b\\c\/d\n\u00e9\ud83c\udfac",
        "lone": "\ud800x", "list": [1, [2, []], {}], "obj": {"k": "v"}})");
    ASSERT_TRUE(result.ok()) << result.error.message;
    const JsonValue root = result.tree.root();
    ASSERT_TRUE(root.isObject());
    EXPECT_EQ(root.size(), 11u);
    EXPECT_TRUE(root["n"].isNull());
    EXPECT_TRUE(root["t"].asBoolean());
    EXPECT_TRUE(root["f"].isBoolean());
    EXPECT_FALSE(root["f"].asBoolean());
    EXPECT_TRUE(root["i"].isInteger());
    EXPECT_EQ(root["i"].asInteger(), -42);
    EXPECT_FALSE(root["r"].isInteger());
    EXPECT_EQ(root["r"].asDouble(), 2.5);
    // The value does not fit in 64 bits, so it is kept as a double instead of being cut or
    // refused.
    EXPECT_FALSE(root["big"].isInteger());
    EXPECT_DOUBLE_EQ(root["big"].asDouble(), 123456789012345678901.0);
    EXPECT_EQ(root["s"].asString(), "plain");
    EXPECT_EQ(root["e"].asString(), "a\"b\\c/d\né🎬");
    EXPECT_EQ(root["lone"].asString(), "\xEF\xBF\xBDx");
    // Looking up an absent key gives a null value, so chained reads need no presence check; size
    // or has-style checks are needed to tell it from a stored null.
    EXPECT_TRUE(root["missing"].isNull());

    std::vector<std::string> kinds;
    for (const JsonValue element : root["list"].elements()) {
        kinds.push_back(element.dump());
    }
    // A nested list counts as one element: iteration must step over all of [2, []] to reach {}.
    // The dump is compact, without the blanks of the source.
    EXPECT_EQ(kinds, (std::vector<std::string>{"1", "[2,[]]", "{}"}));
    EXPECT_EQ(root["obj"].dump(), R"({"k":"v"})");

    std::vector<std::string> keys;
    for (const auto& member : root.members()) {
        keys.push_back(std::string(member.key));
    }
    // Members come out in document order, not sorted: a sorted walk would begin with "big".
    EXPECT_EQ(keys.front(), "n");
    EXPECT_EQ(keys.back(), "obj");
}

// A number too large for a double dumps as null because JSON has no infinity, and one too small
// becomes 0.0. An exponent makes a number real, so 5e2 dumps as 500.0, while -0 counts as an
// integer and dumps as 0.
TEST(JsonValueTest, NumbersBeyondADoubleReadAsNullOrZero) {
    const auto result = parse(R"([1e999, -1e999, 1e-999, 0.0000e-400, 5e2, 0.5, -0, 1E+2])");
    ASSERT_TRUE(result.ok()) << result.error.message;
    std::vector<std::string> dumped;
    for (const JsonValue v : result.tree.root().elements()) {
        dumped.push_back(v.dump());
    }
    EXPECT_EQ(dumped, (std::vector<std::string>{"null", "null", "0.0", "0.0", "500.0", "0.5", "0",
                                                "100.0"}));
}

TEST(JsonValueTest, SkipsAByteOrderMarkAndSurroundingSpace) {
    const auto result = parse("\xEF\xBB\xBF \n\t{\"a\": 1}\r\n");
    ASSERT_TRUE(result.ok()) << result.error.message;
    EXPECT_EQ(result.tree.root()["a"].asInteger(), 1);
}

// The text is a std::string and not a pointer because one case starts with a zero byte, which
// would end a C string. The label identifies a case in failure output, where some of the texts
// would be far too long to print.
struct BadDocument {
    const char* label;
    std::string text;
    JsonDocumentProblem problem;
    const char* message;
};

class JsonParseErrorTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(JsonParseErrorTest, RefusesWithAClearSentence) {
    const auto& c = GetParam();
    // The expected messages depend on these limits: 64 levels appears in the depth sentences, and
    // 1 << 20 bytes is the 1.0 MB of the size sentence.
    const auto result = parse(c.text, {.maxBytes = 1 << 20, .maxDepth = 64});
    ASSERT_FALSE(result.ok()) << c.label;
    EXPECT_EQ(result.error.problem, c.problem) << c.label;
    EXPECT_EQ(result.error.message, c.message) << c.label;
    // A failed parse must leave a null root, not a half-built tree.
    EXPECT_TRUE(result.tree.root().isNull());
}

// Builds objects inside one another around the number 1; a depth of 2 gives {"a":{"a":1}}.
std::string nestedObjects(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += "{\"a\":";
    s += "1";
    for (int i = 0; i < depth; ++i)
        s += "}";
    return s;
}

// Lines and columns count from 1, while the UTF-8 offset counts bytes from 0. In the truncated
// case the second line has 12 characters, so column 13 is the place just past the end. For [01]
// the 0 is a complete number, and the complaint falls on the 1 at column 3. The binary case shows
// that bad encoding is reported ahead of bad syntax. The size case is one byte over the limit, so
// both sizes round to 1.0 MB.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonParseErrorTest,
    ::testing::Values(
        BadDocument{"empty", "", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: the document is empty at line 1, column 1."},
        BadDocument{"words", "plain words", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: unexpected character at line 1, column 1."},
        BadDocument{"truncated", "{\n  \"clips\": [", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: the document ends inside a list or object at "
                    "line 2, column 13."},
        BadDocument{"trailing", "{} {}", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: unexpected text after the end of the document "
                    "at line 1, column 4."},
        BadDocument{"trailing comma", "[1,]", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: unexpected character at line 1, column 4."},
        BadDocument{"missing colon", "{\"a\" 1}", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: expected ':' after a member name at line 1, "
                    "column 6."},
        BadDocument{"bare key", "{a: 1}", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: expected a member name in quotes at line 1, "
                    "column 2."},
        BadDocument{"leading zero", "[01]", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: expected ',' or ']' at line 1, column 3."},
        BadDocument{"bare point", "[1.]", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: expected a digit after '.' at line 1, "
                    "column 4."},
        BadDocument{"NaN", "[NaN]", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: unexpected character at line 1, column 2."},
        BadDocument{"raw newline in text", "[\"a\nb\"]", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: control character inside a text at line 1, "
                    "column 4."},
        BadDocument{"bad escape", R"(["\x"])", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: unknown escape at line 1, column 4."},
        BadDocument{"short unicode escape", R"(["\u12"])", JsonDocumentProblem::malformed,
                    "The document is not valid JSON: malformed \\u escape at line 1, column 4."},
        BadDocument{"latin-1 in a text", "{\"name\": \"caf\xe9\"}", JsonDocumentProblem::notUtf8,
                    "The document is not UTF-8 text (invalid byte at offset 13)."},
        BadDocument{"binary", std::string("\x00\x01\xff\xfe", 4), JsonDocumentProblem::notUtf8,
                    "The document is not UTF-8 text (invalid byte at offset 2)."},
        BadDocument{"deep arrays", std::string(100000, '[') + std::string(100000, ']'),
                    JsonDocumentProblem::tooDeep,
                    "The document is nested more than 64 levels deep."},
        BadDocument{"deep objects", nestedObjects(65), JsonDocumentProblem::tooDeep,
                    "The document is nested more than 64 levels deep."},
        BadDocument{"too large", std::string((1 << 20) + 1, ' '), JsonDocumentProblem::tooLarge,
                    "The document is too large (1.0 MB; the limit is 1.0 MB)."}));

TEST(JsonValueTest, AcceptsDepthUpToTheLimitAndBracketsInsideTexts) {
    // Exactly 64 levels pass, where the 65 of the refused case do not; the number in the middle
    // adds no level.
    EXPECT_TRUE(parse(nestedObjects(64), {.maxDepth = 64}).ok());
    // With a limit of 1 the object itself uses up the one level, so this parses only if brackets
    // inside a text are not counted.
    const auto inText = parse(R"({"a": "[[[[[[[[[[[[{{{{{{{{"})", {.maxDepth = 1});
    ASSERT_TRUE(inText.ok());
    EXPECT_EQ(inText.tree.root()["a"].asString(), "[[[[[[[[[[[[{{{{{{{{");
}

TEST(JsonValueTest, RandomGarbageNeverCrashes) {
    // The fixed seed repeats the same generator sequence on each run, so a failing round can be
    // reproduced.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string alphabet = "{}[]\":,0123456789.eE+- \n\\utrfalsn";
    for (int round = 0; round < 2000; ++round) {
        std::string garbage(static_cast<std::size_t>(round % 300), '\0');
        for (char& c : garbage) {
            // Even rounds use arbitrary bytes, which often fail as UTF-8. Odd rounds draw from
            // characters that JSON uses, which gets further into the grammar and now and then
            // gives a valid document.
            c = round % 2 == 0 ? static_cast<char>(byte(rng))
                               : alphabet[static_cast<std::size_t>(byte(rng)) % alphabet.size()];
        }
        const auto result = parse(garbage);
        if (!result.ok()) {
            EXPECT_FALSE(result.error.message.empty());
        } else {
            // Whatever parsed must replay to text that parses to the same text.
            const std::string again = result.tree.root().dump();
            const auto reparsed = parse(again);
            ASSERT_TRUE(reparsed.ok()) << again;
            EXPECT_EQ(reparsed.tree.root().dump(), again);
        }
    }
}

// Random documents, parsed by the JSON library and by the tape, must agree;
// and the streaming writer must produce the library's own text.
class RandomDocuments {
public:
    explicit RandomDocuments(unsigned seed) : rng_(seed) {}

    // Kinds 5 and 6 are the list and the object. Beyond depth 4 the pick covers kinds 0 to 4, all
    // scalars, so the recursion ends with at most five containers inside one another.
    Json next(int depth = 0) {
        const int kind = pick(depth > 4 ? 5 : 7);
        switch (kind) {
            case 0:
                return nullptr;
            case 1:
                return pick(2) == 1;
            case 2:
                // Gives whole numbers from -1000000 to 999999, so both signs occur.
                return static_cast<std::int64_t>(pick(2000000)) - 1000000;
            case 3:
                return std::uniform_real_distribution<double>(-1e9, 1e9)(rng_) / (1 + pick(1000));
            case 4:
                return text();
            case 5: {
                Json list = Json::array();
                for (int i = pick(5); i > 0; --i)
                    list.push_back(next(depth + 1));
                return list;
            }
            default: {
                // The text used as a key may be empty or come up twice; a repeat overwrites the
                // earlier value, so the object can end up smaller than the count picked.
                Json object = Json::object();
                for (int i = pick(5); i > 0; --i)
                    object[text()] = next(depth + 1);
                return object;
            }
        }
    }

private:
    // Gives 0 to n - 1, so n must be at least 1; with 0 the range would be empty, which the
    // distribution does not allow.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::string text() {
        // Each part is a whole character in UTF-8, so any joining of them stays valid. Quotes, the
        // backslash and control characters are here to force escaping. The pick(16) below must
        // match the number of parts.
        static const char* parts[] = {"a",    "B",    " ", "\"", "\\", "/",    "\n", "\t",
                                      "\x01", "\x1f", "é", "字", "🎬",  "\x7f", "'",  ":"};
        std::string s;
        for (int i = pick(8); i > 0; --i)
            s += parts[pick(16)];
        return s;
    }
    std::mt19937 rng_;
};

TEST(JsonValueTest, AgreesWithTheJsonLibraryOnRandomDocuments) {
    RandomDocuments random(1234);
    for (int i = 0; i < 500; ++i) {
        const Json document = random.next();
        // The indented form is parsed, so the blanks and line breaks between tokens are tested
        // too.
        const std::string pretty = encodeJsonDocument(document);
        const auto parsed = parse(pretty);
        ASSERT_TRUE(parsed.ok()) << parsed.error.message << "\n" << pretty;
        // Comparing the values and then the compact text catches different faults: the second also
        // shows a changed number form, such as 5 in place of 5.0.
        EXPECT_EQ(parsed.tree.root().toJson(), document) << pretty;
        EXPECT_EQ(parsed.tree.root().dump(), document.dump());

        std::string streamed;
        JsonTextWriter writer(streamed);
        writeJsonValue(parsed.tree.root(), writer);
        // The writer ends at the last bracket or value, while the encoded document ends with a
        // newline, so one is added before comparing.
        streamed.push_back('\n');
        EXPECT_EQ(streamed, pretty);
    }
}

// member writes a name and a scalar together; key writes just the name and must be followed by a
// value or a begin call. Inside a list the values stand without names.
TEST(JsonWriterTest, WritesTheDocumentForm) {
    std::string out;
    JsonTextWriter w(out);
    w.beginObject();
    w.member("schemaVersion", 1);
    w.member("real", 8.0);
    w.member("tiny", 1e-7);
    // JSON cannot express NaN, so it is written as null, the same as the empty optional below.
    w.member("nan", std::numeric_limits<double>::quiet_NaN());
    w.member("absent", std::optional<std::string>());
    w.member("text", "line\n\"quoted\" \x01 \xff");
    w.key("empty");
    w.beginArray();
    w.endArray();
    w.key("list");
    w.beginArray();
    w.integer(1);
    w.beginObject();
    w.endObject();
    w.endArray();
    w.endObject();
    // Empty containers stay on one line, while filled ones put each entry on its own line, two
    // blanks deeper per level. The invalid byte \xff comes out as U+FFFD, which keeps the output
    // valid UTF-8.
    EXPECT_EQ(out,
              "{\n  \"schemaVersion\": 1,\n  \"real\": 8.0,\n  \"tiny\": 1e-07,\n"
              "  \"nan\": null,\n  \"absent\": null,\n"
              "  \"text\": \"line\\n\\\"quoted\\\" \\u0001 \xEF\xBF\xBD\",\n"
              "  \"empty\": [],\n  \"list\": [\n    1,\n    {}\n  ]\n}");
}

}  // namespace
}  // namespace orvella
