#pragma once

// What the YouTube upload and the TikTok post share: the run they are (see
// PublishRun), the rendered file opened for reading by position, their
// requests, and how their failures read.
//
// Every request goes out through send() and belongs to the run: cancelling
// the run aborts the requests under way at once, and their answers, like the
// timers the run set, find it cancelled and do nothing.
//
// A failed event says "Exception: " + the message for the publisher's own
// errors (`raised`), and a transport or file error's own description
// (`described`).

#include <memory>
#include <optional>
#include <string>

#include <QFile>

#include "application/publishing/publish_run.h"
#include "domain/publishing/publish_job.h"
#include "infrastructure/publishing/http/http_client.h"

namespace orvella {

class UploadRun : public PublishRun {
protected:
    UploadRun(std::shared_ptr<HttpClient> http, PublishJob job, std::string accessToken);

    // Opens the rendered file and learns its size. A missing file (or, with
    // `refuseEmpty`, an empty one) or one that cannot be read ends the job
    // with its failed event, and the answer is false.
    bool openVideo(bool refuseEmpty);

    // Sends `request` as one of the run's requests; once the run was
    // cancelled (by the listener of an event just reported) nothing is sent
    // and the answer never comes.
    QFuture<HttpResult> send(HttpRequest request);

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

    const PublishJob& job() const { return job_; }
    const std::string& accessToken() const { return accessToken_; }
    const std::shared_ptr<QFile>& file() const { return file_; }
    qint64 total() const { return total_; }

private:
    void stopWork() final;
    void closeVideo();

    std::shared_ptr<HttpClient> http_;
    PublishJob job_;
    std::string accessToken_;
    std::shared_ptr<QFile> file_;
    qint64 total_ = 0;
};

}  // namespace orvella
