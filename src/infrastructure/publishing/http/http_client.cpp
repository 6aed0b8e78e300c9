/*
 * Sends HTTP requests through one QNetworkAccessManager and turns each finished reply into a
 * response or an error. send() builds the Qt request, hands over the body and ties the reply to an
 * owner when it is given one; abortRequestsOf() later finds those replies again through that
 * parent link. A reply that carries a status code settles its future with status, headers and
 * body, and one without a code settles it with a cleaned error text. The two URL checks stand
 * apart from the client and keep no state.
 */
#include "infrastructure/publishing/http/http_client.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>

#include "application/async/shared_promise.h"

namespace orvella {
namespace {

// The reply's own error text with the URL shown without its query, fragment
// and user info: Qt names the URL in some texts, and a query can hold a token.
QString describeTransportError(const QNetworkReply& reply) {
    QString text = reply.errorString();
    const QUrl url = reply.request().url();
    const QString bare =
        url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    for (const QString& form :
         {url.toString(QUrl::FullyEncoded), url.toString(), url.toDisplayString()}) {
        text.replace(form, bare);
    }
    if (text.isEmpty()) {
        text = QStringLiteral("The connection failed.");
    }
    return text;
}

}  // namespace

bool isLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    // QHostAddress parses literal addresses only and looks nothing up, so a name such as
    // "example.com" gives a null address and is refused.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isUploadUrl(const QUrl& url, const QString& apiBase) {
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return false;
    }
    if (url.scheme() == "https") {
        return true;
    }
    const QUrl standIn(apiBase);
    return url.scheme() == "http" && standIn.scheme() == "http" && isLoopbackHost(url.host()) &&
           url.host() == standIn.host() && url.port(80) == standIn.port(80);
}

QByteArray HttpResponse::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QString HttpResponse::text() const {
    static const QRegularExpression charsetPattern(
        QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = charsetPattern.match(QString::fromLatin1(header("content-type")));
    if (match.hasMatch()) {
        // A charset name Qt does not know makes the decoder invalid, and the body then falls
        // through to UTF-8.
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid()) {
            return decoder.decode(body);
        }
    }
    return QString::fromUtf8(body);
}

HttpClient::HttpClient(std::chrono::milliseconds stallLimit)
    : manager_(std::make_unique<QNetworkAccessManager>()), stallLimit_(stallLimit) {
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() = default;

QFuture<HttpResult> HttpClient::send(HttpRequest request, QObject* owner) {
    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    networkRequest.setTransferTimeout(static_cast<int>(stallLimit_.count()));
    for (const auto& [name, value] : request.headers) {
        networkRequest.setRawHeader(name, value);
    }

    QNetworkReply* reply = nullptr;
    if (request.bodyDevice) {
        // The request is destroyed when send() returns, while the device is still being read. It
        // is therefore released here and parented to the reply, which deletes it.
        QIODevice* device = request.bodyDevice.release();
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, device->size());
        reply = manager_->sendCustomRequest(networkRequest, request.method, device);
        device->setParent(reply);
    } else {
        reply = manager_->sendCustomRequest(networkRequest, request.method, request.body);
    }
    if (owner != nullptr) {
        // Parenting directly to the owner makes the reply die with it, and is what
        // abortRequestsOf() searches by.
        reply->setParent(owner);
    }

    SharedPromise<HttpResult> promise;
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without a status code no HTTP answer arrived. A 404 or a 308 has one and goes on as a
        // response.
        if (!status.isValid()) {
            promise.settle(Error{describeTransportError(*reply).toStdString()});
            return;
        }
        HttpResponse response;
        response.status = status.toInt();
        for (const auto& pair : reply->rawHeaderPairs()) {
            response.headers.append({pair.first, pair.second});
        }
        response.body = reply->readAll();
        promise.settle(std::move(response));
    });
    return promise.future();
}

void HttpClient::abortRequestsOf(QObject& owner) {
    const QList<QNetworkReply*> replies =
        owner.findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    // abort() runs the finished handler at once, but that handler only schedules the deletion, so
    // the pointers in this list stay valid during the loop.
    for (QNetworkReply* reply : replies) {
        reply->abort();
    }
}

}  // namespace orvella
