/*
 * Turns a refusal from the API into something a failed event can say. of() collects the reasons
 * and a quotable text from the body, and sentence() then looks for a reason with advice of its
 * own. Callers fall back on `quote` when it finds none.
 */
#include "infrastructure/publishing/youtube/google_api_error.h"

#include <algorithm>
#include <array>
#include <utility>

#include "domain/publishing/server_text.h"
#include "infrastructure/publishing/http/response_json.h"

namespace orvella {
namespace {

// Keys are compared exactly, case included; a reason missing here only means that the refusal is
// quoted.
const std::array<std::pair<std::string_view, const char*>, 4> kSentences{{
    {"quotaExceeded",
     "YouTube's daily upload quota for Orvella is used up. Try again after midnight Pacific "
     "Time, when YouTube renews it."},
    {"uploadLimitExceeded",
     "This YouTube channel has uploaded as many videos as YouTube allows for now. Try again in "
     "a day."},
    {"forbidden",
     "YouTube does not let this account upload videos. Check the channel's status and "
     "permissions in YouTube Studio."},
    {"youtubeSignupRequired",
     "This Google account has no YouTube channel yet. Create a channel on YouTube, then publish "
     "again."},
}};

}  // namespace

// Works on any body: one that is not a JSON object leaves `reasons` empty and is quoted whole.
GoogleApiError GoogleApiError::of(const HttpResponse& response) {
    GoogleApiError error;
    const QString body = response.text();
    std::optional<std::string> message;
    if (const auto answer = jsonObjectOf(body)) {
        const JsonValue object = answer->root()["error"];
        message = textMember(object, "message");
        for (const JsonValue entry : object["errors"].elements()) {
            if (auto reason = textMember(entry, "reason")) {
                error.reasons.push_back(std::move(*reason));
            }
        }
    }
    error.quote = quotedServerText(message.value_or(body.toStdString()));
    return error;
}

bool GoogleApiError::hasReason(std::string_view reason) const {
    return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}

std::optional<std::string> GoogleApiError::sentence() const {
    // The server's order decides, not the table's: reasons {"other", "forbidden", "quotaExceeded"}
    // give the "forbidden" sentence.
    for (const std::string& reason : reasons) {
        for (const auto& [known, text] : kSentences) {
            if (reason == known) {
                return std::string(text);
            }
        }
    }
    return std::nullopt;
}

}  // namespace orvella
