#pragma once

// Reading the JSON object of a platform's answer.

#include <optional>

#include <QByteArray>
#include <QString>

#include "domain/common/json_value.h"

namespace orvella {

// The body's JSON object, or nothing when the body is not JSON or not an object.
std::optional<JsonTree> jsonObjectOf(const QByteArray& body);
std::optional<JsonTree> jsonObjectOf(const QString& text);

// A member's text when it is text, else nothing.
std::optional<std::string> textMember(const JsonValue& object, std::string_view key);

}  // namespace orvella
