/*
 * Turns a sequence of sink calls into JSON text or a Json tree. In JsonTextWriter a stack of open
 * levels and the afterKey_ flag decide where commas and line breaks go, so inside an object key()
 * has to come before each value and every begin needs its matching end. JsonDomBuilder keeps
 * pointers to the open containers and hangs each new value on the innermost one. writeJsonValue
 * walks a parsed value and makes the same calls on either sink.
 */
#include "domain/common/json_writer.h"

#include <charconv>
#include <cmath>

#include "domain/common/json_value.h"
#include "domain/common/utf8.h"

namespace orvella {

// An empty optional still writes its key, with null as the value, so the member is present in the
// output either way.
void JsonSink::member(std::string_view name, const std::optional<double>& value) {
    key(name);
    if (value) {
        real(*value);
    } else {
        null();
    }
}

void JsonSink::member(std::string_view name, const std::optional<std::string>& value) {
    key(name);
    if (value) {
        text(*value);
    } else {
        null();
    }
}

// A negative indent makes this a no-op, which is all that compact output needs. Otherwise depth 2
// with indent 2 gives a line feed and four spaces.
void JsonTextWriter::newLine(std::size_t depth) {
    if (indent_ < 0) {
        return;
    }
    out_.push_back('\n');
    out_.append(depth * static_cast<std::size_t>(indent_), ' ');
}

void JsonTextWriter::beforeValue() {
    // key() has already written the comma, line break and colon, so the value follows directly and
    // the flag is used up.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Only array elements get here with a level open; the outermost value has none and gets no
    // separator. With indent -1, the elements 1 and 2 come out as [1,2].
    if (!levels_.empty()) {
        Level& level = levels_.back();
        if (!level.empty) {
            out_.push_back(',');
        }
        level.empty = false;
        newLine(levels_.size());
    }
}

void JsonTextWriter::open(char bracket) {
    beforeValue();
    out_.push_back(bracket);
    // Pushed after beforeValue(), so the separator belongs to the enclosing level and the new one
    // starts out empty.
    levels_.push_back(Level{bracket == '{', true});
}

void JsonTextWriter::close(char bracket) {
    // Needs an open level. It is popped before newLine() so that the closing bracket lines up with
    // the line that opened it; an empty container skips the break and stays [] or {}.
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) {
        newLine(levels_.size());
    }
    out_.push_back(bracket);
}

void JsonTextWriter::key(std::string_view name) {
    Level& level = levels_.back();
    if (!level.empty) {
        out_.push_back(',');
    }
    level.empty = false;
    newLine(levels_.size());
    quoted(name);
    out_.append(indent_ < 0 ? ":" : ": ");
    afterKey_ = true;
}

void JsonTextWriter::null() {
    beforeValue();
    out_.append("null");
}

void JsonTextWriter::boolean(bool value) {
    beforeValue();
    out_.append(value ? "true" : "false");
}

void JsonTextWriter::integer(std::int64_t value) {
    beforeValue();
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonTextWriter::real(double value) {
    beforeValue();
    // JSON has no NaN or infinity, and the conversion below expects a finite number.
    if (!std::isfinite(value)) {
        out_.append("null");
        return;
    }
    // The same shortest round-trip form as the JSON library's own output,
    // which keeps ".0" on whole values.
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, end);
}

void JsonTextWriter::text(std::string_view value) {
    beforeValue();
    quoted(value);
}

void JsonTextWriter::quoted(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_.push_back('"');
    std::size_t i = 0;
    std::size_t plainFrom = 0;
    // Bytes from plainFrom up to i need no escaping and are still to be copied. Flushing them as
    // one run avoids appending byte by byte; each branch that writes a replacement flushes first,
    // then moves plainFrom past the replaced byte.
    const auto flush = [&] { out_.append(value.data() + plainFrom, i - plainFrom); };
    while (i < value.size()) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const auto length = utf8SequenceLength(value.substr(i));
            if (length > 0) {
                // A well-formed sequence stays in the pending run and is copied unescaped.
                i += length;
                continue;
            }
            flush();
            out_.append("\xEF\xBF\xBD");  // U+FFFD for a byte that is not UTF-8
            plainFrom = ++i;
            continue;
        }
        flush();
        switch (c) {
            case '"':
                out_.append("\\\"");
                break;
            case '\\':
                out_.append("\\\\");
                break;
            case '\b':
                out_.append("\\b");
                break;
            case '\f':
                out_.append("\\f");
                break;
            case '\n':
                out_.append("\\n");
                break;
            case '\r':
                out_.append("\\r");
                break;
            case '\t':
                out_.append("\\t");
                break;
            default:
                out_.append("\\u00");
                out_.push_back(kHex[c >> 4]);
                out_.push_back(kHex[c & 0xF]);
                break;
        }
        plainFrom = ++i;
    }
    flush();
    out_.push_back('"');
}

Json* JsonDomBuilder::add(Json value) {
    if (stack_.empty()) {
        root_ = std::move(value);
        return &root_;
    }
    Json& parent = *stack_.back();
    if (parent.is_object()) {
        // Indexing creates the member or finds an existing one, so a repeated key replaces the
        // earlier value here, while the text writer would output both.
        Json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    // Growing the array may move its elements, but the stack holds no pointer to them: a child
    // container is popped before its parent receives another value.
    parent.push_back(std::move(value));
    return &parent.back();
}

void writeJsonValue(const JsonValue& value, JsonSink& sink) {
    switch (value.type()) {
        case JsonValue::Type::null:
            sink.null();
            break;
        case JsonValue::Type::boolean:
            sink.boolean(value.asBoolean());
            break;
        case JsonValue::Type::number:
            // Integers and reals take separate calls because real() keeps ".0" on whole values and
            // integer() writes none.
            if (value.isInteger()) {
                sink.integer(value.asInteger());
            } else {
                sink.real(value.asDouble());
            }
            break;
        case JsonValue::Type::string:
            sink.text(value.asString());
            break;
        case JsonValue::Type::array:
            sink.beginArray();
            for (const JsonValue element : value.elements()) {
                // Recursion goes as deep as the value is nested.
                writeJsonValue(element, sink);
            }
            sink.endArray();
            break;
        case JsonValue::Type::object:
            sink.beginObject();
            for (const auto& member : value.members()) {
                sink.key(member.key);
                writeJsonValue(member.value, sink);
            }
            sink.endObject();
            break;
    }
}

}  // namespace orvella
