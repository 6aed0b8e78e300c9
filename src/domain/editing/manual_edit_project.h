#pragma once

// A Custom Timeline project: the output settings and every clip, as saved in a
// project file and handed to export.

#include <optional>
#include <string>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/editing/timeline_clip_list.h"

namespace orvella {

struct ManualEditProject {
    static constexpr int kSchemaVersion = 1;

    std::string outputPath;
    int width = 1080;
    int height = 1920;
    int frameRate = 60;
    std::string backgroundHexColor = "101418";  // six hex digits, no "#"
    bool blurredBackgroundEnabled = true;
    TimelineClipList clips;  // every clip of every kind, in the editor's order
    std::optional<double> timelineDurationSeconds;  // a minimum length, when a file carries one

    // Enabled video clips with a positive duration, in clip order.
    TimelineClipList enabledVideoClips() const;
    // Enabled, unmuted audio clips with volume and duration above zero.
    TimelineClipList audibleAudioClips() const;
    // Enabled text clips with a positive duration and some non-blank content.
    TimelineClipList enabledTextClips() const;

    // The end of the last enabled clip, at least timelineDurationSeconds, and
    // 1 when that comes to nothing.
    double durationSeconds() const;

    // The project-file object: "schemaVersion" first, "clips" last.
    static ManualEditProject fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    friend bool operator==(const ManualEditProject&, const ManualEditProject&) = default;
};

}  // namespace orvella
