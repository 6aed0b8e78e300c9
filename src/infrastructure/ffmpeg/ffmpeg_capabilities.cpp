/*
 * Turns ffmpeg's drawtext help into capability flags, starting from the cautious answer and
 * raising a flag only when an option line names it.
 */
#include "infrastructure/ffmpeg/ffmpeg_capabilities.h"

#include "domain/common/text.h"

namespace orvella {

FfmpegCapabilities FfmpegCapabilities::fromDrawTextHelp(std::string_view help) {
    FfmpegCapabilities capabilities = unknown();
    while (!help.empty()) {
        const auto end = help.find('\n');
        const auto line = trimWhiteSpace(help.substr(0, end));
        help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
        // The whole first word must match, so a description mentioning text_align does not count.
        const auto word = line.substr(0, line.find_first_of(" \t"));
        if (word == "text_align") {
            capabilities.drawTextAlign = true;
        }
    }
    return capabilities;
}

}  // namespace orvella
