/*
 * Keeps the filter lists as compile-time tables and rewrites an entry for Qt on request. The spans
 * and string views handed out refer to static data, so callers may keep them.
 */
#include "host/file_dialog_filters.h"

#include <array>

namespace orvella {
namespace {

constexpr FileFilterEntry kAllFiles{"All files (*.*)", "*.*"};

constexpr std::array<FileFilterEntry, 2> kVideo = {
    FileFilterEntry{"Video files (*.mp4;*.mov;*.mkv;*.avi;*.webm)",
                    "*.mp4;*.mov;*.mkv;*.avi;*.webm"},
    kAllFiles};
constexpr std::array<FileFilterEntry, 2> kAudio = {
    FileFilterEntry{"Audio files (*.mp3;*.wav;*.m4a;*.aac;*.flac;*.ogg)",
                    "*.mp3;*.wav;*.m4a;*.aac;*.flac;*.ogg"},
    kAllFiles};
constexpr std::array<FileFilterEntry, 2> kProject = {
    FileFilterEntry{"Orvella projects (*.orvproj)", "*.orvproj"}, kAllFiles};

}  // namespace

std::span<const FileFilterEntry> fileFilterEntries(FileFilter filter) {
    switch (filter) {
        case FileFilter::video:
            return kVideo;
        case FileFilter::audio:
            return kAudio;
        case FileFilter::project:
            return kProject;
    }
    // Reached only by a value outside the enumerators; the caller gets an empty list.
    return {};
}

std::string qtNameFilter(const FileFilterEntry& entry) {
    std::string_view name = entry.label;
    // Searching from the right removes just the last group: "Audio (raw) files (*.wav)" keeps
    // "Audio (raw) files". A label that does not end in ")" is kept whole.
    if (const auto open = name.rfind(" ("); open != std::string_view::npos && name.ends_with(')')) {
        name = name.substr(0, open);
    }
    std::string patterns(entry.pattern);
    for (char& c : patterns) {
        if (c == ';') {
            c = ' ';
        }
    }
    return std::string(name) + " (" + patterns + ")";
}

}  // namespace orvella
