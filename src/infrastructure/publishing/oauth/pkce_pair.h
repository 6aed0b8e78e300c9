#pragma once

// Proof Key for Code Exchange (RFC 7636, method S256) and the state value of
// one sign-in, both from the system's cryptographically secure generator.

#include <QString>

namespace orvella {

struct PkcePair {
    static constexpr int kVerifierLength = 64;

    QString verifier;   // 64 characters of the 66 unreserved ones
    QString challenge;  // base64url SHA-256 of the verifier, without padding

    static PkcePair generate();
    // The S256 challenge of a verifier.
    static QString challengeFor(const QString& verifier);
};

// 24 secure random bytes as base64url without padding: 32 characters.
QString generateOAuthState();

}  // namespace orvella
