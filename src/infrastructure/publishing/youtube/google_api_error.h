#pragma once

// Reading what the YouTube Data API says when it refuses something:
//
//   {"error": {"code": 403, "message": "...",
//              "errors": [{"reason": "quotaExceeded", "message": "...", ...}]}}
//
// A few reasons have a sentence of their own, saying what to do; any other
// refusal is quoted (its message, else the body) on one line of at most 300
// characters, after the words that say what failed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infrastructure/publishing/http/http_client.h"

namespace orvella {

struct GoogleApiError {
    std::vector<std::string> reasons;  // of "error"."errors"[], in order
    std::string quote;                 // "error"."message", else the body, one line

    static GoogleApiError of(const HttpResponse& response);

    bool hasReason(std::string_view reason) const;
    // The sentence of the first reason that has one.
    std::optional<std::string> sentence() const;
};

// What a finished upload's video resource says when YouTube made it private
// although public or unlisted was asked for, as it does with uploads from
// apps it has not verified.
inline constexpr std::string_view kYoutubeKeptPrivate =
    "Published to YouTube as a private video: YouTube keeps videos from apps it has not yet "
    "verified private. Change the visibility in YouTube Studio.";

}  // namespace orvella
