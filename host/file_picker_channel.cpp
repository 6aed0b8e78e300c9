/*
 * Maps each method name to one blocking dialog call and turns the outcome into a channel reply.
 * Single-file methods share one conversion, while the multiple selection always succeeds with a
 * list, possibly empty.
 */
#include "host/file_picker_channel.h"

namespace orvella {
namespace {

MethodResponse singleFileReply(const SingleFileOutcome& outcome) {
    // The path is tested first, so an error code left beside a chosen path is ignored. No path and
    // code 0 means cancelled, which falls through to the empty success.
    if (outcome.path) {
        return MethodSuccess{*outcome.path};
    }
    if (outcome.errorCode != 0) {
        return MethodError{
            FilePickerChannel::kDialogErrorCode, FilePickerChannel::kDialogErrorMessage, {}};
    }
    return MethodSuccess{};
}

}  // namespace

FilePickerChannel::FilePickerChannel(BinaryMessenger& messenger, FileDialogs& dialogs)
    : channel_(messenger, kChannelName), dialogs_(dialogs) {
    channel_.setMethodCallHandler([this](const MethodCall& call) { return handle(call); });
}

FilePickerChannel::~FilePickerChannel() {
    // The installed handler captures this, so it must be gone before the object is; a later call
    // would otherwise reach a destroyed channel.
    channel_.setMethodCallHandler({});
}

MethodResponse FilePickerChannel::handle(const MethodCall& call) {
    const std::string& method = call.method;
    if (method == "pickVideo") {
        return singleFileReply(dialogs_.openFile(FileFilter::video));
    }
    if (method == "pickVideos") {
        EncodableList paths;
        for (auto& path : dialogs_.openFiles(FileFilter::video)) {
            paths.emplace_back(std::move(path));
        }
        return MethodSuccess{std::move(paths)};
    }
    if (method == "pickAudio") {
        return singleFileReply(dialogs_.openFile(FileFilter::audio));
    }
    if (method == "pickProject") {
        return singleFileReply(dialogs_.openFile(FileFilter::project));
    }
    if (method == "saveProject") {
        return singleFileReply(dialogs_.saveFile(FileFilter::project));
    }
    return MethodNotImplemented{};
}

}  // namespace orvella
