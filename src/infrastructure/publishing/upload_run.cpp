#include "infrastructure/publishing/upload_run.h"

#include <QFileInfo>

namespace orvella {

UploadRun::UploadRun(PublishStream* stream, std::shared_ptr<HttpClient> http, PublishJob job,
                     std::string accessToken)
    : QObject(stream),
      stream_(stream),
      http_(std::move(http)),
      job_(std::move(job)),
      accessToken_(std::move(accessToken)) {}

bool UploadRun::openVideo(bool refuseEmpty) {
    const QString path = QString::fromStdString(job_.videoPath);
    const QFileInfo info(path);
    if (!info.isFile()) {
        finish(PublishJobStatus::failed, "Rendered file was not found: " + job_.videoPath);
        return false;
    }
    if (refuseEmpty && info.size() == 0) {
        finish(PublishJobStatus::failed, "Rendered file is empty: " + job_.videoPath);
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

void UploadRun::report(PublishJobStatus status, std::string message,
                       std::optional<double> progress) {
    stream_->add({.target = job_.target,
                  .status = status,
                  .message = std::move(message),
                  .progress = progress});
}

void UploadRun::finish(PublishJobStatus status, std::string message, std::optional<double> progress,
                       std::optional<std::string> url) {
    if (file_) {
        file_->close();
    }
    stream_->add({.target = job_.target,
                  .status = status,
                  .message = std::move(message),
                  .progress = progress,
                  .url = std::move(url)});
    stream_->close();
}

}  // namespace orvella
