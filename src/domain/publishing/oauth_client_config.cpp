/*
 * Tells filled-in client values from blank or placeholder ones, ignoring surrounding white space;
 * the placeholder match is case-sensitive.
 */
#include "domain/publishing/oauth_client_config.h"

#include "domain/common/text.h"

namespace orvella {

bool OAuthClientConfig::hasConfiguredValue(std::string_view value) {
    const std::string_view trimmed = trimWhiteSpace(value);
    return !trimmed.empty() && !trimmed.starts_with("REPLACE_WITH");
}

}  // namespace orvella
