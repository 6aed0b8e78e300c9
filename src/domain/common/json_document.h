#pragma once

// Limits and problems of whole JSON documents (project files, the library,
// presets), and the studio's one document form: two-space indentation and
// exactly one trailing line feed. Documents are parsed by JsonTree::parse.

#include <cstddef>
#include <string>
#include <string_view>

#include "domain/common/json.h"
#include "domain/common/result.h"

namespace orvella {

struct JsonDocumentLimits {
    std::size_t maxBytes = std::size_t{256} * 1024 * 1024;
    int maxDepth = 256;
};

enum class JsonDocumentProblem {
    none,
    tooLarge,   // more bytes than the limit allows
    tooDeep,    // nested deeper than the limit allows
    notUtf8,    // a byte sequence that is not UTF-8
    malformed,  // not JSON
};

struct JsonDecodeError {
    JsonDocumentProblem problem = JsonDocumentProblem::none;
    std::string message;
};

// Two-space indentation, ": " between key and value, "[]" for empty lists and
// one line feed after the last brace. Text that is not UTF-8 is written with
// replacement characters rather than failing.
std::string encodeJsonDocument(const Json& document);

// "12.4 MB" style sizes for messages.
std::string describeByteCount(std::size_t bytes);

}  // namespace orvella
