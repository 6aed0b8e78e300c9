/*
 * Stores credentials as JSON text under one key per destination and reads them back. Writing and
 * removing go straight to the key-value store. Reading has more to decide: it sorts the stored
 * text into credentials, no credentials or an error, and answers through a promise because one of
 * its paths has to wait for a second store call.
 */
#include "application/publishing/secure_oauth_token_store.h"

#include "application/async/shared_promise.h"
#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"

namespace orvella {
namespace {

using ReadResult = Result<std::optional<OAuthCredentials>>;

// Credentials are a few hundred bytes; anything far larger is not ours.
constexpr JsonDocumentLimits kStoredValueLimits{.maxBytes = 1024 * 1024, .maxDepth = 16};

}  // namespace

// The key is how existing entries are found again: changing the prefix or a suffix would make
// every connected destination read as not connected.
QString SecureOAuthTokenStore::keyFor(PublishTarget target) {
    const std::string_view suffix = tokenKeySuffix(target);
    return QStringLiteral("oauth_") + QString::fromLatin1(suffix.data(), qsizetype(suffix.size()));
}

QFuture<ReadResult> SecureOAuthTokenStore::read(PublishTarget target) {
    SharedPromise<ReadResult> promise;
    auto settle = [promise](ReadResult result) { promise.settle(std::move(result)); };
    const QString key = keyFor(target);
    // The continuation holds the store and the key instead of `this`, so a late answer needs the
    // store to be alive but not this object.
    SecureKeyValueStore& store = store_;
    store.read(key).then([&store, key, settle](const Result<std::optional<QString>>& stored) {
        if (!stored) {
            settle(stored.error());
            return;
        }
        if (!stored.value() || stored.value()->isEmpty()) {
            settle(std::optional<OAuthCredentials>());
            return;
        }
        auto parsed = JsonTree::parse(stored.value()->toStdString(), kStoredValueLimits);
        auto credentials = parsed.ok() ? OAuthCredentials::fromStoredJson(parsed.tree.root())
                                       : Result<OAuthCredentials>(Error{parsed.error.message});
        // The result of the removal is ignored on purpose of the answer: even if it fails, the
        // caller gets no credentials, and the next read comes through here again.
        if (!credentials) {
            // Damaged beyond use: drop it so the destination reads as not
            // connected and a new sign-in starts clean.
            store.remove(key).then(
                [settle](const Status&) { settle(std::optional<OAuthCredentials>()); });
            return;
        }
        // Readable credentials without an access token also count as not connected, but unlike a
        // damaged entry this one stays in the store.
        if (credentials.value().accessToken.empty()) {
            settle(std::optional<OAuthCredentials>());
            return;
        }
        settle(std::optional<OAuthCredentials>(std::move(credentials).value()));
    });
    return promise.future();
}

QFuture<Status> SecureOAuthTokenStore::write(PublishTarget target,
                                             const OAuthCredentials& credentials) {
    std::string text;
    JsonTextWriter writer(text, -1);
    credentials.write(writer);
    return store_.write(keyFor(target), QString::fromStdString(text));
}

QFuture<Status> SecureOAuthTokenStore::remove(PublishTarget target) {
    return store_.remove(keyFor(target));
}

}  // namespace orvella
