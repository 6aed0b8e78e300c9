#pragma once

// What the YouTube upload and the TikTok post share: the run they are (see
// PublishRun), the rendered file opened for reading by position, their
// requests, renewing refused credentials, and how their failures read.
//
// Every request goes out through send() and belongs to the run: cancelling
// the run aborts the requests under way at once, and their answers, like the
// timers the run set, find it cancelled and do nothing.
//
// A request sent with sendAuthorized() that the platform answers with 401
// renews the credentials (CredentialsRenewal) and goes out once more with the
// new token; refused again, or when the renewal is refused, the run fails
// with "<platform> no longer accepts this account's sign-in. Connect the
// account again, then publish again.".
//
// A failed event says "Exception: " + the message for the publisher's own
// errors (`raised`), a transport or file error's own description
// (`described`), and a sentence of its own for what people can act on
// (`explained`).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QFile>

#include "application/publishing/publish_run.h"
#include "application/publishing/video_publisher.h"
#include "domain/publishing/publish_job.h"
#include "infrastructure/publishing/http/http_client.h"

namespace orvella {

class UploadRun : public PublishRun {
protected:
    // `platform` names the platform in messages ("YouTube").
    UploadRun(std::shared_ptr<HttpClient> http, PublishJob job, OAuthCredentials credentials,
              CredentialsRenewal renew, std::string platform);

    // Opens the rendered file and learns its size. A missing file (or, with
    // `refuseEmpty`, an empty one) or one that cannot be read ends the job
    // with its failed event, and the answer is false.
    bool openVideo(bool refuseEmpty);

    // Sends `request` as one of the run's requests; once the run was
    // cancelled (by the listener of an event just reported) nothing is sent
    // and the answer never comes.
    QFuture<HttpResult> send(HttpRequest request);

    // Builds a request with the current access token; called again when the
    // request is repeated.
    using MakeRequest = std::function<HttpRequest()>;
    using Answered = std::function<void(const HttpResult&)>;
    // Sends the request `make` builds and hands its answer to `answered`,
    // renewing refused credentials on the way (see above).
    void sendAuthorized(MakeRequest make, Answered answered);
    // Whether an answer refuses the credentials, so that a renewal may help.
    virtual bool refusesCredentials(const HttpResponse& response) const {
        return response.status == 401;
    }

    void report(PublishJobStatus status, std::string message,
                std::optional<double> progress = std::nullopt);
    // Reports the last event, closes the file and ends the run.
    void endWith(PublishJobStatus status, std::string message,
                 std::optional<double> progress = std::nullopt,
                 std::optional<std::string> url = std::nullopt);
    void raised(const std::string& message) {
        endWith(PublishJobStatus::failed, "Exception: " + message);
    }
    void described(std::string description) {
        endWith(PublishJobStatus::failed, std::move(description));
    }
    void explained(std::string sentence) { endWith(PublishJobStatus::failed, std::move(sentence)); }
    // The account must be connected again.
    void signInRefused();

    const PublishJob& job() const { return job_; }
    const OAuthCredentials& credentials() const { return credentials_; }
    const std::string& accessToken() const { return credentials_.accessToken; }
    const std::shared_ptr<QFile>& file() const { return file_; }
    qint64 total() const { return total_; }

    // Called once the run stops early (cancelled or destroyed), after its
    // requests were aborted.
    virtual void stopped() {}

private:
    void stopWork() final;
    void closeVideo();

    std::shared_ptr<HttpClient> http_;
    PublishJob job_;
    OAuthCredentials credentials_;
    CredentialsRenewal renew_;
    std::string platform_;
    std::shared_ptr<QFile> file_;
    qint64 total_ = 0;
};

}  // namespace orvella
