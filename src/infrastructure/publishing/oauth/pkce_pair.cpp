/*
 * Makes the random values of one sign-in: a verifier with its challenge, and a separate state.
 * Challenge and state share one base64url encoding, whose characters need no escaping in a query.
 */
#include "infrastructure/publishing/oauth/pkce_pair.h"

#include <array>

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace orvella {
namespace {

constexpr std::string_view kUnreserved =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

QString base64Url(const QByteArray& bytes) {
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace

PkcePair PkcePair::generate() {
    QRandomGenerator* secure = QRandomGenerator::system();
    QString verifier;
    verifier.reserve(kVerifierLength);
    for (int i = 0; i < kVerifierLength; ++i) {
        // bounded() draws without modulo bias.
        verifier.append(QLatin1Char(kUnreserved[secure->bounded(quint32(kUnreserved.size()))]));
    }
    return {verifier, challengeFor(verifier)};
}

QString PkcePair::challengeFor(const QString& verifier) {
    // The verifier is plain ASCII, so toLatin1() loses nothing. The 32-byte hash becomes 43
    // characters.
    return base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

QString generateOAuthState() {
    // Six 32-bit words are the 24 bytes encoded below; the two numbers must change together. As 24
    // is a multiple of 3, base64 needs no padding.
    std::array<quint32, 6> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return base64Url(QByteArray(reinterpret_cast<const char*>(words.data()), 24));
}

}  // namespace orvella
