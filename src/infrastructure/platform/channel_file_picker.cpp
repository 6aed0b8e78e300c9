#include "infrastructure/platform/channel_file_picker.h"

#include <QPointer>

#include "domain/common/text.h"

namespace orvella {
namespace {

constexpr const char* kUnexpectedReply = "unexpected_reply";
constexpr const char* kNotImplemented = "not_implemented";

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

// Calls `method` and hands its response on only while `context` lives. The
// channel is copied into the continuation, so the picker may go first.
void invoke(const MethodChannel& channel, const char* method, QObject* context,
            std::function<void(MethodResponse)> onResponse) {
    channel.invokeMethod(method, {},
                         [guard = QPointer<QObject>(context), hasContext = context != nullptr,
                          onResponse = std::move(onResponse)](MethodResponse response) {
                             if (hasContext && guard.isNull()) {
                                 return;
                             }
                             onResponse(std::move(response));
                         });
}

void pickOne(const MethodChannel& channel, const char* method, QObject* context,
             FilePicker::Callback done) {
    invoke(channel, method, context,
           [done = std::move(done)](MethodResponse response) { done(singlePathReply(response)); });
}

}  // namespace

ChannelFilePicker::ChannelFilePicker(BinaryMessenger& messenger)
    : channel_(messenger, kChannelName) {}

void ChannelFilePicker::pickVideo(QObject* context, Callback done) {
    pickOne(channel_, "pickVideo", context, std::move(done));
}

void ChannelFilePicker::pickVideos(QObject* context, Callback done) {
    invoke(channel_, "pickVideos", context,
           [channel = channel_, context, done = std::move(done)](MethodResponse response) mutable {
               if (const auto* success = std::get_if<MethodSuccess>(&response)) {
                   if (const auto* list = success->result.as<EncodableList>()) {
                       FilePickerReply reply;
                       for (const auto& item : *list) {
                           if (const auto* text = item.as<std::string>()) {
                               appendIfNotBlank(reply.paths, *text);
                           }
                       }
                       done(std::move(reply));
                       return;
                   }
                   if (!success->result.isNull()) {
                       done(errorReply(kUnexpectedReply));
                       return;
                   }
               } else if (const auto* error = std::get_if<MethodError>(&response)) {
                   done(errorReply(QString::fromStdString(error->code), error->message));
                   return;
               }
               // Null, or a host without the multiple dialog: ask for one video.
               pickOne(channel, "pickVideo", context, std::move(done));
           });
}

void ChannelFilePicker::pickAudio(QObject* context, Callback done) {
    pickOne(channel_, "pickAudio", context, std::move(done));
}

void ChannelFilePicker::pickProject(QObject* context, Callback done) {
    pickOne(channel_, "pickProject", context, std::move(done));
}

void ChannelFilePicker::saveProject(QObject* context, Callback done) {
    pickOne(channel_, "saveProject", context, std::move(done));
}

}  // namespace orvella
