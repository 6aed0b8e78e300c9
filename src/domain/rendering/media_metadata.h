#pragma once

// What the studio needs to know about a media file before it builds a command:
// length, frame rate, size and whether there is sound. Read from ffprobe's JSON
// ("-print_format json -show_format -show_streams"); a value ffprobe leaves out
// or writes as "N/A" is absent rather than zero.

#include <optional>
#include <string>
#include <string_view>

#include "domain/common/result.h"

namespace orvella {

struct MediaMetadata {
    std::optional<double> durationSeconds;  // "format"."duration", else the video stream's
    std::optional<double> frameRate;        // the video stream's average rate, else its base rate
    std::optional<int> width;
    std::optional<int> height;
    bool hasAudio = false;
    std::optional<double> videoDurationSeconds;  // the video stream's own, when it has one

    // Fails when the text is not a JSON object; every member is read leniently.
    static Result<MediaMetadata> fromProbeOutput(std::string output);

    friend bool operator==(const MediaMetadata&, const MediaMetadata&) = default;
};

// A frame rate as ffprobe writes it: "30000/1001", "25", or "0/0" when unknown.
// Absent for "", "null", "0/0", a zero denominator or anything unparsable.
std::optional<double> parseProbeFrameRate(std::string_view text);

}  // namespace orvella
