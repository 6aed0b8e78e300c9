#pragma once

// The application's end of the "orvella/file_picker" channel: each picker
// call is one method call to the host, whose reply is read with the rules of
// FilePicker. Replies the host could not have meant (a number for a path, bytes
// that do not decode) are errors without a message, so callers show their own.

#include "application/platform/file_picker.h"
#include "infrastructure/channel/method_channel.h"

namespace orvella {

class ChannelFilePicker final : public FilePicker {
public:
    static constexpr const char* kChannelName = "orvella/file_picker";

    explicit ChannelFilePicker(BinaryMessenger& messenger);

    void pickVideo(QObject* context, Callback done) override;
    void pickVideos(QObject* context, Callback done) override;
    void pickAudio(QObject* context, Callback done) override;
    void pickProject(QObject* context, Callback done) override;
    void saveProject(QObject* context, Callback done) override;

private:
    MethodChannel channel_;
};

}  // namespace orvella
