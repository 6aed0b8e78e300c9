/*
 * Selects the clips of a project that take part in video, sound and text, works out how long the
 * project runs, and converts it to and from JSON. The three selections share filtered(), each with
 * its own test, and leave the project's list unchanged. Reading starts from a default project and
 * replaces it field by field, under the names write() uses.
 */
#include "domain/editing/manual_edit_project.h"

#include "domain/common/json_fields.h"
#include "domain/common/text.h"

namespace orvella {
namespace {

// Keeps the clips' order. The new list shares the clip objects instead of copying them: *it gives
// the clip to test, it.shared() the pointer to store.
template <typename Keep>
TimelineClipList filtered(const TimelineClipList& clips, Keep keep) {
    std::vector<TimelineClipPtr> kept;
    for (auto it = clips.begin(); it != clips.end(); ++it) {
        if (keep(*it)) {
            kept.push_back(it.shared());
        }
    }
    return TimelineClipList(std::move(kept));
}

}  // namespace

TimelineClipList ManualEditProject::enabledVideoClips() const {
    return filtered(clips, [](const TimelineClip& clip) {
        return clip.type == TimelineClipType::video && clip.enabled && clip.durationSeconds() > 0;
    });
}

TimelineClipList ManualEditProject::audibleAudioClips() const {
    return filtered(clips, [](const TimelineClip& clip) {
        return clip.type == TimelineClipType::audio && clip.enabled && !clip.muted &&
               clip.volume > 0 && clip.durationSeconds() > 0;
    });
}

TimelineClipList ManualEditProject::enabledTextClips() const {
    return filtered(clips, [](const TimelineClip& clip) {
        // The record is tested before it is dereferenced, so a text clip without one is left out.
        return clip.type == TimelineClipType::text && clip.enabled && clip.durationSeconds() > 0 &&
               clip.text && !isBlank(clip.text->content);
    });
}

double ManualEditProject::durationSeconds() const {
    // With a minimum of 5, an enabled clip ending at 8 and a disabled one ending at 12, the result
    // is 8. Clips of every type count, and an end that is NaN never passes the comparison.
    double end = timelineDurationSeconds.value_or(0);
    for (const auto& clip : clips) {
        if (clip.enabled) {
            const double clipEnd = clip.endSeconds();
            if (clipEnd > end) {
                end = clipEnd;
            }
        }
    }
    return end > 0 ? end : 1.0;
}

ManualEditProject ManualEditProject::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    ManualEditProject project;
    // Passing each field's current value as the second argument keeps the defaults in one place,
    // the struct.
    project.outputPath = fields.text("outputPath", project.outputPath);
    project.width = fields.integer("width", project.width);
    project.height = fields.integer("height", project.height);
    project.frameRate = fields.integer("frameRate", project.frameRate);
    project.backgroundHexColor = fields.text("backgroundHexColor", project.backgroundHexColor);
    project.blurredBackgroundEnabled =
        fields.boolean("blurredBackgroundEnabled", project.blurredBackgroundEnabled);
    project.timelineDurationSeconds = fields.real("timelineDurationSeconds");
    const JsonValue clips = fields.value("clips");
    // Anything other than an array leaves the clip list empty.
    if (clips.isArray()) {
        std::vector<TimelineClipPtr> read;
        read.reserve(clips.size());
        for (const JsonValue element : clips.elements()) {
            read.push_back(std::make_shared<const TimelineClip>(TimelineClip::fromJson(element)));
        }
        project.clips = TimelineClipList(std::move(read));
    }
    return project;
}

void ManualEditProject::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("schemaVersion", kSchemaVersion);
    sink.member("outputPath", outputPath);
    sink.member("width", width);
    sink.member("height", height);
    sink.member("frameRate", frameRate);
    sink.member("backgroundHexColor", backgroundHexColor);
    sink.member("blurredBackgroundEnabled", blurredBackgroundEnabled);
    sink.member("timelineDurationSeconds", timelineDurationSeconds);
    sink.key("clips");
    sink.beginArray();
    for (const auto& clip : clips) {
        clip.write(sink);
    }
    sink.endArray();
    sink.endObject();
}

}  // namespace orvella
