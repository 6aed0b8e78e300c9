#pragma once

// The application's end of the "orvella/file_picker" channel: each picker
// call is one method call to the host, whose reply is read with the rules of
// FilePicker. Replies the host could not have meant (a number for a path, bytes
// that do not decode) are errors without a message, so callers show their own.
// A call whose reply never comes (the messenger went away) is cancelled.

#include "application/platform/file_picker.h"
#include "infrastructure/channel/method_channel.h"

namespace orvella {

class ChannelFilePicker final : public FilePicker {
public:
    static constexpr const char* kChannelName = "orvella/file_picker";

    explicit ChannelFilePicker(BinaryMessenger& messenger);

    QFuture<FilePickerReply> pickVideo() override;
    QFuture<FilePickerReply> pickVideos() override;
    QFuture<FilePickerReply> pickAudio() override;
    QFuture<FilePickerReply> pickProject() override;
    QFuture<FilePickerReply> saveProject() override;

private:
    MethodChannel channel_;
};

}  // namespace orvella
