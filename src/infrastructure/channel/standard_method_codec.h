#pragma once

// The binary form of everything sent over a method channel.
//
// Value: one type byte, then its payload. Multi-byte numbers are little-endian.
//
//   type  value          payload
//   0     null           none
//   1     true           none
//   2     false          none
//   3     32-bit int     4 bytes, two's complement
//   4     64-bit int     8 bytes, two's complement
//   6     double         8 bytes, IEEE 754 binary64
//   7     string         size, then that many bytes of UTF-8
//   8     byte array     size, then that many bytes
//   12    list           size (element count), then each element as a value
//   13    map            size (entry count), then key and value of each entry
//
// Size: one byte 0-253 is the size itself; 254 is followed by a 16-bit size
// and 255 by a 32-bit size.
//
// Method call: the method name as a string value, then the arguments as a
// value. Replies:
//   success           byte 0, then the result value;
//   error             byte 1, then the code (string), the message (string or
//                     null) and the details (any value);
//   not implemented   the empty message (no bytes at all).
//
// Decoding never trusts the bytes: every read is checked against the end of
// the message, counts are checked against the bytes left before anything is
// allocated, nesting is limited, strings must be UTF-8 and nothing may follow
// the last value. A malformed message gives a sentence, never a crash.

#include <cstddef>
#include <cstdint>
#include <span>

#include "domain/common/result.h"
#include "infrastructure/channel/encodable_value.h"
#include "infrastructure/channel/method_call.h"

namespace orvella {

class StandardMethodCodec {
public:
    // Lists and maps inside lists and maps, deeper than this, are refused.
    static constexpr int kMaxNesting = 64;

    static ByteMessage encodeValue(const EncodableValue& value);
    static Result<EncodableValue> decodeValue(std::span<const std::uint8_t> message);

    static ByteMessage encodeMethodCall(const MethodCall& call);
    static Result<MethodCall> decodeMethodCall(std::span<const std::uint8_t> message);

    static ByteMessage encodeResponse(const MethodResponse& response);
    static Result<MethodResponse> decodeResponse(std::span<const std::uint8_t> message);
};

}  // namespace orvella
