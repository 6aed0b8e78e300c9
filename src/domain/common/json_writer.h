#pragma once

// Writing JSON without building a DOM first.
//
// Records describe themselves once, to a JsonSink; the same description either
// streams straight into document text (JsonTextWriter, used for files) or
// builds a modifiable Json value (JsonDomBuilder). The text form matches the
// studio's document form exactly: two-space indentation, ": " after keys, "[]"
// and "{}" when empty, whole reals written as 8.0, absent values as null.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "domain/common/enum_names.h"
#include "domain/common/json.h"

namespace orvella {

class JsonValue;

class JsonSink {
public:
    virtual ~JsonSink() = default;

    virtual void beginObject() = 0;
    virtual void endObject() = 0;
    virtual void beginArray() = 0;
    virtual void endArray() = 0;
    virtual void key(std::string_view name) = 0;
    virtual void null() = 0;
    virtual void boolean(bool value) = 0;
    virtual void integer(std::int64_t value) = 0;
    virtual void real(double value) = 0;  // NaN and infinities are written as null
    virtual void text(std::string_view value) = 0;

    // One member each: the key, then the value.
    void member(std::string_view name, bool value) {
        key(name);
        boolean(value);
    }
    void member(std::string_view name, int value) {
        key(name);
        integer(value);
    }
    void member(std::string_view name, std::int64_t value) {
        key(name);
        integer(value);
    }
    void member(std::string_view name, double value) {
        key(name);
        real(value);
    }
    void member(std::string_view name, std::string_view value) {
        key(name);
        text(value);
    }
    void member(std::string_view name, const char* value) {
        key(name);
        text(value);
    }
    void member(std::string_view name, const std::string& value) {
        key(name);
        text(value);
    }
    void member(std::string_view name, const std::optional<double>& value);
    void member(std::string_view name, const std::optional<std::string>& value);
    void nullMember(std::string_view name) {
        key(name);
        null();
    }

    template <typename E>
    requires std::is_enum_v<E>
    void member(std::string_view name, E value) {
        key(name);
        text(enumName(value));
    }
};

// Appends JSON text to a string. With indent -1 the text is compact.
class JsonTextWriter final : public JsonSink {
public:
    explicit JsonTextWriter(std::string& out, int indent = 2) : out_(out), indent_(indent) {}

    void beginObject() override { open('{'); }
    void endObject() override { close('}'); }
    void beginArray() override { open('['); }
    void endArray() override { close(']'); }
    void key(std::string_view name) override;
    void null() override;
    void boolean(bool value) override;
    void integer(std::int64_t value) override;
    void real(double value) override;
    void text(std::string_view value) override;

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void newLine(std::size_t depth);
    void quoted(std::string_view value);

    struct Level {
        bool object = false;
        bool empty = true;
    };

    std::string& out_;
    int indent_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

// Builds a Json value; take() hands it over once the outermost value is closed.
class JsonDomBuilder final : public JsonSink {
public:
    void beginObject() override { push(Json::object()); }
    void endObject() override { stack_.pop_back(); }
    void beginArray() override { push(Json::array()); }
    void endArray() override { stack_.pop_back(); }
    void key(std::string_view name) override { key_.assign(name); }
    void null() override { add(Json()); }
    void boolean(bool value) override { add(Json(value)); }
    void integer(std::int64_t value) override { add(Json(value)); }
    void real(double value) override { add(Json(value)); }
    void text(std::string_view value) override { add(Json(value)); }

    Json take() { return std::move(root_); }

private:
    Json* add(Json value);
    void push(Json container) { stack_.push_back(add(std::move(container))); }

    Json root_;
    std::vector<Json*> stack_;
    std::string key_;
};

// Replays a parsed value, unknown members and all, into a sink.
void writeJsonValue(const JsonValue& value, JsonSink& sink);

// The Json value of any record that describes itself with write(JsonSink&).
template <typename Record>
Json toJsonValue(const Record& record) {
    JsonDomBuilder builder;
    record.write(builder);
    return builder.take();
}

// The document text of any such record, with the final line feed.
template <typename Record>
std::string toDocumentText(const Record& record) {
    std::string text;
    JsonTextWriter writer(text);
    record.write(writer);
    text.push_back('\n');
    return text;
}

}  // namespace orvella
