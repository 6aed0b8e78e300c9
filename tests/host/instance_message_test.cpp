#include "host/instance_message.h"

#include <string>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using namespace std::string_literals;
using instance_message::Decoded;

// Command lines survive the trip whole, whatever their file names hold.
TEST(InstanceMessageTest, CarriesEveryArgumentWhole) {
    const std::vector<std::vector<std::string>> lines = {
        {},
        {""},
        {"/home/ana/My \"cut\" 'final'.orvproj"},
        {"--", "-leading dash.orvproj", "line\nfeed.orvproj", "ü€😀.orvproj"},
        {std::string(100000, 'x')},
    };
    for (const auto& arguments : lines) {
        const auto message = instance_message::encode(arguments);
        ASSERT_TRUE(message.has_value());
        const Decoded decoded = instance_message::decode(*message);
        EXPECT_EQ(decoded.state, Decoded::State::complete);
        EXPECT_EQ(decoded.arguments, arguments);
    }
}

// The reader waits for the rest of a message that arrives in pieces, at any
// cut, and never reports a message before its last byte.
TEST(InstanceMessageTest, WaitsForEveryPiece) {
    const std::string message = *instance_message::encode({"/a/b.orvproj", "--x"});
    for (std::size_t cut = 0; cut < message.size(); ++cut) {
        EXPECT_EQ(instance_message::decode(message.substr(0, cut)).state,
                  Decoded::State::incomplete)
            << "cut at " << cut;
    }
}

TEST(InstanceMessageTest, RefusesWhatItDidNotExpect) {
    const std::string good = *instance_message::encode({"a"});
    const std::string tooLong = "ORVELLA1"s + "\xff\xff\xff\x7f"s;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"another header", "GET / HTTP/1.1\r\n\r\n"},
        {"a header's start that goes wrong", "ORVX"},
        {"a length over the limit", tooLong},
        {"an argument without its end", "ORVELLA1"s + "\x03\0\0\0"s + "abc"s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(instance_message::decode(c.bytes).state, Decoded::State::malformed) << c.name;
    }
    EXPECT_EQ(instance_message::decode(good).state, Decoded::State::complete);
    // The writer keeps within what the reader takes.
    EXPECT_FALSE(instance_message::encode({std::string(instance_message::kMaxPayload, 'x')}));
    EXPECT_FALSE(instance_message::encode({"nul\0inside"s}));
}

}  // namespace
}  // namespace orvella
