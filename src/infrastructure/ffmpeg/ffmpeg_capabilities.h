#pragma once

// What the installed ffmpeg can do where versions differ and a graph would
// otherwise fail. drawtext gained "text_align" in FFmpeg 6.1; older builds
// (Debian 12 ships 5.1) reject every graph that carries it.

#include <string_view>

namespace orvella {

struct FfmpegCapabilities {
    // The default is what current FFmpeg releases offer.
    bool drawTextAlign = true;

    // Reads "ffmpeg -hide_banner -h filter=drawtext": an option line whose first
    // word is "text_align". Output without drawtext at all gives false.
    static FfmpegCapabilities fromDrawTextHelp(std::string_view help);
    // When ffmpeg could not be asked: leave out whatever may be missing.
    static FfmpegCapabilities unknown() { return {.drawTextAlign = false}; }

    friend bool operator==(const FfmpegCapabilities&, const FfmpegCapabilities&) = default;
};

}  // namespace orvella
