/*
 * Turns values, method calls and replies into bytes and back. Writer appends a type byte and then
 * the payload, recursing through lists and maps. Reader walks the same layout and remembers its
 * first problem, so a decode function can read several values in a row and report the failure
 * afterwards; finish then refuses leftover bytes. A call is its name followed by its arguments. A
 * reply is an envelope byte followed by a result, or by an error's code, message and details.
 */
#include "infrastructure/channel/standard_method_codec.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "domain/common/utf8.h"

namespace orvella {
namespace {

// These numbers are part of the encoded bytes, so both ends must agree on them. The gaps at 5 and
// 9 to 11 are refused by Reader as unknown types.
enum Type : std::uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kDouble = 6,
    kString = 7,
    kBytes = 8,
    kList = 12,
    kMap = 13,
};

enum Envelope : std::uint8_t { kSuccessEnvelope = 0, kErrorEnvelope = 1 };

// Appends to a message it does not own, so that message must outlive the writer.
class Writer {
public:
    explicit Writer(ByteMessage& out) : out_(out) {}

    void byte(std::uint8_t b) { out_.push_back(b); }

    template <typename T>
    void littleEndian(T value) {
        // Working on the unsigned bits gives negative numbers their two's complement bytes. The
        // lowest byte goes first: the 16-bit value 300, or 0x012C, becomes 2C 01.
        auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }

    // Sizes below 254 take one byte; 254 announces a 16-bit size and 255 a 32-bit one. So 200 is
    // C8, 300 is FE 2C 01 and 65536 is FF 00 00 01 00.
    void size(std::size_t n) {
        if (n < 254) {
            byte(static_cast<std::uint8_t>(n));
        } else if (n <= 0xFFFF) {
            byte(254);
            littleEndian(static_cast<std::uint16_t>(n));
        } else {
            byte(255);
            littleEndian(static_cast<std::uint32_t>(n));
        }
    }

    void raw(const void* data, std::size_t n) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), bytes, bytes + n);
    }

    void value(const EncodableValue& v) {
        // The held type selects the write overload, and lists and maps come back here for their
        // elements. A new alternative in Variant needs an overload here and a case in
        // Reader::value.
        std::visit([this](const auto& x) { write(x); }, v.variant());
    }

private:
    void write(std::monostate) { byte(kNull); }
    void write(bool b) { byte(b ? kTrue : kFalse); }
    void write(std::int32_t i) {
        byte(kInt32);
        littleEndian(i);
    }
    void write(std::int64_t i) {
        byte(kInt64);
        littleEndian(i);
    }
    void write(double d) {
        byte(kDouble);
        // Copying the bit pattern preserves negative zero and NaN payloads, which a numeric
        // conversion would not.
        littleEndian(std::bit_cast<std::uint64_t>(d));
    }
    void write(const std::string& s) {
        byte(kString);
        size(s.size());
        raw(s.data(), s.size());
    }
    void write(const EncodableBytes& b) {
        byte(kBytes);
        size(b.size());
        raw(b.data(), b.size());
    }
    void write(const EncodableList& list) {
        byte(kList);
        size(list.size());
        for (const auto& element : list) {
            value(element);
        }
    }
    void write(const EncodableMap& map) {
        byte(kMap);
        // The size counts pairs, not single values; each key is followed directly by its element.
        size(map.size());
        for (const auto& [key, element] : map) {
            value(key);
            value(element);
        }
    }

    ByteMessage& out_;
};

// Reads values from a message; the first problem is kept as a sentence and
// every later read fails at once.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> message) : bytes_(message) {}

    // A non-empty sentence is the failed state itself, so fail() must not be given an empty one.
    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }
    bool atEnd() const { return position_ == bytes_.size(); }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

    void fail(std::string sentence) {
        // Reads after a failure call fail() again through truncated(); keeping the first sentence
        // stops them from hiding the real cause.
        if (problem_.empty()) {
            problem_ = std::move(sentence);
        }
    }

    bool byte(std::uint8_t& out) {
        if (failed() || remaining() < 1) {
            return truncated();
        }
        out = bytes_[position_++];
        return true;
    }

    template <typename T>
    bool littleEndian(T& out) {
        // The whole width is checked before any byte is read, so a failed read leaves the position
        // and the output untouched.
        if (failed() || remaining() < sizeof(T)) {
            return truncated();
        }
        std::make_unsigned_t<T> bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // The cast comes before the shift because a byte promoted to int could not be shifted
            // by the 32 or more bits a 64-bit value needs.
            bits |= static_cast<std::make_unsigned_t<T>>(bytes_[position_ + i]) << (8 * i);
        }
        position_ += sizeof(T);
        out = static_cast<T>(bits);
        return true;
    }

    // A size, refused when even one byte per item would not fit in the rest
    // of the message: no allocation is ever larger than the message itself.
    bool size(std::size_t& out) {
        const std::size_t at = position_;
        std::uint8_t first = 0;
        if (!byte(first)) {
            return false;
        }
        if (first < 254) {
            out = first;
        } else if (first == 254) {
            std::uint16_t n = 0;
            if (!littleEndian(n)) {
                return false;
            }
            out = n;
        } else {
            std::uint32_t n = 0;
            if (!littleEndian(n)) {
                return false;
            }
            out = n;
        }
        // Compared with what follows the size bytes themselves. For a map this is only a lower
        // bound, since a pair needs at least two bytes; a shortage there shows up when an element
        // is read.
        if (out > remaining()) {
            fail("The size " + std::to_string(out) + " at byte " + std::to_string(at) +
                 " is larger than the rest of the message.");
            return false;
        }
        return true;
    }

    // The returned span points into the message, so callers copy the bytes into the value they
    // build.
    std::span<const std::uint8_t> take(std::size_t n) {
        // size() has already checked that n bytes are left.
        auto part = bytes_.subspan(position_, n);
        position_ += n;
        return part;
    }

    EncodableValue value(int depth = 0) {
        // Remembered before the type byte is consumed, so that error sentences point at the start
        // of the value.
        const std::size_t at = position_;
        std::uint8_t type = 0;
        if (!byte(type)) {
            return {};
        }
        switch (type) {
            case kNull:
                // A null value and a failed read look the same to the caller; only failed() tells
                // them apart.
                return {};
            case kTrue:
                return true;
            case kFalse:
                return false;
            case kInt32: {
                std::int32_t i = 0;
                // The result can be ignored: a short message leaves 0 here and records the
                // problem, which makes the decode function drop the value.
                littleEndian(i);
                return i;
            }
            case kInt64: {
                std::int64_t i = 0;
                littleEndian(i);
                return i;
            }
            case kDouble: {
                std::uint64_t bits = 0;
                littleEndian(bits);
                return std::bit_cast<double>(bits);
            }
            case kString:
                return string(at);
            case kBytes: {
                std::size_t n = 0;
                if (!size(n)) {
                    return {};
                }
                auto part = take(n);
                return EncodableBytes(part.begin(), part.end());
            }
            case kList:
            case kMap:
                return container(type, at, depth);
            default:
                fail("Unknown value type " + std::to_string(type) + " at byte " +
                     std::to_string(at) + ".");
                return {};
        }
    }

    EncodableValue string(std::size_t at) {
        std::size_t n = 0;
        if (!size(n)) {
            return {};
        }
        auto part = take(n);
        std::string text(reinterpret_cast<const char*>(part.data()), part.size());
        if (!isValidUtf8(text)) {
            fail("The string at byte " + std::to_string(at) + " is not UTF-8.");
            return {};
        }
        return text;
    }

private:
    bool truncated() {
        fail("The message ends in the middle of a value at byte " + std::to_string(position_) +
             ".");
        return false;
    }

    EncodableValue container(std::uint8_t type, std::size_t at, int depth) {
        // The outermost container has depth 0, so kMaxNesting levels are accepted and the next one
        // is refused. This bounds the recursion between value() and container(), which a message
        // of nested lists would otherwise drive as deep as its length allows.
        if (depth >= StandardMethodCodec::kMaxNesting) {
            fail("Lists and maps are nested more than " +
                 std::to_string(StandardMethodCodec::kMaxNesting) + " deep at byte " +
                 std::to_string(at) + ".");
            return {};
        }
        std::size_t n = 0;
        if (!size(n)) {
            return {};
        }
        if (type == kList) {
            EncodableList list;
            list.reserve(n);
            // Checking failed() ends the loop at the first bad element instead of appending empty
            // values up to the announced size.
            for (std::size_t i = 0; i < n && !failed(); ++i) {
                list.push_back(value(depth + 1));
            }
            return list;
        }
        EncodableMap map;
        map.reserve(n);
        for (std::size_t i = 0; i < n && !failed(); ++i) {
            // Separate statements fix the reading order. As two arguments of one call, the key and
            // the element could be read in either order.
            EncodableValue key = value(depth + 1);
            EncodableValue element = value(depth + 1);
            map.emplace_back(std::move(key), std::move(element));
        }
        return map;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::string problem_;
};

template <typename T>
Result<T> finish(Reader& reader, T value) {
    // Leftover bytes are only reported when the values themselves were read without a problem. A
    // failed reader gives its sentence and the value is dropped.
    if (!reader.failed() && !reader.atEnd()) {
        const std::size_t extra = reader.remaining();
        reader.fail("The message has " + std::to_string(extra) + (extra == 1 ? " byte" : " bytes") +
                    " after its last value.");
    }
    if (reader.failed()) {
        return Result<T>::failure(reader.problem());
    }
    return value;
}

}  // namespace

ByteMessage StandardMethodCodec::encodeValue(const EncodableValue& value) {
    ByteMessage out;
    Writer(out).value(value);
    return out;
}

Result<EncodableValue> StandardMethodCodec::decodeValue(std::span<const std::uint8_t> message) {
    Reader reader(message);
    EncodableValue value = reader.value();
    return finish(reader, std::move(value));
}

ByteMessage StandardMethodCodec::encodeMethodCall(const MethodCall& call) {
    ByteMessage out;
    Writer writer(out);
    writer.value(call.method);
    writer.value(call.arguments);
    return out;
}

Result<MethodCall> StandardMethodCodec::decodeMethodCall(std::span<const std::uint8_t> message) {
    Reader reader(message);
    EncodableValue method = reader.value();
    const std::string* name = method.as<std::string>();
    if (!reader.failed() && name == nullptr) {
        reader.fail("A method call must start with the method name.");
    }
    EncodableValue arguments = reader.value();
    // This return has to come before *name below, because name is null when the first value could
    // not be read or is not a string.
    if (reader.failed()) {
        return Result<MethodCall>::failure(reader.problem());
    }
    return finish(reader, MethodCall{*name, std::move(arguments)});
}

ByteMessage StandardMethodCodec::encodeResponse(const MethodResponse& response) {
    ByteMessage out;
    Writer writer(out);
    if (const auto* success = std::get_if<MethodSuccess>(&response)) {
        writer.byte(kSuccessEnvelope);
        writer.value(success->result);
    } else if (const auto* error = std::get_if<MethodError>(&response)) {
        writer.byte(kErrorEnvelope);
        writer.value(error->code);
        // An absent message is written as null to keep its place between code and details;
        // decodeResponse turns it back into nullopt.
        writer.value(error->message ? EncodableValue(*error->message) : EncodableValue());
        writer.value(error->details);
    }
    // Not implemented is the empty message.
    return out;
}

Result<MethodResponse> StandardMethodCodec::decodeResponse(std::span<const std::uint8_t> message) {
    if (message.empty()) {
        return MethodResponse(MethodNotImplemented{});
    }
    Reader reader(message);
    std::uint8_t envelope = 0;
    // Cannot fail, as the empty message was answered above.
    reader.byte(envelope);
    if (envelope == kSuccessEnvelope) {
        EncodableValue result = reader.value();
        return finish(reader, MethodResponse(MethodSuccess{std::move(result)}));
    }
    if (envelope != kErrorEnvelope) {
        return Result<MethodResponse>::failure("Unknown reply envelope " +
                                               std::to_string(envelope) + ".");
    }
    EncodableValue code = reader.value();
    if (!reader.failed() && code.as<std::string>() == nullptr) {
        reader.fail("An error reply must start with its code.");
    }
    EncodableValue text = reader.value();
    if (!reader.failed() && !text.isNull() && text.as<std::string>() == nullptr) {
        reader.fail("The message of an error reply must be a string or null.");
    }
    EncodableValue details = reader.value();
    // Past this check, code is known to hold a string and text a string or null, which the
    // dereference below relies on.
    if (reader.failed()) {
        return Result<MethodResponse>::failure(reader.problem());
    }
    MethodError error{*code.as<std::string>(), std::nullopt, std::move(details)};
    if (const auto* m = text.as<std::string>()) {
        error.message = *m;
    }
    return finish(reader, MethodResponse(std::move(error)));
}

}  // namespace orvella
