/*
 * Ties one publish job's file, credentials and requests to the HTTP client for a platform-specific
 * run. openVideo() comes first, because it sets the file handle and size that later steps read.
 * Requests then go through send() or sendAuthorized(), and their answers come back through
 * await(). The failure helpers all end in endWith(), while an early stop goes through stopWork(),
 * which itself reports no event.
 */
#include "infrastructure/publishing/upload_run.h"

#include <QFileInfo>

namespace orvella {

UploadRun::UploadRun(std::shared_ptr<HttpClient> http, PublishJob job, OAuthCredentials credentials,
                     CredentialsRenewal renew, std::string platform)
    : http_(std::move(http)),
      job_(std::move(job)),
      credentials_(std::move(credentials)),
      renew_(std::move(renew)),
      platform_(std::move(platform)) {}

bool UploadRun::openVideo(bool refuseEmpty) {
    const QString path = QString::fromStdString(job_.videoPath);
    const QFileInfo info(path);
    if (!info.isFile()) {
        endWith(PublishJobStatus::failed, "Rendered file was not found: " + job_.videoPath);
        return false;
    }
    if (refuseEmpty && info.size() == 0) {
        endWith(PublishJobStatus::failed, "Rendered file is empty: " + job_.videoPath);
        return false;
    }
    file_ = std::make_shared<QFile>(path);
    if (!file_->open(QIODevice::ReadOnly)) {
        described("Could not read " + job_.videoPath + ": " + file_->errorString().toStdString());
        return false;
    }
    total_ = file_->size();
    return true;
}

// Moves the request in, so a repeat needs a freshly built one; that is why sendAuthorized() takes
// a builder.
QFuture<HttpResult> UploadRun::send(HttpRequest request) {
    if (!isLive()) {
        return {};  // a default future counts as cancelled: await drops it
    }
    return http_->send(std::move(request), this);
}

void UploadRun::sendAuthorized(MakeRequest make, Answered answered) {
    await(send(make()), [this, make, answered](const HttpResult& sent) {
        // A transport failure goes straight to `answered`: only an HTTP answer can show that the
        // credentials were refused.
        if (!sent || !refusesCredentials(*sent)) {
            answered(sent);
            return;
        }
        if (!renew_) {
            signInRefused();
            return;
        }
        await(renew_(), [this, make, answered](const AuthResult<OAuthCredentials>& renewed) {
            if (!renewed) {
                // A refused renewal means signing in again; any other failure, such as a dropped
                // connection, keeps its own message.
                if (renewed.isOAuthException()) {
                    signInRefused();
                } else {
                    described(renewed.message());
                }
                return;
            }
            // Must be stored before make() runs again, since the builder reads the token through
            // accessToken().
            credentials_ = renewed.value();
            await(send(make()), [this, answered](const HttpResult& again) {
                if (again && refusesCredentials(*again)) {
                    signInRefused();
                    return;
                }
                answered(again);
            });
        });
    });
}

void UploadRun::signInRefused() {
    explained(platform_ +
              " no longer accepts this account's sign-in. Connect the account again, then "
              "publish again.");
}

void UploadRun::report(PublishJobStatus status, std::string message,
                       std::optional<double> progress) {
    PublishRun::report({.target = job_.target,
                        .status = status,
                        .message = std::move(message),
                        .progress = progress});
}

void UploadRun::endWith(PublishJobStatus status, std::string message,
                        std::optional<double> progress, std::optional<std::string> url) {
    // Closed before the event goes out, so its listener finds the file already released.
    closeVideo();
    PublishRun::report({.target = job_.target,
                        .status = status,
                        .message = std::move(message),
                        .progress = progress,
                        .url = std::move(url)});
    finish();
}

void UploadRun::stopWork() {
    // Aborted first, because request bodies may still be reading from the file closed next.
    HttpClient::abortRequestsOf(*this);
    closeVideo();
    stopped();
    finishLater();
}

void UploadRun::closeVideo() {
    // Null when openVideo() failed its checks or never ran.
    if (file_) {
        file_->close();
    }
}

}  // namespace orvella
