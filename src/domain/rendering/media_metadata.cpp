/*
 * Reduces ffprobe's JSON to the few values a render needs. Only text that does not parse, or a
 * root that is not an object, is a failure; a gap further down leaves its value absent. One pass
 * over the streams picks the video stream and notes sound, then the length and frame rate are
 * filled in, each with a second source to fall back on.
 */
#include "domain/rendering/media_metadata.h"

#include <limits>
#include <utility>

#include "domain/common/json_fields.h"
#include "domain/common/json_value.h"
#include "domain/common/text.h"

namespace orvella {
namespace {

// ffprobe quotes some numbers, such as durations, and leaves others bare, such as the width, so
// the helpers here all go through text first.
std::optional<double> realOf(const JsonValue& value) {
    const auto text = lenientText(value);
    return text ? parseDecimalReal(*text) : std::nullopt;
}

std::optional<int> integerOf(const JsonValue& value) {
    const auto text = lenientText(value);
    const auto parsed = text ? parseDecimalInteger(*text) : std::nullopt;
    // The range is checked before the cast, so a number too large for int becomes absent instead
    // of a different number.
    if (!parsed || *parsed < std::numeric_limits<int>::min() ||
        *parsed > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*parsed);
}

std::optional<double> frameRateOf(const JsonValue& value) {
    const auto text = lenientText(value);
    return text ? parseProbeFrameRate(*text) : std::nullopt;
}

bool isCodecType(const JsonValue& stream, std::string_view type) {
    return lenientText(stream["codec_type"]) == type;
}

}  // namespace

std::optional<double> parseProbeFrameRate(std::string_view text) {
    text = trimWhiteSpace(text);
    if (text.empty() || text == "null" || text == "0/0") {
        return std::nullopt;
    }
    const auto slash = text.find('/');
    // Without exactly one slash the text is read as a plain number, so "25" gives 25.
    if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos) {
        return parseDecimalReal(text);
    }
    const auto numerator = parseDecimalReal(text.substr(0, slash));
    const auto denominator = parseDecimalReal(text.substr(slash + 1));
    // Catches zero denominators other than the "0/0" handled above, such as "25/0". "30000/1001"
    // passes and gives about 29.97.
    if (!numerator || !denominator || *denominator == 0) {
        return std::nullopt;
    }
    return *numerator / *denominator;
}

Result<MediaMetadata> MediaMetadata::fromProbeOutput(std::string output) {
    auto parsed = JsonTree::parse(std::move(output));
    if (!parsed.ok()) {
        return Result<MediaMetadata>::failure("ffprobe printed unreadable output: " +
                                              parsed.error.message);
    }
    const JsonValue root = parsed.tree.root();
    if (!root.isObject()) {
        return Result<MediaMetadata>::failure("ffprobe printed JSON that is not an object.");
    }

    std::optional<JsonValue> video;
    MediaMetadata metadata;
    const JsonValue streams = root["streams"];
    for (const JsonValue stream : streams.elements()) {
        if (!stream.isObject()) {
            continue;
        }
        // The first video stream wins; later ones, such as an embedded cover picture, do not
        // replace it.
        if (!video && isCodecType(stream, "video")) {
            video = stream;
        }
        // Accumulates over the whole loop, so an audio stream counts whether it comes before or
        // after the video.
        metadata.hasAudio = metadata.hasAudio || isCodecType(stream, "audio");
    }

    const JsonValue format = root["format"];
    if (format.isObject()) {
        metadata.durationSeconds = realOf(format["duration"]);
    }
    if (video) {
        metadata.videoDurationSeconds = realOf((*video)["duration"]);
        if (!metadata.durationSeconds) {
            metadata.durationSeconds = metadata.videoDurationSeconds;
        }
        metadata.frameRate = frameRateOf((*video)["avg_frame_rate"]);
        // An average rate of "0/0" parses to nothing, which is what brings in the base rate here.
        if (!metadata.frameRate) {
            metadata.frameRate = frameRateOf((*video)["r_frame_rate"]);
        }
        metadata.width = integerOf((*video)["width"]);
        metadata.height = integerOf((*video)["height"]);
    }
    return metadata;
}

}  // namespace orvella
