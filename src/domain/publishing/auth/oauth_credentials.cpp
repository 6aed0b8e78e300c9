/*
 * Reads and writes the stored form of a destination's tokens and tells when they need renewing.
 * Reading goes member by member and stops at the first one of the wrong type, returning that error
 * instead of partly filled credentials. Writing emits the same five members, so what write
 * produces can be read back by fromStoredJson.
 */
#include "domain/publishing/auth/oauth_credentials.h"

#include "domain/common/json_fields.h"

namespace orvella {
namespace {

// A member that must be text when it is there at all.
Result<std::optional<std::string>> optionalText(const JsonFields& fields, std::string_view key) {
    const JsonValue value = fields.value(key);
    // Null is a success holding no text, which callers must tell apart from the error for a wrong
    // type below.
    if (value.isNull()) {
        return std::optional<std::string>();
    }
    if (!value.isString()) {
        return Error{"\"" + std::string(key) + "\" is not text."};
    }
    return std::optional<std::string>(std::string(value.asString()));
}

}  // namespace

Result<OAuthCredentials> OAuthCredentials::fromStoredJson(const JsonValue& value) {
    if (!value.isObject()) {
        return Error{"Stored credentials are not a JSON object."};
    }
    const JsonFields fields(value);
    OAuthCredentials credentials;

    auto accessToken = optionalText(fields, "accessToken");
    if (!accessToken) {
        return accessToken.error();
    }
    // The access token has no absent state of its own; empty text stands for it.
    credentials.accessToken = accessToken.value().value_or("");

    auto refreshToken = optionalText(fields, "refreshToken");
    if (!refreshToken) {
        return refreshToken.error();
    }
    credentials.refreshToken = refreshToken.value();

    auto expiresAt = optionalText(fields, "expiresAt");
    if (!expiresAt) {
        return expiresAt.error();
    }
    // The outer result has been checked above; this tests whether it holds any text to parse.
    if (expiresAt.value()) {
        credentials.expiresAt = DateTime::parse(*expiresAt.value());
    }

    const JsonValue scopes = fields.value("scopes");
    if (!scopes.isNull() && !scopes.isArray()) {
        return Error{"\"scopes\" is not a list."};
    }
    // Only the list itself is type-checked. An entry that is not text is kept as its JSON, so the
    // number 5 becomes "5".
    for (const JsonValue scope : scopes.elements()) {
        credentials.scopes.push_back(scope.isString() ? std::string(scope.asString())
                                                      : scope.dump());
    }

    auto accountName = optionalText(fields, "accountName");
    if (!accountName) {
        return accountName.error();
    }
    credentials.accountName = accountName.value();
    return credentials;
}

void OAuthCredentials::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("accessToken", accessToken);
    sink.member("refreshToken", refreshToken);
    if (expiresAt) {
        // Text is the only form the reader accepts for this member; a number would make the whole
        // entry unreadable.
        sink.member("expiresAt", expiresAt->toString());
    } else {
        sink.nullMember("expiresAt");
    }
    sink.key("scopes");
    sink.beginArray();
    for (const std::string& scope : scopes) {
        sink.text(scope);
    }
    sink.endArray();
    sink.member("accountName", accountName);
    sink.endObject();
}

bool OAuthCredentials::isExpired(const CurrentTime& now) const {
    if (!expiresAt) {
        return false;
    }
    // The expiry must be compared with the clock it was written in, or the result would be off by
    // the local UTC offset.
    const std::int64_t nowMicros = expiresAt->isUtc() ? now.utcMicros : now.localMicros;
    const std::int64_t margin =
        std::chrono::duration_cast<std::chrono::microseconds>(kExpiryMargin).count();
    // For an expiry at 10:00:00, exactly 09:59:00 still counts as valid and anything later as
    // expired.
    return nowMicros > expiresAt->micros() - margin;
}

OAuthCredentials OAuthCredentials::copyWith(const Changes& changes) const {
    OAuthCredentials copy = *this;
    // An absent name means no change, so this cannot clear a name, though an empty text does
    // replace it.
    if (changes.accountName) {
        copy.accountName = changes.accountName;
    }
    return copy;
}

}  // namespace orvella
