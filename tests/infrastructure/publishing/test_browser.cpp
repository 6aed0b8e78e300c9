/*
 * Plays the browser's part over plain sockets. openUrl records the sign-in URL, asks the redirect
 * function for a query, and schedules a visit to the redirect URI with that query. The visit
 * becomes a raw HTTP GET, and its future settles once the connection ends.
 */
#include "test_browser.h"

#include <memory>

#include <QTcpSocket>
#include <QTimer>

#include "application/async/shared_promise.h"

namespace orvella::test {

int BrowserPage::status() const {
    // Splits the first line at spaces: "HTTP/1.1 200 OK" gives 200, and a line with fewer than two
    // parts gives 0.
    const QList<QByteArray> parts = head.left(head.indexOf("\r\n")).split(' ');
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

QFuture<BrowserPage> sendRaw(quint16 port, QByteArray raw) {
    SharedPromise<BrowserPage> promise;
    auto* socket = new QTcpSocket;
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::connected, socket, [socket, raw] { socket->write(raw); });
    QObject::connect(socket, &QTcpSocket::readyRead, socket,
                     [socket, received] { *received += socket->readAll(); });
    // A server that closes the connection raises both errorOccurred and disconnected in Qt, so
    // this can run twice for one answer.
    auto finish = [socket, received, promise] {
        *received += socket->readAll();
        const qsizetype split = received->indexOf("\r\n\r\n");
        // Without a blank line, everything received becomes the head and the body stays empty;
        // otherwise the four separator bytes belong to neither.
        promise.settle(split < 0 ? BrowserPage{*received, {}}
                                 : BrowserPage{received->left(split), received->mid(split + 4)});
        socket->deleteLater();
    };
    QObject::connect(socket, &QTcpSocket::disconnected, socket, finish);
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, finish);
    socket->connectToHost(QHostAddress::LocalHost, port);
    return promise.future();
}

QFuture<BrowserPage> visit(const QUrl& url) {
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) {
        target = "/";
    }
    if (url.hasQuery()) {
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    }
    return sendRaw(quint16(url.port()), "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                                            QByteArray::number(url.port()) + "\r\n\r\n");
}

bool TestBrowser::openUrl(const QUrl& url) {
    // Recorded before the refusal, so a test sees the URL even when opens is false.
    opened.append(url);
    if (!opens) {
        return false;
    }
    const QUrlQuery signIn(url);
    const std::optional<QString> query = redirect ? redirect(signIn) : std::nullopt;
    if (query) {
        QUrl back(signIn.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        // Replaces whatever query the redirect URI already had.
        back.setQuery(*query);
        // The browser comes back later, from the event loop.
        QTimer::singleShot(0, &context_, [this, back] { pages.append(visit(back)); });
    }
    return true;
}

TestBrowser::Redirect TestBrowser::approving(const QString& code) {
    return [code](const QUrlQuery& signIn) -> std::optional<QString> {
        QUrlQuery back;
        back.addQueryItem("code", code);
        back.addQueryItem("state", signIn.queryItemValue("state", QUrl::FullyDecoded));
        return back.toString(QUrl::FullyEncoded);
    };
}

}  // namespace orvella::test
