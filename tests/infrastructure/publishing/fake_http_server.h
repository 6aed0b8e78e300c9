#pragma once

// A stand-in web server on 127.0.0.1 for the platform tests: it reads
// HTTP/1.1 requests (keep-alive, Content-Length bodies), records them, and
// answers each with what the test's handler returns: any status, headers and
// body, after a delay, or by dropping the connection without an answer.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace orvella::test {

struct RecordedRequest {
    QByteArray method;
    QByteArray path;   // without the query
    QByteArray query;  // as sent, without "?"
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;      // the first bytes, up to the server's keep limit
    qint64 bodySize = 0;  // all of it (up to the cut)
    bool cut = false;     // the connection was dropped before the body ended

    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    // A decoded value of the query or of a form-encoded body ("+" is a space).
    std::optional<QString> queryValue(const QString& name) const;
    std::optional<QString> formValue(const QString& name) const;
    // Names of the form body's fields, in order.
    QStringList formNames() const;
    QStringList queryNames() const;
};

struct FakeResponse {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool drop = false;  // close the connection instead of answering
    std::chrono::milliseconds delay{0};

    static FakeResponse json(int status, QByteArray body) {
        return {status, {{"Content-Type", "application/json; charset=utf-8"}}, std::move(body)};
    }
    static FakeResponse text(int status, QByteArray body) {
        return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, std::move(body)};
    }
    static FakeResponse dropped() { return {.drop = true}; }
};

class FakeHttpServer final : public QObject {
public:
    using Handler = std::function<FakeResponse(const RecordedRequest&)>;

    // Listens at once on a free port; the handler answers every request.
    explicit FakeHttpServer(Handler handler = {});
    ~FakeHttpServer() override;

    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // Seeing a body while it arrives, and dropping the connection part-way.
    struct Streaming {
        // Each piece of a body as it arrives; `head` holds the request line
        // and headers, and how much of the body came before this piece.
        std::function<void(const RecordedRequest& head, QByteArrayView piece)> received;
        // How many body bytes to take before dropping the connection; none:
        // the whole body, then the handler answers.
        std::function<std::optional<qint64>(const RecordedRequest& head)> cutAfter;
        // A request whose connection was dropped, once its bytes are in.
        std::function<void(const RecordedRequest& request)> wasCut;
    };
    void setStreaming(Streaming streaming) { streaming_ = std::move(streaming); }
    // Bodies longer than this are counted but not kept (default 16 MiB).
    void setBodyKeepLimit(qint64 bytes) { keepLimit_ = bytes; }

    QString base() const;  // "http://127.0.0.1:<port>"
    quint16 port() const { return server_.serverPort(); }

    const std::vector<RecordedRequest>& requests() const { return requests_; }
    std::vector<RecordedRequest> requestsTo(QByteArrayView path) const;
    // When each request arrived, in milliseconds since the server started.
    const std::vector<qint64>& arrivals() const { return arrivals_; }

private:
    struct Connection {
        QByteArray buffer;
        std::optional<RecordedRequest> pending;  // head read, body still coming
        qint64 remaining = 0;
        std::optional<qint64> cutAt;  // body bytes after which to drop
    };

    // Drops the connection; a request under way is recorded as cut.
    void cut(QTcpSocket* socket);

    void accept();
    void readFrom(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const RecordedRequest& request);

    Handler handler_;
    Streaming streaming_;
    QTcpServer server_;
    std::map<QTcpSocket*, Connection> connections_;
    std::vector<RecordedRequest> requests_;
    std::vector<qint64> arrivals_;
    qint64 keepLimit_ = 16 * 1024 * 1024;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace orvella::test
