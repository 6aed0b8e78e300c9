#include "infrastructure/publishing/instagram/instagram_publisher.h"

#include <QFutureWatcher>

#include "application/publishing/publish_stream.h"
#include "domain/common/text.h"

namespace orvella {

InstagramPublisher::InstagramPublisher(TextClipboard& clipboard, FileRevealer& revealer)
    : clipboard_(clipboard), revealer_(revealer) {}

PublishStream* InstagramPublisher::publish(const PublishJob& job, const OAuthCredentials&) {
    auto* stream = new PublishStream;
    const PublishTarget target = job.target;
    stream->add({.target = target,
                 .status = PublishJobStatus::processing,
                 .message = "Copying your caption to the clipboard\u2026",
                 .progress = 0.3});
    const std::string caption = job.metadata.caption();
    const bool copied = clipboard_.setText(QString::fromStdString(caption)) && !isBlank(caption);
    stream->add({.target = target,
                 .status = PublishJobStatus::processing,
                 .message = "Showing the rendered file\u2026",
                 .progress = 0.7});
    const std::string place = revealer_.placeName().toStdString();
    const std::string message =
        copied ? "Ready for Instagram: the file is selected in " + place +
                     " and the caption is on your clipboard \u2014 post it from the Instagram app "
                     "whenever you like."
               : "Ready for Instagram: the file is selected in " + place +
                     " \u2014 post it from the Instagram app whenever you like.";
    // Completed once the file manager was asked, whatever it answered.
    auto* revealed = new QFutureWatcher<void>(stream);
    QObject::connect(revealed, &QFutureWatcherBase::finished, stream,
                     [stream, revealed, target, message] {
                         revealed->deleteLater();
                         stream->add({.target = target,
                                      .status = PublishJobStatus::completed,
                                      .message = message,
                                      .progress = 1.0});
                         stream->close();
                     });
    revealed->setFuture(revealer_.reveal(QString::fromStdString(job.videoPath)));
    return stream;
}

}  // namespace orvella
