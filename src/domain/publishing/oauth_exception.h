#pragma once

// A sign-in or configuration failure. Its message is a complete sentence that
// is shown as it is, without any prefix, wherever it is caught.

#include <string>

namespace orvella {

struct OAuthException {
    std::string message;

    friend bool operator==(const OAuthException&, const OAuthException&) = default;
};

}  // namespace orvella
