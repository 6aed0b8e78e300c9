#include "infrastructure/platform/channel_file_picker.h"

#include "application/async/shared_promise.h"
#include "domain/common/text.h"

namespace orvella {
namespace {

constexpr const char* kUnexpectedReply = "unexpected_reply";
constexpr const char* kNotImplemented = "not_implemented";

using Promise = SharedPromise<FilePickerReply>;

FilePickerReply errorReply(QString code, std::optional<std::string> message = std::nullopt) {
    FilePickerError error{std::move(code), std::nullopt};
    if (message) {
        error.message = QString::fromStdString(*message);
    }
    return {{}, std::move(error)};
}

void appendIfNotBlank(QStringList& paths, const std::string& text) {
    if (!isBlank(text)) {
        paths.append(QString::fromStdString(text));
    }
}

// The reply of a single-path method: a text, or null for nothing chosen.
FilePickerReply singlePathReply(const MethodResponse& response) {
    if (const auto* error = std::get_if<MethodError>(&response)) {
        return errorReply(QString::fromStdString(error->code), error->message);
    }
    if (std::holds_alternative<MethodNotImplemented>(response)) {
        return errorReply(kNotImplemented);
    }
    const EncodableValue& result = std::get<MethodSuccess>(response).result;
    FilePickerReply reply;
    if (const auto* text = result.as<std::string>()) {
        appendIfNotBlank(reply.paths, *text);
    } else if (!result.isNull()) {
        return errorReply(kUnexpectedReply);
    }
    return reply;
}

// Asks for one path and settles `promise` with the answer. The promise lives
// in the reply callback: when the reply never comes, it is destroyed
// unfinished, which cancels the future.
void pickOne(const MethodChannel& channel, const char* method, Promise promise) {
    channel.invokeMethod(method, {}, [promise](MethodResponse response) {
        promise.settle(singlePathReply(response));
    });
}

QFuture<FilePickerReply> pickOne(const MethodChannel& channel, const char* method) {
    const Promise promise;
    pickOne(channel, method, promise);
    return promise.future();
}

}  // namespace

ChannelFilePicker::ChannelFilePicker(BinaryMessenger& messenger)
    : channel_(messenger, kChannelName) {}

QFuture<FilePickerReply> ChannelFilePicker::pickVideo() {
    return pickOne(channel_, "pickVideo");
}

QFuture<FilePickerReply> ChannelFilePicker::pickVideos() {
    const Promise promise;
    // The channel is copied into the continuation, so the picker may go first.
    channel_.invokeMethod("pickVideos", {}, [channel = channel_, promise](MethodResponse response) {
        if (const auto* success = std::get_if<MethodSuccess>(&response)) {
            if (const auto* list = success->result.as<EncodableList>()) {
                FilePickerReply reply;
                for (const auto& item : *list) {
                    if (const auto* text = item.as<std::string>()) {
                        appendIfNotBlank(reply.paths, *text);
                    }
                }
                promise.settle(std::move(reply));
                return;
            }
            if (!success->result.isNull()) {
                promise.settle(errorReply(kUnexpectedReply));
                return;
            }
        } else if (const auto* error = std::get_if<MethodError>(&response)) {
            promise.settle(errorReply(QString::fromStdString(error->code), error->message));
            return;
        }
        // Null, or a host without the multiple dialog: ask for one video.
        pickOne(channel, "pickVideo", promise);
    });
    return promise.future();
}

QFuture<FilePickerReply> ChannelFilePicker::pickAudio() {
    return pickOne(channel_, "pickAudio");
}

QFuture<FilePickerReply> ChannelFilePicker::pickProject() {
    return pickOne(channel_, "pickProject");
}

QFuture<FilePickerReply> ChannelFilePicker::saveProject() {
    return pickOne(channel_, "saveProject");
}

}  // namespace orvella
