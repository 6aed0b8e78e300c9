#pragma once

// The file-type filters of the host's dialogs. Each is a list of (label,
// pattern) pairs; the first pair is selected when the dialog opens. Patterns
// are separated by ";" as the Win32 dialogs want them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

enum class FileFilter { video, audio, project };

struct FileFilterEntry {
    std::string_view label;
    std::string_view pattern;
};

std::span<const FileFilterEntry> fileFilterEntries(FileFilter filter);

// The extension the save dialog adds to a name typed without one.
inline constexpr std::string_view kProjectExtension = "orvproj";

// The entry in Qt's name-filter form: the label's own "(...)" replaced by the
// patterns separated by spaces, which is what QFileDialog matches against.
// "Video files (*.mp4;*.mov)" with "*.mp4;*.mov" gives "Video files (*.mp4 *.mov)".
std::string qtNameFilter(const FileFilterEntry& entry);

}  // namespace orvella
