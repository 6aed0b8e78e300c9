#pragma once

// What TikTok's error codes mean for the person publishing. TikTok answers
// every Content Posting API call with an "error" object; a few codes have a
// sentence of their own, saying what to do. Other codes are quoted with the
// answer's message as they are.

#include <optional>
#include <string>
#include <string_view>

#include "domain/common/json_value.h"

namespace orvella {

// The sentence for `code`, if it has one.
std::optional<std::string> tiktokSentenceFor(std::string_view code);

// The failure an answer's "error" object reports, if its "code" is text
// other than "ok": the code's own sentence (`explained`), else `context` +
// ": " + the message (or the code), quoted on one line of at most 300
// characters.
struct TiktokError {
    std::string code;
    std::string text;
    bool explained = false;
};
std::optional<TiktokError> tiktokErrorIn(const JsonValue& answer, const std::string& context);

}  // namespace orvella
