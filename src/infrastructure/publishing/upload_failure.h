#pragma once

// How a publisher's failures read in its `failed` event: its own errors as
// "Exception: " + the message, transport and file errors as their own
// description.

#include <string>

namespace orvella {

struct UploadFailure {
    std::string text;  // the failed event's message

    static UploadFailure raised(const std::string& message) { return {"Exception: " + message}; }
    static UploadFailure described(std::string description) { return {std::move(description)}; }
};

}  // namespace orvella
