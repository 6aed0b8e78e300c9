#pragma once

// Credentials kept in the platform's secure key-value store, one entry per
// destination under "oauth_youtube", "oauth_tiktok" and "oauth_instagram",
// holding the credentials' JSON text.
//
// Reading: a missing or empty entry, or one with an empty access token, is no
// credentials; an entry that cannot be read as credentials (not JSON, not an
// object, a member of the wrong type) is deleted and is no credentials too. A
// failure of the store itself reaches the caller. Token values never appear in
// any message.

#include "application/platform/secure_key_value_store.h"
#include "application/publishing/oauth_token_store.h"

namespace orvella {

class SecureOAuthTokenStore final : public OAuthTokenStore {
public:
    // The store must outlive this object and every call it answers.
    explicit SecureOAuthTokenStore(SecureKeyValueStore& store) : store_(store) {}

    static QString keyFor(PublishTarget target);

    QFuture<Result<std::optional<OAuthCredentials>>> read(PublishTarget target) override;
    QFuture<Status> write(PublishTarget target, const OAuthCredentials& credentials) override;
    QFuture<Status> remove(PublishTarget target) override;

private:
    SecureKeyValueStore& store_;
};

}  // namespace orvella
