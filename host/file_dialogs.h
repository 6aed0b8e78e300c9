#pragma once

// The native file dialogs the host shows for the file-picker channel: Win32
// common dialogs on Windows, QFileDialog elsewhere. Plain C++ so the Win32
// form builds without Qt. Paths come back as UTF-8.

#include <optional>
#include <string>
#include <vector>

#include "host/file_dialog_filters.h"

namespace orvella {

// How one single-file dialog ended.
struct SingleFileOutcome {
    std::optional<std::string> path;  // set when a file was chosen
    // The dialog's extended error code: 0 when the user cancelled, anything
    // else when the dialog failed to open or failed inside.
    unsigned long errorCode = 0;

    bool failed() const { return !path && errorCode != 0; }
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Open one existing file.
    virtual SingleFileOutcome openFile(FileFilter filter) = 0;
    // Open several existing files, in the order the dialog returns them;
    // empty when cancelled or when the dialog failed.
    virtual std::vector<std::string> openFiles(FileFilter filter) = 0;
    // Choose where to save: the folder must exist, overwriting asks first, and
    // a name typed without extension gets the filter's default extension.
    virtual SingleFileOutcome saveFile(FileFilter filter) = 0;
};

}  // namespace orvella
