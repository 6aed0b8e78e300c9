/*
 * Packs a command line into one length-prefixed message and reads it back from a growing buffer.
 * Decoding keeps no state: the reader calls it again with everything received so far until the
 * state is no longer incomplete.
 */
#include "host/instance_message.h"

#include <cstdint>

namespace orvella::instance_message {

std::optional<std::string> encode(const std::vector<std::string>& arguments) {
    std::string payload;
    for (const std::string& argument : arguments) {
        // NUL ends an argument on the wire, so one inside an argument would split it in two.
        if (argument.find('\0') != std::string::npos) {
            return std::nullopt;
        }
        payload += argument;
        payload += '\0';
    }
    // The limit counts the NULs too, and checking it first keeps the cast to 32 bits lossless.
    if (payload.size() > kMaxPayload) {
        return std::nullopt;
    }
    std::string message(kHeader);
    const auto length = static_cast<std::uint32_t>(payload.size());
    // Lowest byte first: a length of 300 (0x12C) is sent as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        message += static_cast<char>((length >> shift) & 0xFF);
    }
    return message + payload;
}

Decoded decode(std::string_view bytes) {
    Decoded decoded;
    const std::size_t prefix = kHeader.size() + 4;
    // Compares only the bytes that have arrived: "ORV" is still incomplete, "ORX" is refused at
    // once.
    if (bytes.substr(0, kHeader.size()) != kHeader.substr(0, bytes.size())) {
        decoded.state = Decoded::State::malformed;
        return decoded;
    }
    if (bytes.size() < prefix) {
        return decoded;
    }
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the unsigned char step, a byte of 0x80 or more could be sign-extended and set
        // the higher bits of the length.
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[kHeader.size() + i]))
                  << (8 * i);
    }
    if (length > kMaxPayload) {
        decoded.state = Decoded::State::malformed;
        return decoded;
    }
    if (bytes.size() < prefix + length) {
        return decoded;
    }
    std::string_view payload = bytes.substr(prefix, length);
    // Empty arguments survive: "a", NUL, NUL gives "a" and "". A length of 0 is a complete message
    // without arguments.
    while (!payload.empty()) {
        const std::size_t end = payload.find('\0');
        if (end == std::string_view::npos) {
            decoded.state = Decoded::State::malformed;
            decoded.arguments.clear();
            return decoded;
        }
        decoded.arguments.emplace_back(payload.substr(0, end));
        payload.remove_prefix(end + 1);
    }
    decoded.state = Decoded::State::complete;
    return decoded;
}

}  // namespace orvella::instance_message
