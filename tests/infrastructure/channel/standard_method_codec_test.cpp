/*
 * Checks the binary codec for values, method calls and replies from both sides. Round trips show
 * that decoding undoes encoding, the layout test pins the exact bytes, and the malformed table
 * pins which messages are refused and with what words. Since the layout is fixed by literal bytes,
 * a change made to encoder and decoder alike passes the round trips but still fails there. A last
 * test feeds random and damaged messages to the three decoders.
 */
#include "infrastructure/channel/standard_method_codec.h"

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

// Wraps the number 7 in depth lists, so nested(2) is [[7]] and nested(0) is the bare number.
EncodableValue nested(int depth) {
    EncodableValue value = std::int32_t{7};
    for (int i = 0; i < depth; ++i) {
        value = EncodableList{value};
    }
    return value;
}

ByteMessage bytes(std::initializer_list<int> values) {
    ByteMessage out;
    for (int v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

struct RoundTrip {
    const char* name;
    EncodableValue value;
};

class RoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTripTest, DecodesWhatItEncodes) {
    const EncodableValue& value = GetParam().value;
    auto decoded = StandardMethodCodec::decodeValue(StandardMethodCodec::encodeValue(value));
    ASSERT_TRUE(decoded.ok()) << decoded.message();
    EXPECT_EQ(decoded.value(), value);
}

// The string lengths sit on both sides of the size forms: 253 is the last to fit in a single size
// byte, 254 to 65535 use marker 254 and two bytes, and 65536 needs marker 255 and four. LongList
// passes the first limit with 300 elements. DeepestAllowed lies exactly at kMaxNesting. The names
// become parts of the test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTripTest,
    ::testing::Values(
        RoundTrip{"Null", EncodableValue()}, RoundTrip{"True", true}, RoundTrip{"False", false},
        RoundTrip{"Int32Zero", std::int32_t{0}}, RoundTrip{"Int32Minus", std::int32_t{-1}},
        RoundTrip{"Int32Min", std::numeric_limits<std::int32_t>::min()},
        RoundTrip{"Int32Max", std::numeric_limits<std::int32_t>::max()},
        RoundTrip{"Int64Small", std::int64_t{5}},
        RoundTrip{"Int64Min", std::numeric_limits<std::int64_t>::min()},
        RoundTrip{"Int64Max", std::numeric_limits<std::int64_t>::max()}, RoundTrip{"Double", 1.5},
        RoundTrip{"NegativeZero", -0.0},
        RoundTrip{"Infinity", std::numeric_limits<double>::infinity()},
        RoundTrip{"Denormal", std::numeric_limits<double>::denorm_min()},
        RoundTrip{"EmptyString", ""}, RoundTrip{"Unicode", "C:\\Vidéos\\ünï 🎬.mp4"},
        RoundTrip{"EmbeddedZero", std::string("a\0b", 3)},
        RoundTrip{"String253", std::string(253, 'x')},
        RoundTrip{"String254", std::string(254, 'x')},
        RoundTrip{"String65535", std::string(65535, 'x')},
        RoundTrip{"String65536", std::string(65536, 'x')},
        RoundTrip{"EmptyBytes", EncodableBytes{}},
        RoundTrip{"Bytes", EncodableBytes{0, 1, 127, 128, 254, 255}},
        RoundTrip{"EmptyList", EncodableList{}},
        RoundTrip{"MixedList", EncodableList{EncodableValue(), true, std::int32_t{3},
                                             std::int64_t{4}, 2.5, "five", EncodableBytes{6}}},
        RoundTrip{"LongList", EncodableList(300, EncodableValue("p"))},
        RoundTrip{"EmptyMap", EncodableMap{}},
        RoundTrip{"MapWithAnyKeys", EncodableMap{{"name", "clip"},
                                                 {std::int32_t{1}, EncodableList{"a", "b"}},
                                                 {EncodableValue(), EncodableMap{{false, 0.25}}}}},
        RoundTrip{"DeepestAllowed", nested(StandardMethodCodec::kMaxNesting)}),
    [](const auto& param) { return std::string(param.param.name); });

// NaN is not equal to itself, so the comparison in RoundTripTest would fail even after a perfect
// trip. The bits are compared instead.
TEST(StandardMethodCodecTest, NotANumberKeepsItsBits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto decoded = StandardMethodCodec::decodeValue(StandardMethodCodec::encodeValue(nan));
    ASSERT_TRUE(decoded.ok());
    ASSERT_NE(decoded->as<double>(), nullptr);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*decoded->as<double>()),
              std::bit_cast<std::uint64_t>(nan));
}

// The documented layout, byte for byte.
TEST(StandardMethodCodecTest, WritesTheDocumentedLayout) {
    EXPECT_EQ(StandardMethodCodec::encodeValue({}), bytes({0}));
    EXPECT_EQ(StandardMethodCodec::encodeValue(true), bytes({1}));
    EXPECT_EQ(StandardMethodCodec::encodeValue(false), bytes({2}));
    // Integers are two's complement with the lowest byte first, so -2, which is 0xFFFFFFFE, starts
    // with FE.
    EXPECT_EQ(StandardMethodCodec::encodeValue(std::int32_t{-2}),
              bytes({3, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(StandardMethodCodec::encodeValue(std::int64_t{0x0102030405060708}),
              bytes({4, 8, 7, 6, 5, 4, 3, 2, 1}));
    // As an IEEE 754 double 1.0 is 0x3FF0000000000000, also written lowest byte first.
    EXPECT_EQ(StandardMethodCodec::encodeValue(1.0), bytes({6, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(StandardMethodCodec::encodeValue("ab"), bytes({7, 2, 'a', 'b'}));
    EXPECT_EQ(StandardMethodCodec::encodeValue(EncodableBytes{9}), bytes({8, 1, 9}));
    EXPECT_EQ(StandardMethodCodec::encodeValue(EncodableList{EncodableValue(), true}),
              bytes({12, 2, 0, 1}));
    // A map is its count followed by key and value in turn, each with its own type byte: the key
    // is 7, 1, 'k' and false is 2.
    EXPECT_EQ(StandardMethodCodec::encodeValue(EncodableMap{{"k", false}}),
              bytes({13, 1, 7, 1, 'k', 2}));

    // Size 254 cannot stand in the single byte, since that value is the marker for two size bytes.
    // The marker comes first, then the size as 254, 0.
    const ByteMessage size254 = StandardMethodCodec::encodeValue(std::string(254, 'x'));
    EXPECT_EQ(ByteMessage(size254.begin(), size254.begin() + 4), bytes({7, 254, 254, 0}));
    // 65536 is 0x00010000, one more than two bytes can hold, so marker 255 is followed by 0, 0, 1,
    // 0.
    const ByteMessage size65536 = StandardMethodCodec::encodeValue(std::string(65536, 'x'));
    EXPECT_EQ(ByteMessage(size65536.begin(), size65536.begin() + 6), bytes({7, 255, 0, 0, 1, 0}));

    // A call is two values back to back, the name as a string and then the arguments, with no
    // count around them. Empty arguments are still written, as the null byte 0.
    EXPECT_EQ(StandardMethodCodec::encodeMethodCall({"pickVideo", {}}),
              bytes({7, 9, 'p', 'i', 'c', 'k', 'V', 'i', 'd', 'e', 'o', 0}));
    // Replies put an envelope byte in front: 0 before the one result, 1 before code, message and
    // details.
    EXPECT_EQ(StandardMethodCodec::encodeResponse(MethodSuccess{"p"}), bytes({0, 7, 1, 'p'}));
    EXPECT_EQ(StandardMethodCodec::encodeResponse(MethodError{"e", "m", {}}),
              bytes({1, 7, 1, 'e', 7, 1, 'm', 0}));
    EXPECT_EQ(StandardMethodCodec::encodeResponse(MethodError{"e", std::nullopt, {}}),
              bytes({1, 7, 1, 'e', 0, 0}));
    // No bytes at all means not implemented, so an empty message is valid as a reply, while as a
    // value it is refused.
    EXPECT_TRUE(StandardMethodCodec::encodeResponse(MethodNotImplemented{}).empty());
}

TEST(StandardMethodCodecTest, MethodCallsAndRepliesRoundTrip) {
    const MethodCall call{"saveProject", EncodableMap{{"suggested", "cut"}}};
    auto decodedCall =
        StandardMethodCodec::decodeMethodCall(StandardMethodCodec::encodeMethodCall(call));
    ASSERT_TRUE(decodedCall.ok()) << decodedCall.message();
    EXPECT_EQ(decodedCall.value(), call);

    for (const MethodResponse& response :
         {MethodResponse(MethodSuccess{EncodableList{"a", "b"}}), MethodResponse(MethodSuccess{}),
          MethodResponse(MethodError{"dialog_error", "Could not open the video picker.", {}}),
          MethodResponse(MethodError{"x", std::nullopt, EncodableMap{{"why", std::int32_t{3}}}}),
          MethodResponse(MethodNotImplemented{})}) {
        auto decoded =
            StandardMethodCodec::decodeResponse(StandardMethodCodec::encodeResponse(response));
        ASSERT_TRUE(decoded.ok()) << decoded.message();
        EXPECT_EQ(decoded.value(), response);
    }
}

// The same bytes can be right for one decoder and wrong for another, so each case names its own: a
// single 0 is a valid null value, but as a reply it is a success without its result.
enum class Decoder { value, methodCall, response };

struct Malformed {
    const char* name;
    Decoder decoder;
    ByteMessage message;
    const char* problem;  // a part of the sentence
};

class MalformedTest : public ::testing::TestWithParam<Malformed> {};

// The switch only collects the error text, which is checked once at the end. The expected problem
// is a fragment, so the words around it may change, but the text must end with a full stop.
TEST_P(MalformedTest, IsRefusedWithASentence) {
    const Malformed& c = GetParam();
    std::string problem;
    switch (c.decoder) {
        case Decoder::value: {
            auto r = StandardMethodCodec::decodeValue(c.message);
            ASSERT_FALSE(r.ok());
            problem = r.message();
            break;
        }
        case Decoder::methodCall: {
            auto r = StandardMethodCodec::decodeMethodCall(c.message);
            ASSERT_FALSE(r.ok());
            problem = r.message();
            break;
        }
        case Decoder::response: {
            auto r = StandardMethodCodec::decodeResponse(c.message);
            ASSERT_FALSE(r.ok());
            problem = r.message();
            break;
        }
    }
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(problem.back(), '.') << problem;
}

// The loop includes kMaxNesting itself and so writes one list too many: with a limit of 64 that is
// 65 headers of type 12 and count 1 around a null. Each list has its one element, so the depth is
// the only thing wrong.
ByteMessage deeperThanAllowed() {
    ByteMessage m;
    for (int i = 0; i <= StandardMethodCodec::kMaxNesting; ++i) {
        m.push_back(12);
        m.push_back(1);
    }
    m.push_back(0);
    return m;
}

// Positions count from 0: in 12, 1, 9 the bad type is at byte 2. HugeListCount claims 4294967295
// elements with one byte left, so the count has to be refused against the rest of the message. In
// NotUtf8, C3 announces a continuation byte, which 28 is not; ED A0 80 would be the surrogate
// U+D800, which UTF-8 forbids. In MapMissingValue the 0 is a null key with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Messages, MalformedTest,
    ::testing::Values(
        Malformed{"Empty", Decoder::value, {}, "ends in the middle"},
        Malformed{"UnknownType", Decoder::value, bytes({5}), "Unknown value type 5 at byte 0"},
        Malformed{"UnknownTypeInList", Decoder::value, bytes({12, 1, 9}),
                  "Unknown value type 9 at byte 2"},
        Malformed{"ShortInt32", Decoder::value, bytes({3, 1, 2}), "ends in the middle"},
        Malformed{"ShortInt64", Decoder::value, bytes({4, 1, 2, 3, 4}), "ends in the middle"},
        Malformed{"ShortDouble", Decoder::value, bytes({6, 0, 0}), "ends in the middle"},
        Malformed{"StringPastEnd", Decoder::value, bytes({7, 5, 'a'}),
                  "size 5 at byte 1 is larger than the rest"},
        Malformed{"ShortSize16", Decoder::value, bytes({7, 254, 1}), "ends in the middle"},
        Malformed{"ShortSize32", Decoder::value, bytes({8, 255, 1, 2}), "ends in the middle"},
        Malformed{"HugeListCount", Decoder::value, bytes({12, 255, 0xFF, 0xFF, 0xFF, 0xFF, 0}),
                  "size 4294967295"},
        Malformed{"HugeMapCount", Decoder::value, bytes({13, 254, 0xFF, 0xFF, 0, 0}), "size 65535"},
        Malformed{"ListEndsInElement", Decoder::value, bytes({12, 2, 0, 7}), "ends in the middle"},
        Malformed{"MapMissingValue", Decoder::value, bytes({13, 1, 0}), "ends in the middle"},
        Malformed{"NotUtf8", Decoder::value, bytes({7, 2, 0xC3, 0x28}),
                  "string at byte 0 is not UTF-8"},
        Malformed{"Surrogate", Decoder::value, bytes({7, 3, 0xED, 0xA0, 0x80}), "not UTF-8"},
        Malformed{"TrailingBytes", Decoder::value, bytes({0, 0, 0}), "2 bytes after"},
        Malformed{"TooDeep", Decoder::value, deeperThanAllowed(), "nested more than 64 deep"},
        Malformed{"CallWithoutName", Decoder::methodCall, bytes({3, 1, 0, 0, 0, 0}),
                  "must start with the method name"},
        Malformed{"CallWithoutArguments", Decoder::methodCall, bytes({7, 1, 'm'}),
                  "ends in the middle"},
        Malformed{"CallWithTwoArguments", Decoder::methodCall, bytes({7, 1, 'm', 0, 0}),
                  "1 byte after"},
        Malformed{"UnknownEnvelope", Decoder::response, bytes({2, 0}), "Unknown reply envelope 2"},
        Malformed{"SuccessWithoutResult", Decoder::response, bytes({0}), "ends in the middle"},
        Malformed{"ErrorCodeNotText", Decoder::response, bytes({1, 0, 0, 0}),
                  "must start with its code"},
        Malformed{"ErrorMessageNotText", Decoder::response, bytes({1, 7, 1, 'e', 1, 0}),
                  "string or null"},
        Malformed{"ErrorWithoutDetails", Decoder::response, bytes({1, 7, 1, 'e', 0}),
                  "ends in the middle"}),
    [](const auto& param) { return std::string(param.param.name); });

// Random and mutated messages: every decoder either refuses them or returns a
// value that survives its own round trip. Run under the sanitizers this also
// shows that nothing is read out of bounds.
TEST(StandardMethodCodecTest, SurvivesRandomAndMutatedMessages) {
    // The fixed seed gives the same messages on each run, so a failure can be repeated. Adding or
    // moving a call to random() changes the messages that come after it.
    std::mt19937 random(20240611);
    // These are valid messages of all three kinds, so a few edits can leave much of the structure
    // intact and reach places that pure noise seldom does.
    const std::vector<ByteMessage> seeds = {
        StandardMethodCodec::encodeValue(EncodableMap{
            {"paths", EncodableList{"C:\\a.mp4", "D:\\b.mov"}}, {std::int32_t{1}, 2.5}}),
        StandardMethodCodec::encodeMethodCall({"pickVideos", EncodableList{true, std::int64_t{9}}}),
        StandardMethodCodec::encodeResponse(MethodError{"dialog_error", "m", EncodableBytes{1, 2}}),
        StandardMethodCodec::encodeValue(std::string(300, 'z')),
    };
    // Each message goes to all three decoders, whatever it was built as. Refusal is a good result;
    // an accepted value must encode to something that decodes again. The two are not compared,
    // since a random double may be NaN and differ from itself.
    auto check = [](const ByteMessage& message) {
        if (auto value = StandardMethodCodec::decodeValue(message)) {
            auto again = StandardMethodCodec::decodeValue(StandardMethodCodec::encodeValue(*value));
            // A failed ASSERT returns from the lambda only, so the loops below go on with the next
            // message.
            ASSERT_TRUE(again.ok());
        }
        if (auto call = StandardMethodCodec::decodeMethodCall(message)) {
            EXPECT_TRUE(
                StandardMethodCodec::decodeMethodCall(StandardMethodCodec::encodeMethodCall(*call))
                    .ok());
        }
        if (auto response = StandardMethodCodec::decodeResponse(message)) {
            EXPECT_TRUE(
                StandardMethodCodec::decodeResponse(StandardMethodCodec::encodeResponse(*response))
                    .ok());
        }
    };
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 47, so empty messages are tried too.
        ByteMessage message(random() % 48);
        for (auto& b : message) {
            // Mostly small type bytes and sizes, so that decoding gets deep.
            b = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : random() % 16);
        }
        check(message);
    }
    for (const ByteMessage& seed : seeds) {
        for (int i = 0; i < 5000; ++i) {
            ByteMessage message = seed;
            const int edits = 1 + static_cast<int>(random() % 4);
            // A cut at position 0 empties the message, and the modulo below would then divide by
            // zero, so the edits stop there.
            for (int e = 0; e < edits && !message.empty(); ++e) {
                const std::size_t at = random() % message.size();
                switch (random() % 3) {
                    case 0:
                        message[at] = static_cast<std::uint8_t>(random());
                        break;
                    case 1:
                        message.resize(at);
                        break;
                    default:
                        // The new byte goes in front of an existing one, so a size written earlier
                        // may no longer match what follows.
                        message.insert(message.begin() + static_cast<std::ptrdiff_t>(at),
                                       static_cast<std::uint8_t>(random()));
                }
            }
            check(message);
        }
    }
}

}  // namespace
}  // namespace orvella
