#pragma once

// The one message a later start of the studio sends to the running one: its
// command line (file paths already made absolute by the sender), and the one
// byte the running studio answers once it has taken the request.
//
// On the wire: "ORVELLA1", the payload's length (4 bytes, little-endian), then
// each argument as UTF-8 followed by a NUL byte. A file name may hold any
// other byte, line feeds included. Both ends are the same program, but the
// reader still refuses what it did not expect: a wrong header, a length over
// kMaxPayload, an argument without its NUL.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::instance_message {

inline constexpr std::string_view kHeader = "ORVELLA1";
inline constexpr std::size_t kMaxPayload = 1 << 20;
inline constexpr char kTaken = '\x06';

// Arguments longer than kMaxPayload together are not sent: nullopt.
std::optional<std::string> encode(const std::vector<std::string>& arguments);

struct Decoded {
    enum class State { incomplete, complete, malformed };
    State state = State::incomplete;
    std::vector<std::string> arguments;
};

// Reads the message at the start of `bytes` (everything received so far).
Decoded decode(std::string_view bytes);

}  // namespace orvella::instance_message
