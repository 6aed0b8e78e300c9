#include "infrastructure/publishing/oauth/loopback_redirect_server.h"

#include <algorithm>

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace orvella {
namespace {

// How long an answered connection may take to pass its page on before it is
// cut.
constexpr int kLingerMs = 5000;

// An unset member means the parameter was missing, while "code=" gives one that is set but empty.
struct RedirectQuery {
    std::optional<QString> error;
    std::optional<QString> code;
    std::optional<QString> state;
};

QString decodeComponent(QByteArray part) {
    // Plus signs are turned into spaces before percent-decoding, so an encoded plus survives:
    // "a+b%2Bc" becomes "a b+c".
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

// The three parameters of a query; of repeated ones the first counts.
RedirectQuery parseQuery(const QByteArray& query) {
    RedirectQuery result;
    // Split while still encoded, so a "%26" inside a value is not taken for a separator.
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QString name = decodeComponent(equals < 0 ? pair : pair.left(equals));
        const QString value = equals < 0 ? QString() : decodeComponent(pair.mid(equals + 1));
        std::optional<QString>* slot = name == "error"   ? &result.error
                                       : name == "code"  ? &result.code
                                       : name == "state" ? &result.state
                                                         : nullptr;
        if (slot != nullptr && !slot->has_value()) {
            *slot = value;
        }
    }
    return result;
}

// The message can contain error text from the query, so it is escaped and shows as text instead of
// becoming part of the page's markup.
QByteArray answerPage(const QString& message) {
    const QString page = QStringLiteral(
                             "<!doctype html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                             "<title>Orvella</title>\n</head>\n"
                             "<body style=\"font-family: sans-serif; background: #080808; "
                             "color: #e8e8e8; display: flex; align-items: center; "
                             "justify-content: center; height: 100vh; margin: 0;\">\n"
                             "<p style=\"max-width: 28rem; text-align: center;\">%1</p>\n"
                             "</body>\n</html>\n")
                             .arg(message.toHtmlEscaped());
    return page.toUtf8();
}

// The request target's path and query: origin form ("/?code=...") or
// absolute form ("http://127.0.0.1:1234/?code=...").
std::optional<std::pair<QByteArray, QByteArray>> splitTarget(const QByteArray& target) {
    QByteArray rest = target;
    if (!rest.startsWith('/')) {
        const QUrl url(QString::fromLatin1(target), QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != "http") {
            return std::nullopt;
        }
        rest = url.path(QUrl::FullyEncoded).toLatin1();
        if (rest.isEmpty()) {
            rest = "/";
        }
        if (url.hasQuery()) {
            rest += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        }
    }
    const qsizetype mark = rest.indexOf('?');
    if (mark < 0) {
        return std::pair{rest, QByteArray()};
    }
    return std::pair{rest.left(mark), rest.mid(mark + 1)};
}

// Checks the shape of the request method only: letters, "-" and "_". "GET" passes, and so does
// every other word of that form.
bool isToken(const QByteArray& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_')) {
            return false;
        }
    }
    return true;
}

}  // namespace

Result<std::unique_ptr<LoopbackRedirectServer>> LoopbackRedirectServer::start(quint16 port,
                                                                              Limits limits) {
    std::unique_ptr<LoopbackRedirectServer> server(new LoopbackRedirectServer(limits));
    // Bound to the loopback address alone, so other machines cannot connect. Port 0 lets the
    // system choose a free port, which redirectUri() then reports.
    if (!server->server_.listen(QHostAddress::LocalHost, port)) {
        return Error{server->server_.errorString().toStdString()};
    }
    return server;
}

LoopbackRedirectServer::LoopbackRedirectServer(Limits limits) : limits_(limits) {
    server_.setMaxPendingConnections(limits_.maxConnections);
}

LoopbackRedirectServer::~LoopbackRedirectServer() {
    close();
}

QString LoopbackRedirectServer::redirectUri() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

// Meant for one call per server, after start(): the settled flag is not reset, so a second wait
// would never get a result once the first has one.
QFuture<AuthResult<QString>> LoopbackRedirectServer::waitForCode(const QString& expectedState) {
    expectedState_ = expectedState;
    promise_.emplace();
    waitTimer_ = new QTimer(this);
    waitTimer_->setSingleShot(true);
    connect(waitTimer_, &QTimer::timeout, this,
            [this] { settle(AuthResult<QString>::oauth("Timed out waiting for authorization.")); });
    waitTimer_->start(limits_.waitLimit);
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackRedirectServer::acceptPending);
    // A browser may have connected between start() and this call. Its newConnection signal has
    // already passed, so the queue is emptied by hand once.
    acceptPending();
    return promise_->future();
}

void LoopbackRedirectServer::close() {
    server_.close();
    if (waitTimer_ != nullptr) {
        waitTimer_->stop();
    }
    // abort() can emit disconnected, which calls drop() and erases from the map. Looping over a
    // moved-out copy keeps the iteration valid, and drop() then finds nothing to delete twice.
    // Connections already answered are no longer in the map and still deliver their page.
    auto open = std::move(connections_);
    connections_.clear();
    for (auto& [socket, connection] : open) {
        socket->abort();
        socket->deleteLater();
    }
}

void LoopbackRedirectServer::acceptPending() {
    // One signal may stand for several connections, so the queue is read until it is empty.
    while (server_.hasPendingConnections()) {
        QTcpSocket* socket = server_.nextPendingConnection();
        if (static_cast<int>(connections_.size()) >= limits_.maxConnections) {
            // Make room by cutting the connection that has waited longest
            // without a complete request: the newest one is likelier the
            // browser's.
            auto oldest = std::min_element(
                connections_.begin(), connections_.end(),
                [](const auto& a, const auto& b) { return a.second.sequence < b.second.sequence; });
            QTcpSocket* evicted = oldest->first;
            // Erased before the abort, so that the disconnected handler finds no entry and leaves
            // the deletion to the lines here.
            connections_.erase(oldest);
            evicted->abort();
            evicted->deleteLater();
        }
        // One byte above the limit is enough to tell a request that is too large from one that
        // just fits.
        socket->setReadBufferSize(limits_.maxRequestBytes + 1);
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, socket] {
            answer(socket, 408, "Request Timeout", "text/plain; charset=utf-8",
                   "The request took too long.\n");
        });
        // Started once and not restarted when data arrives, so a client that sends a byte now and
        // then cannot hold its place beyond the limit.
        deadline->start(limits_.readLimit);
        connections_[socket] = Connection{{}, deadline, nextSequence_++};
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        // Bytes that arrived before readyRead was connected raise no further signal, so they are
        // read now.
        readFrom(socket);
    }
}

void LoopbackRedirectServer::drop(QTcpSocket* socket) {
    // The erase count shows whether the socket was still tracked, so it is scheduled for deletion
    // only once.
    if (connections_.erase(socket) > 0) {
        socket->deleteLater();
    }
}

void LoopbackRedirectServer::readFrom(QTcpSocket* socket) {
    auto found = connections_.find(socket);
    if (found == connections_.end()) {
        return;
    }
    QByteArray& head = found->second.head;
    // A head may come in pieces, so it grows across calls up to one byte over the limit. With a
    // limit of 100 and 60 bytes held, at most 41 more are read.
    head += socket->read(limits_.maxRequestBytes + 1 - head.size());
    qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        // Bare line feeds are accepted as the blank line too, for clients that leave out the
        // carriage returns.
        end = head.indexOf("\n\n");
    }
    if (end >= 0) {
        // left() hands over a copy, which matters because answering erases the map entry that
        // `head` refers to.
        handleHead(socket, head.left(end));
        return;
    }
    if (head.size() > limits_.maxRequestBytes) {
        answer(socket, 431, "Request Header Fields Too Large", "text/plain; charset=utf-8",
               "The request is too large.\n");
    }
}

void LoopbackRedirectServer::handleHead(QTcpSocket* socket, const QByteArray& head) {
    const qsizetype lineEnd = head.indexOf('\n');
    // Only the request line is used. Trimming removes the carriage return, so "GET
    // /?code=a&state=b HTTP/1.1" splits into exactly three parts.
    const QByteArray line = (lineEnd < 0 ? head : head.left(lineEnd)).trimmed();
    const QList<QByteArray> parts = line.split(' ');
    const auto target = parts.size() == 3 && isToken(parts[0]) && parts[2].startsWith("HTTP/")
                            ? splitTarget(parts[1])
                            : std::nullopt;
    if (!target) {
        answer(socket, 400, "Bad Request", "text/plain; charset=utf-8", "Bad request.\n");
        return;
    }
    // Browsers also ask for things like "/favicon.ico" by themselves. Those get a 404 and leave
    // the wait alone.
    if (target->first != "/") {
        answer(socket, 404, "Not Found", "text/plain; charset=utf-8", "Not found.\n");
        return;
    }

    const RedirectQuery query = parseQuery(target->second);
    QString failure;  // the page's words when the request does not sign in
    // An error wins over a code. A missing state compares unequal to the expected one, so it fails
    // just like a wrong one.
    if (query.error) {
        failure = "Authorization failed: " + *query.error;
    } else if (!query.code || query.code->isEmpty() || query.state != expectedState_) {
        failure = QStringLiteral("Authorization failed");
    }
    const QString message =
        failure.isEmpty()
            ? QStringLiteral(
                  "Authorization complete. You can close this tab and return to "
                  "Orvella.")
            : failure + QStringLiteral(". You can close this tab and try again in Orvella.");
    // Sent before the wait is settled, because the waiting side closes the server in response and
    // would cut a connection still in the map. The status is 200 even for a failed sign-in, and
    // the page's words tell the difference.
    answer(socket, 200, "OK", "text/html; charset=utf-8", answerPage(message));

    // Only the redirect of this sign-in, known by its state, settles the
    // wait: anything else on this machine can reach the port, and a stray or
    // stale request must not end a sign-in the user is still finishing.
    if (query.state != expectedState_) {
        return;
    }
    if (query.error) {
        settle(AuthResult<QString>::oauth("Authorization denied: " + query.error->toStdString()));
    } else if (!query.code || query.code->isEmpty()) {
        settle(AuthResult<QString>::oauth("Authorization response had no code."));
    } else {
        settle(AuthResult<QString>(*query.code));
    }
}

void LoopbackRedirectServer::answer(QTcpSocket* socket, int status, const QByteArray& reason,
                                    const QByteArray& contentType, const QByteArray& body) {
    auto found = connections_.find(socket);
    if (found == connections_.end()) {
        return;
    }
    // The deadline may be what is answering now: stop it, let it go later.
    found->second.deadline->stop();
    found->second.deadline->deleteLater();
    connections_.erase(found);
    // From here on the server's own read and disconnect handlers must not run for this socket,
    // which now looks after itself.
    disconnect(socket, nullptr, this, nullptr);
    // QTcpServer makes its sockets its children, so without this the page would be lost when the
    // server is deleted.
    socket->setParent(nullptr);
    const QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                                "\r\nContent-Type: " + contentType +
                                "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
    socket->write(response);
    // The answered connection passes its page on by itself, even once the
    // server is closed; it goes when the peer has it or after a short grace.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The socket is the timer's context, so nothing fires if it has already been deleted.
    QTimer::singleShot(kLingerMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    // Waits for the written bytes to go out before it closes. The disconnected handler is
    // connected first so that it cannot miss the signal.
    socket->disconnectFromHost();
}

void LoopbackRedirectServer::settle(AuthResult<QString> result) {
    if (settled_ || !promise_) {
        return;
    }
    // Set before the queued delivery, so the first result wins: a second redirect or a timeout
    // that comes before the delivery is ignored.
    settled_ = true;
    waitTimer_->stop();
    // From the event loop: whoever waits may close this server in response,
    // which must not happen inside the socket handler that is running now.
    QMetaObject::invokeMethod(
        this, [promise = *promise_, result = std::move(result)] { promise.settle(result); },
        Qt::QueuedConnection);
}

}  // namespace orvella
