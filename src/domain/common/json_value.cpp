/*
 * Parses JSON text into one flat array of nodes and reads values back out of it by index. Parser
 * descends recursively and appends a container's node before its children and a member's key
 * directly before its value; each container then records the index just past its subtree.
 * JsonValue and its iterators are a storage pointer plus an index and depend on exactly this
 * order. JsonTree::parse fills a Storage and hands it to the tree only on success. Values and text
 * views borrow from that Storage, so a JsonTree has to keep it alive.
 */
#include "domain/common/json_value.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "domain/common/json_writer.h"
#include "domain/common/utf8.h"

namespace orvella {
namespace {

using json_detail::kDecoded;
using json_detail::kInteger;
using json_detail::Node;
using json_detail::NodeType;
using json_detail::Storage;

const Node& nullNode() {
    static const Node kNull{};
    return kNull;
}

// A parser runs once over one Storage. It takes pointers into storage.text in the constructor, so
// that text must not be changed or moved while parsing. The methods that read a value set error_
// before they return false, and their callers pass the false straight up.
class Parser {
public:
    Parser(Storage& storage, int maxDepth)
        : s_(storage),
          begin_(storage.text.data()),
          p_(begin_),
          end_(begin_ + storage.text.size()),
          maxDepth_(maxDepth) {}

    JsonDecodeError run() {
        // Skipping the byte order mark moves p_ but not begin_, so text offsets and error
        // positions still count from the first byte of the stored text.
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) {
            p_ += 3;
        }
        // Pretty-printed documents hold about one value per 24 bytes.
        s_.nodes.reserve(s_.text.size() / 24 + 16);
        skipSpace();
        if (p_ == end_) {
            return fail("the document is empty");
        }
        if (!value(0)) {
            return error_;
        }
        skipSpace();
        if (p_ != end_) {
            return fail("unexpected text after the end of the document");
        }
        return {};
    }

private:
    // Needs p_ before end_, because it reads *p_ at once; the callers check this. On success p_
    // stands just past the value and the nodes of its whole subtree are appended.
    bool value(int depth) {
        switch (*p_) {
            case '{':
                return container(depth, NodeType::object, '}');
            case '[':
                return container(depth, NodeType::array, ']');
            case '"':
                return string();
            case 't':
                return literal("true", NodeType::boolean, 1);
            case 'f':
                return literal("false", NodeType::boolean, 0);
            case 'n':
                return literal("null", NodeType::null, 0);
            default:
                if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) {
                    return number();
                }
                failed("unexpected character");
                return false;
        }
    }

    bool container(int depth, NodeType type, char close) {
        // Only containers count as levels: with maxDepth_ 2, [[1]] passes at depths 0 and 1, while
        // a third bracket fails at depth 2. The check also bounds the recursion, and so the stack
        // used.
        if (depth >= maxDepth_) {
            error_ = {
                JsonDocumentProblem::tooDeep,
                "The document is nested more than " + std::to_string(maxDepth_) + " levels deep."};
            return false;
        }
        // The node is pushed now so that it stands before its children, and completed at the end.
        // It is remembered by index because the children's push_back calls may move the array.
        const auto index = static_cast<std::uint32_t>(s_.nodes.size());
        s_.nodes.push_back(Node{});
        s_.nodes.back().type = type;
        ++p_;
        std::uint32_t count = 0;
        skipSpace();
        // The closing bracket is accepted without an entry only here. After a comma the loop
        // requires another one, so [1,] fails in value() and {"a":1,} fails at the missing name.
        if (p_ != end_ && *p_ == close) {
            ++p_;
        } else {
            while (true) {
                if (p_ == end_) {
                    failed("the document ends inside a list or object");
                    return false;
                }
                if (type == NodeType::object) {
                    if (*p_ != '"') {
                        failed("expected a member name in quotes");
                        return false;
                    }
                    // The key becomes an ordinary string node right before its value's node;
                    // MemberIterator finds the value at the key's index plus 1.
                    if (!string()) {
                        return false;
                    }
                    skipSpace();
                    if (p_ == end_ || *p_ != ':') {
                        failed("expected ':' after a member name");
                        return false;
                    }
                    ++p_;
                    skipSpace();
                    if (p_ == end_) {
                        failed("the document ends inside an object");
                        return false;
                    }
                }
                if (!value(depth + 1)) {
                    return false;
                }
                ++count;
                skipSpace();
                if (p_ != end_ && *p_ == ',') {
                    ++p_;
                    skipSpace();
                    continue;
                }
                if (p_ != end_ && *p_ == close) {
                    ++p_;
                    break;
                }
                failed(type == NodeType::object ? "expected ',' or '}'" : "expected ',' or ']'");
                return false;
            }
        }
        Node& node = s_.nodes[index];
        // The next free index is where the subtree ends. For {"a":[1,2],"b":3} the nodes are the
        // object at 0, "a" at 1, the array at 2, its numbers at 3 and 4, "b" at 5 and the last
        // number at 6, so the array stores 5 and the object 7. An empty container stores its own
        // index plus 1.
        node.span.first = static_cast<std::uint32_t>(s_.nodes.size());
        node.span.second = count;
        return true;
    }

    bool literal(std::string_view word, NodeType type, std::uint8_t flags) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::memcmp(p_, word.data(), word.size()) != 0) {
            failed("unexpected character");
            return false;
        }
        p_ += word.size();
        Node node{};
        node.type = type;
        node.flags = flags;
        s_.nodes.push_back(node);
        return true;
    }

    // Checks the JSON grammar by hand, because from_chars alone would also take forms that JSON
    // forbids, such as "01" or "1.". In "01" the integer part ends after the zero, and the caller
    // then rejects the 1 that is left.
    bool number() {
        const char* start = p_;
        if (*p_ == '-') {
            ++p_;
        }
        const char* digits = p_;
        if (p_ == end_ || !isDigit(*p_)) {
            failed("expected a digit");
            return false;
        }
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && isDigit(*p_)) {
                ++p_;
            }
        }
        const auto integerDigits = static_cast<int>(p_ - digits);
        const bool zeroInteger = *digits == '0';
        bool whole = true;
        int leadingFractionZeros = 0;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !isDigit(*p_)) {
                failed("expected a digit after '.'");
                return false;
            }
            const char* fraction = p_;
            while (p_ != end_ && isDigit(*p_)) {
                ++p_;
            }
            while (fraction + leadingFractionZeros < p_ && fraction[leadingFractionZeros] == '0') {
                ++leadingFractionZeros;
            }
        }
        long exponent = 0;
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            bool negative = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) {
                negative = *p_ == '-';
                ++p_;
            }
            if (p_ == end_ || !isDigit(*p_)) {
                failed("expected a digit in the exponent");
                return false;
            }
            while (p_ != end_ && isDigit(*p_)) {
                // Digits past the limit are consumed but not added, so the exponent stays at or
                // below 999999 and cannot overflow a long.
                if (exponent < 100000) {
                    exponent = exponent * 10 + (*p_ - '0');
                }
                ++p_;
            }
            if (negative) {
                exponent = -exponent;
            }
        }
        Node node{};
        node.type = NodeType::number;
        // 18 digits always fit in 64 bits, so the loop needs no overflow check. A whole number of
        // 19 or more digits becomes a double instead, and isInteger() is then false.
        if (whole && integerDigits <= 18) {
            std::int64_t value = 0;
            for (const char* d = digits; d < p_; ++d) {
                value = value * 10 + (*d - '0');
            }
            node.integer = *start == '-' ? -value : value;
            node.flags = kInteger;
            s_.nodes.push_back(node);
            return true;
        }
        double value = 0;
        const auto [ptr, ec] = std::from_chars(start, p_, value);
        // from_chars reports too large and too small with the same code, so the decimal position
        // of the leading digit decides. 1e400 gives 1 + 400 = 401 and becomes null; 0.001e-400
        // gives -2 - 400 = -402 and becomes 0.
        if (ec == std::errc::result_out_of_range) {
            // Beyond a double: huge magnitudes have no value, tiny ones are 0.
            const long magnitude = (zeroInteger ? -leadingFractionZeros : integerDigits) + exponent;
            if (magnitude > 0) {
                node.type = NodeType::null;
            } else {
                node.real = *start == '-' ? -0.0 : 0.0;
            }
        } else if (ec != std::errc{} || ptr != p_) {
            failed("malformed number");
            return false;
        } else {
            node.real = value;
        }
        s_.nodes.push_back(node);
        return true;
    }

    // Reads values and member names alike, with p_ on the opening quote. A text without escapes is
    // stored as an offset and length in the source; the first backslash passes the work to
    // escapedString together with the start, and no node has been pushed by then.
    bool string() {
        ++p_;  // opening quote
        const char* start = p_;
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                pushText(static_cast<std::uint32_t>(start - begin_),
                         static_cast<std::uint32_t>(p_ - start), 0);
                ++p_;
                return true;
            }
            if (c == '\\') {
                return escapedString(start);
            }
            if (c < 0x20) {
                failed("control character inside a text");
                return false;
            }
            if (c >= 0x80) {
                const auto length =
                    utf8SequenceLength(std::string_view(p_, static_cast<std::size_t>(end_ - p_)));
                if (length == 0) {
                    notUtf8();
                    return false;
                }
                p_ += length;
            } else {
                ++p_;
            }
        }
        failed("the document ends inside a text");
        return false;
    }

    // Copies the part already scanned, then resolves the rest into the one buffer shared by the
    // escaped texts. The text is remembered by offset because that buffer may move as it grows:
    // with 10 bytes already in it, a\nb is stored as offset 10, length 3.
    bool escapedString(const char* start) {
        auto& out = s_.decoded;
        const auto offset = static_cast<std::uint32_t>(out.size());
        out.append(start, p_);
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                pushText(offset, static_cast<std::uint32_t>(out.size() - offset), kDecoded);
                ++p_;
                return true;
            }
            if (c < 0x20) {
                failed("control character inside a text");
                return false;
            }
            if (c >= 0x80) {
                const auto length =
                    utf8SequenceLength(std::string_view(p_, static_cast<std::size_t>(end_ - p_)));
                if (length == 0) {
                    notUtf8();
                    return false;
                }
                out.append(p_, length);
                p_ += length;
                continue;
            }
            if (c != '\\') {
                out.push_back(static_cast<char>(c));
                ++p_;
                continue;
            }
            ++p_;
            if (p_ == end_) {
                break;
            }
            switch (*p_) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    std::uint32_t code = 0;
                    // p_ stands on the u here, and after the += 4 on the last hex digit; the ++p_
                    // after the switch steps past it, as it does for the one-letter escapes.
                    if (!hex4(p_ + 1, code)) {
                        failed("malformed \\u escape");
                        return false;
                    }
                    p_ += 4;
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (end_ - p_ >= 7 && p_[1] == '\\' && p_[2] == 'u' && hex4(p_ + 3, low) &&
                            low >= 0xDC00 && low <= 0xDFFF) {
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                            p_ += 6;
                        } else {
                            code = 0xFFFD;
                        }
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        code = 0xFFFD;
                    }
                    appendUtf8(out, code);
                    break;
                }
                default:
                    failed("unknown escape");
                    return false;
            }
            ++p_;
        }
        failed("the document ends inside a text");
        return false;
    }

    bool hex4(const char* at, std::uint32_t& code) const {
        if (end_ - at < 4) {
            return false;
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = at[i];
            code <<= 4;
            if (h >= '0' && h <= '9') {
                code |= static_cast<std::uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                code |= static_cast<std::uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                code |= static_cast<std::uint32_t>(h - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    void pushText(std::uint32_t offset, std::uint32_t length, std::uint8_t flags) {
        Node node{};
        node.type = NodeType::string;
        node.flags = flags;
        node.span.first = offset;
        node.span.second = length;
        s_.nodes.push_back(node);
    }

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
            ++p_;
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void notUtf8() {
        error_ = {JsonDocumentProblem::notUtf8,
                  "The document is not UTF-8 text (invalid byte at offset " +
                      std::to_string(p_ - begin_) + ")."};
    }

    void failed(const char* what) { error_ = fail(what); }

    // Builds the message from where p_ stands, so it has to be called before p_ moves on. It
    // rescans the whole text, a cost paid only when parsing fails.
    JsonDecodeError fail(const char* what) {
        // Bytes outside texts that are not UTF-8 make the document binary, not
        // merely malformed.
        const auto invalid =
            findInvalidUtf8(std::string_view(begin_, static_cast<std::size_t>(end_ - begin_)));
        if (invalid != std::string_view::npos) {
            return {JsonDocumentProblem::notUtf8,
                    "The document is not UTF-8 text (invalid byte at offset " +
                        std::to_string(invalid) + ")."};
        }
        std::size_t line = 1;
        const char* lineStart = begin_;
        for (const char* c = begin_; c < p_; ++c) {
            if (*c == '\n') {
                ++line;
                lineStart = c + 1;
            }
        }
        return {JsonDocumentProblem::malformed,
                "The document is not valid JSON: " + std::string(what) + " at line " +
                    std::to_string(line) + ", column " + std::to_string(p_ - lineStart + 1) + "."};
    }

    Storage& s_;
    // Declared before p_ and end_ because both are initialised from it, and members are
    // initialised in declaration order.
    const char* begin_;
    const char* p_;
    const char* end_;
    int maxDepth_;
    JsonDecodeError error_;
};

}  // namespace

const json_detail::Node& JsonValue::node() const {
    return storage_ != nullptr ? storage_->nodes[index_] : nullNode();
}

// Lets the iterators step over a whole subtree at once; any other node takes one slot, so the next
// index follows directly.
std::uint32_t JsonValue::next() const {
    const auto& n = node();
    if (n.type == NodeType::array || n.type == NodeType::object) {
        return n.span.first;
    }
    return index_ + 1;
}

double JsonValue::asDouble() const {
    const auto& n = node();
    if (n.type != NodeType::number) {
        return 0;
    }
    return (n.flags & kInteger) != 0 ? static_cast<double>(n.integer) : n.real;
}

std::string_view JsonValue::asString() const {
    const auto& n = node();
    if (n.type != NodeType::string) {
        return {};
    }
    const std::string& buffer = (n.flags & kDecoded) != 0 ? storage_->decoded : storage_->text;
    return std::string_view(buffer.data() + n.span.first, n.span.second);
}

std::size_t JsonValue::size() const {
    const auto& n = node();
    return (n.type == NodeType::array || n.type == NodeType::object) ? n.span.second : 0;
}

JsonValue::Range<JsonValue::ArrayIterator> JsonValue::elements() const {
    if (!isArray()) {
        return {};
    }
    return {ArrayIterator(storage_, index_ + 1), ArrayIterator(storage_, node().span.first)};
}

JsonValue::Range<JsonValue::MemberIterator> JsonValue::members() const {
    if (!isObject()) {
        return {};
    }
    return {MemberIterator(storage_, index_ + 1), MemberIterator(storage_, node().span.first)};
}

// Searches from the first member on every call, so reading many members of a large object is
// cheaper through JsonFields. A missing key and a member that is null look the same here.
JsonValue JsonValue::operator[](std::string_view key) const {
    for (const auto& member : members()) {
        if (member.key == key) {
            return member.value;
        }
    }
    return {};
}

std::string JsonValue::dump() const {
    std::string out;
    JsonTextWriter writer(out, -1);
    writeJsonValue(*this, writer);
    return out;
}

Json JsonValue::toJson() const {
    JsonDomBuilder builder;
    writeJsonValue(*this, builder);
    return builder.take();
}

JsonTree::ParseResult JsonTree::parse(std::string text, const JsonDocumentLimits& limits) {
    ParseResult result;
    // Offsets and node indexes are 32-bit. Each node takes at least one byte of source and
    // resolving escapes never lengthens a text, so bounding the source bounds the decoded buffer
    // and the node array too.
    if (text.size() > limits.maxBytes || text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        result.error = {JsonDocumentProblem::tooLarge,
                        "The document is too large (" + describeByteCount(text.size()) +
                            "; the limit is " + describeByteCount(limits.maxBytes) + ")."};
        return result;
    }
    auto storage = std::make_shared<Storage>();
    // The text moves into its final place before the Parser is made, since the Parser keeps
    // pointers into it.
    storage->text = std::move(text);
    Parser parser(*storage, limits.maxDepth);
    result.error = parser.run();
    if (result.ok()) {
        result.tree.storage_ = std::move(storage);
    }
    return result;
}

JsonTree JsonTree::fromJson(const Json& value) {
    // Writes the DOM value as compact text and parses that; invalid UTF-8 is replaced instead of
    // raising an exception. The error is dropped, so a value beyond the default limits gives a
    // null root.
    return parse(value.dump(-1, ' ', false, Json::error_handler_t::replace), {}).tree;
}

JsonValue JsonTree::root() const {
    // The top-level value is the first node pushed, so it has index 0.
    return storage_ ? JsonValue(storage_.get(), 0) : JsonValue();
}

}  // namespace orvella
