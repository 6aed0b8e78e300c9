/*
 * Hands a finished video to the user: it copies the caption, asks the file manager to show the
 * file, and reports progress around both. Each publish gets a run of its own with a copy of the
 * job, while the clipboard and the revealer are shared by reference. The run ends when the
 * revealer's future finishes.
 */
#include "infrastructure/publishing/instagram/instagram_publisher.h"

#include <QFutureWatcher>

#include "domain/common/text.h"

namespace orvella {
namespace {

class InstagramHandOff final : public PublishRun {
public:
    InstagramHandOff(PublishJob job, TextClipboard& clipboard, FileRevealer& revealer)
        : job_(std::move(job)), clipboard_(clipboard), revealer_(revealer) {}

private:
    void begin() override {
        say(PublishJobStatus::processing, "Copying your caption to the clipboard\u2026", 0.3);
        // Asked again after each report and before the next outside effect, so a run that has
        // ended meanwhile neither touches the clipboard nor opens the file manager.
        if (!isLive()) {
            return;
        }
        const std::string caption = job_.metadata.caption();
        // The caption is written even when it is blank, but it counts as copied only if it has
        // visible text. The final message then does not promise a caption that is not there.
        const bool copied =
            clipboard_.setText(QString::fromStdString(caption)) && !isBlank(caption);
        say(PublishJobStatus::processing, "Showing the rendered file\u2026", 0.7);
        if (!isLive()) {
            return;
        }
        const std::string place = revealer_.placeName().toStdString();
        const std::string message =
            copied ? "Ready for Instagram: the file is selected in " + place +
                         " and the caption is on your clipboard \u2014 post it from the Instagram "
                         "app whenever you like."
                   : "Ready for Instagram: the file is selected in " + place +
                         " \u2014 post it from the Instagram app whenever you like.";
        // Completed once the file manager was asked, whatever it answered.
        auto* revealed = new QFutureWatcher<void>(this);
        // The watcher is a child of the run, so destroying the run also drops this handler and
        // nothing is reported afterwards.
        connect(revealed, &QFutureWatcherBase::finished, this, [this, revealed, message] {
            revealed->deleteLater();
            say(PublishJobStatus::completed, message, 1.0);
            finish();
        });
        // Set after the connection is made, so that a future which is already finished still
        // reaches the handler.
        revealed->setFuture(revealer_.reveal(QString::fromStdString(job_.videoPath)));
    }

    void say(PublishJobStatus status, std::string message, double progress) {
        report({.target = job_.target,
                .status = status,
                .message = std::move(message),
                .progress = progress});
    }

    PublishJob job_;
    TextClipboard& clipboard_;
    FileRevealer& revealer_;
};

}  // namespace

InstagramPublisher::InstagramPublisher(TextClipboard& clipboard, FileRevealer& revealer)
    : clipboard_(clipboard), revealer_(revealer) {}

std::unique_ptr<PublishRun> InstagramPublisher::publish(const PublishJob& job,
                                                        const OAuthCredentials&) {
    return std::make_unique<InstagramHandOff>(job, clipboard_, revealer_);
}

}  // namespace orvella
