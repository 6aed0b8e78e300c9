#pragma once

// The one-shot web server the browser is redirected to after a sign-in:
// "http://127.0.0.1:" + port + "/" on the IPv4 loopback address only.
//
// While a wait runs, every request to "/" (any method) is answered with a
// small page saying whether the sign-in worked. The first one that carries
// the expected "state" settles the wait: "error" in the query denies it, no
// "code" fails it, else its code is the result. A request without the
// expected state gets the failure page and changes nothing (any program on
// this machine can reach the port), nor do requests after the wait is
// settled. The wait fails after its time limit.
//
// What is not a redirect changes nothing either: a request to another path
// (the browser's icon) gets 404; anything that is not an HTTP request line,
// or whose head is too large or too slow, gets 400, 431 or 408. Beyond a few
// connections at once, the one that has waited longest is cut. A request is
// answered before the wait is settled, so the browser always sees its page.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include "application/async/shared_promise.h"
#include "domain/common/result.h"
#include "domain/publishing/auth/auth_result.h"

class QTcpSocket;
class QTimer;

namespace orvella {

class LoopbackRedirectServer final : public QObject {
public:
    struct Limits {
        std::chrono::milliseconds waitLimit{std::chrono::seconds(900)};
        std::chrono::milliseconds readLimit{std::chrono::seconds(10)};  // per request head
        qsizetype maxRequestBytes = 16 * 1024;                          // request line and headers
        int maxConnections = 16;                                        // open at once
    };

    // Listens on 127.0.0.1 at `port` (0: a free port the system picks); the
    // socket's error when it cannot (the port is taken, say).
    static Result<std::unique_ptr<LoopbackRedirectServer>> start(quint16 port, Limits limits);

    ~LoopbackRedirectServer() override;

    quint16 port() const { return server_.serverPort(); }
    QString redirectUri() const;

    // The code of the first redirect, or the OAuthException that ended the
    // wait. Call once.
    QFuture<AuthResult<QString>> waitForCode(const QString& expectedState);

    // Stops listening and drops every connection that has not been answered.
    void close();

private:
    explicit LoopbackRedirectServer(Limits limits);

    struct Connection {
        QByteArray head;
        QTimer* deadline = nullptr;
        std::uint64_t sequence = 0;  // order of arrival
    };

    void acceptPending();
    void readFrom(QTcpSocket* socket);
    void handleHead(QTcpSocket* socket, const QByteArray& head);
    void answer(QTcpSocket* socket, int status, const QByteArray& reason,
                const QByteArray& contentType, const QByteArray& body);
    void drop(QTcpSocket* socket);
    void settle(AuthResult<QString> result);

    Limits limits_;
    QTcpServer server_;
    std::map<QTcpSocket*, Connection> connections_;
    QString expectedState_;
    std::optional<SharedPromise<AuthResult<QString>>> promise_;
    std::uint64_t nextSequence_ = 0;
    QTimer* waitTimer_ = nullptr;
    bool settled_ = false;
};

}  // namespace orvella
