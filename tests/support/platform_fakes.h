#pragma once

// Replies for the scripted file picker (testing/scripted_file_picker.h), a
// future the test settles by hand, and desktop notifications that are only
// recorded.

#include <memory>
#include <optional>
#include <utility>

#include <QFuture>
#include <QPromise>
#include <QString>

#include "application/platform/desktop_notifications.h"
#include "application/platform/file_picker.h"
#include "support/recording_notifications.h"
#include "testing/scripted_file_picker.h"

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

}  // namespace orvella::test
