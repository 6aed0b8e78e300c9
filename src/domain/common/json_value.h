#pragma once

// A parsed JSON document that is read, not changed: the studio's fast path
// for every document it opens.
//
// JsonTree::parse turns the text into one flat array of nodes (a "tape") in a
// single pass: no allocation per value, texts without escapes point into the
// source text, and containers know where they end, so skipping a subtree costs
// nothing. JsonValue is a cheap handle to one node. A 17 MB project file parses
// several times faster than through a general-purpose DOM.
//
// Rules beyond RFC 8259: a leading UTF-8 byte order mark is skipped; a number
// too large for a double reads as null and a too-small one as 0; a lone UTF-16
// surrogate escape becomes U+FFFD; of duplicate keys the first one is found.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "domain/common/json.h"
#include "domain/common/json_document.h"

namespace orvella {

namespace json_detail {

enum class NodeType : std::uint8_t { null, boolean, number, string, array, object };

struct Node {
    union {
        double real;
        std::int64_t integer;
        struct {
            std::uint32_t first;   // texts: byte offset; containers: index past the last descendant
            std::uint32_t second;  // texts: byte length; containers: element or member count
        } span;
    };
    NodeType type = NodeType::null;
    std::uint8_t flags = 0;  // booleans: the value; numbers: kInteger; texts: kDecoded
};

inline constexpr std::uint8_t kInteger = 1;
inline constexpr std::uint8_t kDecoded = 1;

struct Storage {
    std::string text;     // the document as read
    std::string decoded;  // texts that held escapes, with the escapes resolved
    std::vector<Node> nodes;
};

}  // namespace json_detail

class JsonValue {
public:
    enum class Type : std::uint8_t { null, boolean, number, string, array, object };

    struct Member;
    class ArrayIterator;
    class MemberIterator;
    template <typename It>
    struct Range {
        It first;
        It last;
        It begin() const { return first; }
        It end() const { return last; }
    };

    JsonValue() = default;  // null

    Type type() const { return static_cast<Type>(node().type); }
    bool isNull() const { return type() == Type::null; }
    bool isBoolean() const { return type() == Type::boolean; }
    bool isNumber() const { return type() == Type::number; }
    bool isString() const { return type() == Type::string; }
    bool isArray() const { return type() == Type::array; }
    bool isObject() const { return type() == Type::object; }
    // A number written without fraction or exponent that fits 64 bits.
    bool isInteger() const { return isNumber() && (node().flags & json_detail::kInteger) != 0; }

    bool asBoolean() const { return isBoolean() && node().flags != 0; }
    double asDouble() const;
    std::int64_t asInteger() const { return isInteger() ? node().integer : 0; }
    std::string_view asString() const;

    // Elements of an array or members of an object; 0 otherwise.
    std::size_t size() const;
    Range<ArrayIterator> elements() const;
    Range<MemberIterator> members() const;
    // The first member with this key, or null.
    JsonValue operator[](std::string_view key) const;

    // Compact JSON text of the value ("5", "5.0", "true", "[1,2]").
    std::string dump() const;
    // A modifiable copy, for documents that are rewritten with unknown members kept.
    Json toJson() const;

private:
    friend class JsonTree;
    friend class JsonFields;

    JsonValue(const json_detail::Storage* storage, std::uint32_t index)
        : storage_(storage), index_(index) {}

    const json_detail::Node& node() const;
    std::uint32_t next() const;  // index of the node after this value's subtree

    const json_detail::Storage* storage_ = nullptr;
    std::uint32_t index_ = 0;
};

struct JsonValue::Member {
    std::string_view key;
    JsonValue value;
};

class JsonValue::ArrayIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JsonValue;
    using difference_type = std::ptrdiff_t;
    using pointer = const JsonValue*;
    using reference = JsonValue;

    ArrayIterator() = default;
    ArrayIterator(const json_detail::Storage* storage, std::uint32_t index)
        : storage_(storage), index_(index) {}
    JsonValue operator*() const { return JsonValue(storage_, index_); }
    ArrayIterator& operator++() {
        index_ = JsonValue(storage_, index_).next();
        return *this;
    }
    ArrayIterator operator++(int) {
        auto old = *this;
        ++*this;
        return old;
    }
    friend bool operator==(const ArrayIterator& a, const ArrayIterator& b) {
        return a.index_ == b.index_;
    }

private:
    const json_detail::Storage* storage_ = nullptr;
    std::uint32_t index_ = 0;
};

class JsonValue::MemberIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Member;
    using difference_type = std::ptrdiff_t;
    using pointer = const Member*;
    using reference = Member;

    MemberIterator() = default;
    MemberIterator(const json_detail::Storage* storage, std::uint32_t keyIndex)
        : storage_(storage), keyIndex_(keyIndex) {}
    Member operator*() const {
        return {JsonValue(storage_, keyIndex_).asString(), JsonValue(storage_, keyIndex_ + 1)};
    }
    MemberIterator& operator++() {
        keyIndex_ = JsonValue(storage_, keyIndex_ + 1).next();
        return *this;
    }
    MemberIterator operator++(int) {
        auto old = *this;
        ++*this;
        return old;
    }
    friend bool operator==(const MemberIterator& a, const MemberIterator& b) {
        return a.keyIndex_ == b.keyIndex_;
    }

private:
    const json_detail::Storage* storage_ = nullptr;
    std::uint32_t keyIndex_ = 0;
};

// Owns a parsed document. Moving a tree keeps its values valid.
class JsonTree {
public:
    JsonTree() = default;

    struct ParseResult;
    static ParseResult parse(std::string text, const JsonDocumentLimits& limits = {});
    // For callers and tests that hold a DOM value.
    static JsonTree fromJson(const Json& value);

    JsonValue root() const;

private:
    std::shared_ptr<const json_detail::Storage> storage_;
};

struct JsonTree::ParseResult {
    JsonTree tree;  // a null root when parsing failed
    JsonDecodeError error;

    bool ok() const { return error.problem == JsonDocumentProblem::none; }
};

}  // namespace orvella
