#pragma once

// What the YouTube upload and the TikTok post share: the stream they report
// on (they are its children, so cancelling it stops them), the rendered file
// opened for reading by position, and how their failures read.
//
// A failed event says "Exception: " + the message for the publisher's own
// errors (`raised`), and a transport or file error's own description
// (`described`).

#include <memory>
#include <optional>
#include <string>

#include <QFile>
#include <QObject>

#include "application/publishing/publish_stream.h"
#include "domain/publishing/publish_job.h"
#include "infrastructure/publishing/http/http_client.h"

namespace orvella {

class UploadRun : public QObject {
protected:
    UploadRun(PublishStream* stream, std::shared_ptr<HttpClient> http, PublishJob job,
              std::string accessToken);

    // Opens the rendered file and learns its size. A missing file (or, with
    // `refuseEmpty`, an empty one) or one that cannot be read ends the job
    // with its failed event, and the answer is false.
    bool openVideo(bool refuseEmpty);

    void report(PublishJobStatus status, std::string message,
                std::optional<double> progress = std::nullopt);
    // Reports the last event, closes the file and the stream.
    void finish(PublishJobStatus status, std::string message,
                std::optional<double> progress = std::nullopt,
                std::optional<std::string> url = std::nullopt);
    void raised(const std::string& message) {
        finish(PublishJobStatus::failed, "Exception: " + message);
    }
    void described(std::string description) {
        finish(PublishJobStatus::failed, std::move(description));
    }

    HttpClient& http() { return *http_; }
    const PublishJob& job() const { return job_; }
    const std::string& accessToken() const { return accessToken_; }
    const std::shared_ptr<QFile>& file() const { return file_; }
    qint64 total() const { return total_; }

private:
    PublishStream* stream_;
    std::shared_ptr<HttpClient> http_;
    PublishJob job_;
    std::string accessToken_;
    std::shared_ptr<QFile> file_;
    qint64 total_ = 0;
};

}  // namespace orvella
