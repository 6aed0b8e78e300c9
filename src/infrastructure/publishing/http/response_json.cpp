/*
 * Parses answer bodies into JSON trees under a size and depth limit, and reads single text members
 * from them. Callers get nothing instead of an error when the shape is wrong.
 */
#include "infrastructure/publishing/http/response_json.h"

namespace orvella {
namespace {

// Platform answers are small; a huge one is not worth parsing.
constexpr JsonDocumentLimits kAnswerLimits{.maxBytes = 16 * 1024 * 1024, .maxDepth = 64};

}  // namespace

std::optional<JsonTree> jsonObjectOf(const QByteArray& body) {
    auto parsed = JsonTree::parse(body.toStdString(), kAnswerLimits);
    // Valid JSON need not be an object: a body of "[1]" parses, yet gives nothing here.
    if (!parsed.ok() || !parsed.tree.root().isObject()) {
        return std::nullopt;
    }
    return std::move(parsed.tree);
}

std::optional<JsonTree> jsonObjectOf(const QString& text) {
    return jsonObjectOf(text.toUtf8());
}

std::optional<std::string> textMember(const JsonValue& object, std::string_view key) {
    const JsonValue value = object[key];
    if (!value.isString()) {
        return std::nullopt;
    }
    return std::string(value.asString());
}

}  // namespace orvella
