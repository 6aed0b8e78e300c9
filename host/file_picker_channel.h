#pragma once

// The host's end of the "orvella/file_picker" channel: the application asks
// for a file dialog, the host shows it and answers with the chosen path(s).
//
//   "pickVideo"    open one video            path text, or null when cancelled
//   "pickVideos"   open several videos       list of path texts, empty when
//                                            cancelled or when the dialog failed
//   "pickAudio"    open one audio file       path text or null
//   "pickProject"  open one project file     path text or null
//   "saveProject"  choose where to save one  path text or null
//
// Arguments are ignored. A single-file dialog that failed (rather than being
// cancelled) is answered with the error "dialog_error"; any other method name,
// compared case-sensitively, gets not-implemented. Each call is answered
// before the handler returns; the handler keeps no state between calls.

#include "host/file_dialogs.h"
#include "infrastructure/channel/method_channel.h"

namespace orvella {

class FilePickerChannel {
public:
    static constexpr const char* kChannelName = "orvella/file_picker";
    static constexpr const char* kDialogErrorCode = "dialog_error";
    static constexpr const char* kDialogErrorMessage = "Could not open the video picker.";

    // Installs the handler on `messenger` until destroyed.
    FilePickerChannel(BinaryMessenger& messenger, FileDialogs& dialogs);
    ~FilePickerChannel();

    FilePickerChannel(const FilePickerChannel&) = delete;
    FilePickerChannel& operator=(const FilePickerChannel&) = delete;

    MethodResponse handle(const MethodCall& call);

private:
    MethodChannel channel_;
    FileDialogs& dialogs_;
};

}  // namespace orvella
