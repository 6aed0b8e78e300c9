#pragma once

// The HTTP client of one publisher or authenticator: a QNetworkAccessManager
// with the few rules every platform request follows.
//
// - Every answer with an HTTP status is a response, whatever the status;
//   only a transport failure (no connection, a dropped connection, a stalled
//   transfer) is an error.
// - Redirects are never followed: a 308 is YouTube's "send more".
// - A transfer that moves no byte for the stall limit fails.
// - Error texts never carry a URL's query, where tokens travel.

#include <chrono>
#include <memory>
#include <utility>

#include <QByteArray>
#include <QFuture>
#include <QIODevice>
#include <QList>
#include <QUrl>

#include "domain/common/result.h"

class QNetworkAccessManager;

namespace orvella {

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Read while it is sent instead of `body` (a slice of a video file); it
    // must be open for reading and know its size. The client takes it over.
    std::unique_ptr<QIODevice> bodyDevice;
};

struct HttpResponse {
    int status = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name, compared case-insensitively; empty when
    // there is none.
    QByteArray header(QByteArrayView name) const;
    // The body as text, decoded with the charset the response names (UTF-8
    // when it names none or one Qt does not know).
    QString text() const;
    bool isSuccess() const { return status >= 200 && status <= 299; }
};

using HttpResult = Result<HttpResponse>;

// "localhost" or an address of the loopback interface (127.0.0.0/8, ::1).
bool isLoopbackHost(const QString& host);

// Whether an upload URL a platform handed out may be used: https with a host
// and no user info; or plain http only at the loopback stand-in the
// publisher was pointed at (`apiBase`, scheme, host and port alike). Tokens
// and the video go there, so a "file:" URL (a write to a local file) or a
// plain-http address anywhere else is refused.
bool isUploadUrl(const QUrl& url, const QString& apiBase);

class HttpClient {
public:
    static constexpr std::chrono::milliseconds kDefaultStallLimit{120'000};

    explicit HttpClient(std::chrono::milliseconds stallLimit = kDefaultStallLimit);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends the request. With an `owner`, destroying the owner aborts the
    // request and cancels the future; without one the request runs to its end.
    QFuture<HttpResult> send(HttpRequest request, QObject* owner = nullptr);

    // Aborts the requests `owner` owns that are still under way: each of
    // their futures ends at once with an error.
    static void abortRequestsOf(QObject& owner);

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    std::chrono::milliseconds stallLimit_;
};

}  // namespace orvella
