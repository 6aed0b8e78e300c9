#pragma once

// Where the platforms are: the scheme and host of every endpoint the studio
// calls, by default the platforms' public hosts. The paths are the platforms'
// own and fixed; no two endpoints share a path, so one local server can stand
// in for all of them.
//
// The environment variable ORVELLA_PUBLISHING_ENDPOINT (for example
// "http://127.0.0.1:8080") points every endpoint at one local server, for
// trying the studio against stand-in platforms. Only loopback addresses are
// taken: tokens and client secrets go to these hosts, so a stray variable must
// not send them anywhere else.

#include <QString>

namespace orvella {

class Environment;

struct PublishingEndpoints {
    QString googleAccounts = QStringLiteral("https://accounts.google.com");  // sign-in page
    QString googleOAuth = QStringLiteral("https://oauth2.googleapis.com");   // tokens
    QString youtubeApi = QStringLiteral("https://www.googleapis.com");       // channels, uploads
    QString youtubeWeb = QStringLiteral("https://www.youtube.com");          // Shorts links
    QString tiktokWeb = QStringLiteral("https://www.tiktok.com");            // sign-in page
    QString tiktokApi = QStringLiteral("https://open.tiktokapis.com");       // tokens, posting
    QString instagramWeb = QStringLiteral("https://www.instagram.com");      // sign-in page
    QString instagramApi = QStringLiteral("https://api.instagram.com");      // code exchange
    QString instagramGraph = QStringLiteral("https://graph.instagram.com");  // tokens, profile

    static constexpr const char* kOverrideVariable = "ORVELLA_PUBLISHING_ENDPOINT";

    // Every endpoint at `base` (scheme, host and port, no path).
    static PublishingEndpoints allAt(const QString& base);
    // The public hosts, or all at the override's loopback server.
    static PublishingEndpoints fromEnvironment(const Environment& environment);

    friend bool operator==(const PublishingEndpoints&, const PublishingEndpoints&) = default;
};

}  // namespace orvella
