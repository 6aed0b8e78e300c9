#pragma once

// Stand-ins for the platform seams: a file picker whose dialogs answer what
// the test scripted, and desktop notifications that are only recorded.

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QFuture>
#include <QPromise>
#include <QString>

#include "application/async/ready_future.h"
#include "application/platform/desktop_notifications.h"
#include "application/platform/file_picker.h"
#include "support/recording_notifications.h"

namespace orvella::test {

// A future the test settles when it likes.
template <typename T>
class Pending {
public:
    Pending() : promise_(std::make_shared<QPromise<T>>()) { promise_->start(); }
    QFuture<T> future() const { return promise_->future(); }
    void answer(T value) {
        promise_->addResult(std::move(value));
        promise_->finish();
    }

private:
    std::shared_ptr<QPromise<T>> promise_;
};

inline FilePickerReply picked(const QString& path) {
    return {.paths = {path}};
}
inline FilePickerReply cancelled() {
    return {};
}
inline FilePickerReply pickerFailed(std::optional<QString> message) {
    return {.error = FilePickerError{QStringLiteral("channel-error"), std::move(message)}};
}

// Answers each dialog with the next reply scripted for it; without one the
// dialog stays open (its future never finishes).
class ScriptedFilePicker final : public FilePicker {
public:
    std::deque<FilePickerReply> videos, audios, projects, saves;
    int calls = 0;

    QFuture<FilePickerReply> pickVideo() override { return next(videos); }
    QFuture<FilePickerReply> pickVideos() override { return next(videos); }
    QFuture<FilePickerReply> pickAudio() override { return next(audios); }
    QFuture<FilePickerReply> pickProject() override { return next(projects); }
    QFuture<FilePickerReply> saveProject() override { return next(saves); }

private:
    QFuture<FilePickerReply> next(std::deque<FilePickerReply>& replies) {
        ++calls;
        if (replies.empty()) {
            return open_.emplace_back().future();
        }
        FilePickerReply reply = std::move(replies.front());
        replies.pop_front();
        return readyFuture(std::move(reply));
    }

    std::vector<Pending<FilePickerReply>> open_;
};

}  // namespace orvella::test
