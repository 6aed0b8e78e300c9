/*
 * Reads HTTP requests from local sockets, records them and writes the handler's answers. accept()
 * registers a socket in connections_, readFrom() gathers its bytes and splits them into requests,
 * and each request ends in respond() when complete or in cut() when its connection goes early. A
 * socket's entry in connections_ is the sign that it is still served: code that drops a connection
 * removes the entry first, and later calls for that socket then do nothing. requests_ and
 * arrivals_ grow together, so the same index means the same request in both.
 */
#include "fake_http_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace orvella::test {
namespace {

QString decode(QByteArray part) {
    // Must come before the percent-decoding, or an encoded plus would turn into a space as well:
    // "a%2Bb+c" gives "a+b c".
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

std::vector<std::pair<QString, QString>> pairsOf(const QByteArray& encoded) {
    std::vector<std::pair<QString, QString>> pairs;
    // Splitting an empty array yields one empty part, which would show up as a field without a
    // name.
    if (encoded.isEmpty()) {
        return pairs;
    }
    for (const QByteArray& part : encoded.split('&')) {
        // Splits at the first "=" alone, so "a=b=c" gives "a" and "b=c"; a part without "="
        // becomes a name with an empty value.
        const qsizetype equals = part.indexOf('=');
        pairs.emplace_back(decode(equals < 0 ? part : part.left(equals)),
                           equals < 0 ? QString() : decode(part.mid(equals + 1)));
    }
    return pairs;
}

// The first of several equal names wins. A name that is there without a value gives an empty
// string, not nullopt.
std::optional<QString> valueIn(const QByteArray& encoded, const QString& name) {
    for (const auto& [key, value] : pairsOf(encoded)) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

QStringList namesIn(const QByteArray& encoded) {
    QStringList names;
    for (const auto& pair : pairsOf(encoded)) {
        names.append(pair.first);
    }
    return names;
}

QByteArray reasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 206:
            return "Partial Content";
        case 308:
            // The wording used by resumable uploads, where the standard phrase for 308 is
            // "Permanent Redirect".
            return "Resume Incomplete";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        default:
            return status >= 500 ? "Server Error" : "Status";
    }
}

}  // namespace

// Gives an empty array both for a missing header and for an empty one; hasHeader() tells them
// apart.
QByteArray RecordedRequest::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

bool RecordedRequest::hasHeader(QByteArrayView name) const {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

std::optional<QString> RecordedRequest::queryValue(const QString& name) const {
    return valueIn(query, name);
}

std::optional<QString> RecordedRequest::formValue(const QString& name) const {
    return valueIn(body, name);
}

QStringList RecordedRequest::formNames() const {
    return namesIn(body);
}

QStringList RecordedRequest::queryNames() const {
    return namesIn(query);
}

FakeHttpServer::FakeHttpServer(Handler handler) : handler_(std::move(handler)) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &FakeHttpServer::accept);
}

FakeHttpServer::~FakeHttpServer() {
    // abort() can emit disconnected, whose handler would change connections_ during the loop.
    // Moving the map out and cutting the signals first prevents that.
    auto open = std::move(connections_);
    connections_.clear();
    for (auto& [socket, connection] : open) {
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        delete socket;
    }
}

QString FakeHttpServer::base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

std::vector<RecordedRequest> FakeHttpServer::requestsTo(QByteArrayView path) const {
    std::vector<RecordedRequest> matching;
    for (const RecordedRequest& request : requests_) {
        if (request.path == path) {
            matching.push_back(request);
        }
    }
    return matching;
}

void FakeHttpServer::accept() {
    // One signal may stand for several waiting connections.
    while (server_.hasPendingConnections()) {
        QTcpSocket* socket = server_.nextPendingConnection();
        // By default the server is the socket's parent and would delete it; from here on this
        // class does so itself.
        socket->setParent(nullptr);
        connections_[socket] = {};
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // A client that goes away in the middle of a body (killed, or
        // cancelled) leaves a cut request behind.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Takes in the last bytes before the connection is given up. If that already dropped
            // it, cut() finds no entry and returns.
            readFrom(socket);
            cut(socket);
        });
    }
}

void FakeHttpServer::readFrom(QTcpSocket* socket) {
    auto found = connections_.find(socket);
    if (found == connections_.end()) {
        return;
    }
    Connection& connection = found->second;
    connection.buffer += socket->readAll();
    while (true) {
        if (!connection.pending) {
            const qsizetype end = connection.buffer.indexOf("\r\n\r\n");
            // The head is still incomplete; the buffer keeps it until more bytes arrive.
            if (end < 0) {
                return;
            }
            const QList<QByteArray> lines = connection.buffer.left(end).split('\n');
            connection.buffer.remove(0, end + 4);
            RecordedRequest request;
            // "GET /a?b=1 HTTP/1.1" gives the method "GET", the path "/a" and the query "b=1";
            // value() yields an empty array for a part that is missing.
            const QList<QByteArray> parts = lines.first().trimmed().split(' ');
            request.method = parts.value(0);
            const QByteArray target = parts.value(1);
            const qsizetype mark = target.indexOf('?');
            request.path = mark < 0 ? target : target.left(mark);
            request.query = mark < 0 ? QByteArray() : target.mid(mark + 1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0) {
                    request.headers.append(
                        {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
                }
            }
            // Without the header this is 0, and the request is complete as soon as its head is
            // read.
            connection.remaining = request.header("content-length").toLongLong();
            connection.cutAt =
                streaming_.cutAfter ? streaming_.cutAfter(request) : std::optional<qint64>();
            connection.pending = std::move(request);
        }
        RecordedRequest& request = *connection.pending;
        // Stops at the end of this body, since the bytes after it may belong to the next request
        // on the same connection.
        qint64 take = std::min<qint64>(connection.remaining, connection.buffer.size());
        if (connection.cutAt) {
            take = std::min(take, *connection.cutAt - request.bodySize);
        }
        if (take > 0 && streaming_.received) {
            // Runs before bodySize grows, so bodySize is the offset of this piece. The view points
            // into the buffer and is valid during the call alone.
            streaming_.received(request, QByteArrayView(connection.buffer.constData(), take));
        }
        // With a limit of 10, 8 bytes kept and 5 arriving, 2 more are kept while bodySize grows by
        // all 5.
        if (request.body.size() < keepLimit_) {
            request.body +=
                connection.buffer.left(std::min<qint64>(take, keepLimit_ - request.body.size()));
        }
        request.bodySize += take;
        connection.buffer.remove(0, take);
        connection.remaining -= take;
        // A limit at or beyond the end of the body cuts nothing: with 100 bytes and a limit of
        // 100, remaining is 0 and the handler answers. A limit of 0 drops a request with a body
        // right after its head.
        if (connection.cutAt && request.bodySize >= *connection.cutAt && connection.remaining > 0) {
            cut(socket);
            return;
        }
        if (connection.remaining > 0) {
            return;
        }
        RecordedRequest complete = std::move(*connection.pending);
        // Moving from an optional does not empty it; without the reset the next round would take
        // the following head for body bytes.
        connection.pending.reset();
        respond(socket, complete);
        // respond() may have erased the entry, and the connection reference would then dangle in
        // the next round.
        if (connections_.find(socket) == connections_.end()) {
            return;  // dropped
        }
    }
}

void FakeHttpServer::cut(QTcpSocket* socket) {
    auto found = connections_.find(socket);
    if (found == connections_.end()) {
        return;
    }
    // Taken out before the erase destroys it. It is empty when no request was under way, and then
    // nothing is recorded.
    std::optional<RecordedRequest> request = std::move(found->second.pending);
    connections_.erase(found);
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    // Deleted later because this can run inside one of the socket's own signals.
    socket->deleteLater();
    if (request) {
        request->cut = true;
        requests_.push_back(*request);
        arrivals_.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started_)
                                .count());
        if (streaming_.wasCut) {
            streaming_.wasCut(*request);
        }
    }
}

void FakeHttpServer::respond(QTcpSocket* socket, const RecordedRequest& request) {
    // Recorded before the handler runs, so a handler that looks at requests() finds the current
    // request there too.
    requests_.push_back(request);
    arrivals_.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - started_)
                            .count());
    const FakeResponse response = handler_ ? handler_(request) : FakeResponse::text(404, "");
    if (response.drop) {
        // Erased before abort(), whose disconnected signal then finds no entry and does not record
        // a cut request.
        connections_.erase(socket);
        socket->abort();
        socket->deleteLater();
        return;
    }
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                       reasonFor(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        bytes += name + ": " + value + "\r\n";
    }
    // Tells the client where the body ends, as the connection stays open for further requests.
    bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    bytes += response.body;
    if (response.delay.count() == 0) {
        socket->write(bytes);
        return;
    }
    // With the socket as its context, the timer does not fire once the socket is destroyed.
    QTimer::singleShot(response.delay, socket, [socket, bytes] { socket->write(bytes); });
}

}  // namespace orvella::test
