/*
 * Turns the "error" object of a TikTok answer into text for the user. The code is looked up in a
 * table of fixed sentences first, and the server's own message is quoted only when the table has
 * no match.
 */
#include "infrastructure/publishing/tiktok/tiktok_error.h"

#include <array>
#include <utility>

#include "domain/common/json_fields.h"
#include "domain/publishing/server_text.h"
#include "infrastructure/publishing/http/response_json.h"

namespace orvella {
namespace {

// The array size must equal the number of rows. A spare row would hold an empty code and a null
// sentence, and an answer with an empty code would then match it.
const std::array<std::pair<std::string_view, const char*>, 8> kSentences{{
    {"spam_risk_too_many_posts",
     "This TikTok account has posted as often as TikTok allows in a day. Try again tomorrow."},
    {"spam_risk_too_many_pending_share",
     "Too many posts are waiting in this account's TikTok inbox. Post or delete them in the "
     "TikTok app, then publish again."},
    {"spam_risk_user_banned_from_posting", "TikTok does not let this account post right now."},
    {"reached_active_user_cap",
     "Orvella has reached TikTok's daily limit of posting accounts. Try again tomorrow."},
    {"unaudited_client_can_only_post_to_private_accounts",
     "Until TikTok has reviewed Orvella, it may only post to private accounts. Make the TikTok "
     "account private, then publish again."},
    {"privacy_level_option_mismatch",
     "TikTok does not offer the chosen visibility for this account. Choose another visibility, "
     "then publish again."},
    {"scope_not_authorized",
     "The TikTok account did not allow Orvella to post videos. Connect TikTok again and allow "
     "posting."},
    {"rate_limit_exceeded",
     "TikTok is receiving too many requests from Orvella. Wait a minute, then publish again."},
}};

}  // namespace

std::optional<std::string> tiktokSentenceFor(std::string_view code) {
    for (const auto& [known, sentence] : kSentences) {
        if (code == known) {
            return std::string(sentence);
        }
    }
    return std::nullopt;
}

// Nothing returned means only that no error was named. A missing object or a code that is not text
// gives the same result as "ok", so a caller that cares about the HTTP status has to check it too.
std::optional<TiktokError> tiktokErrorIn(const JsonValue& answer, const std::string& context) {
    const JsonValue error = answer["error"];
    if (!error.isObject()) {
        return std::nullopt;
    }
    const auto code = textMember(error, "code");
    if (!code || *code == "ok") {
        return std::nullopt;
    }
    if (auto sentence = tiktokSentenceFor(*code)) {
        // The flag tells the caller that the text is already advice for the user, and the context
        // is left out for that reason.
        return TiktokError{*code, std::move(*sentence), true};
    }
    auto message = textForm(error["message"]);
    if (!message || message->empty()) {
        message = code;
    }
    return TiktokError{*code, context + ": " + quotedServerText(*message), false};
}

}  // namespace orvella
