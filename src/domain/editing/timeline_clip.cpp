/*
 * Creates timeline clips from imported files or JSON, writes them back, copies them with changes
 * and answers where they lie in time. Scalar fields are handled here, while each sub-record reads,
 * writes and copies itself. The keys in fromJson and write must stay the same, or saved values
 * fall back to defaults on loading. Timing comes from the trim range and the motion speed
 * together, so changing either one moves the clip's end.
 */
#include "domain/editing/timeline_clip.h"

#include <algorithm>
#include <utility>

#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"
#include "domain/common/text.h"

namespace orvella {
namespace {

// A nested record is read whenever its key is present, even as null; only a
// missing key falls back to the flat members, still read.
template <typename Record, typename Flat>
Record nestedOr(const JsonFields& fields, std::string_view key, Flat flat) {
    // The flat reader gets the fields of the whole clip, because older clips keep these members
    // beside id and path instead of in an object of their own.
    const auto member = fields.member(key);
    return member ? Record::fromJson(*member) : flat(fields);
}

}  // namespace

// The trim range starts out as the whole given length. The file itself is not opened, so the
// caller must supply its length and type.
TimelineClip TimelineClip::fromPath(std::string id, std::string path, int trackIndex,
                                    TimelineClipType type, double lengthSeconds,
                                    double timelineStartSeconds) {
    TimelineClip clip;
    clip.id = std::move(id);
    clip.type = type;
    // The name is taken before path is moved from on the next line; the other order would read a
    // moved-from string.
    clip.name = std::string(fileNameOf(path));
    clip.path = std::move(path);
    clip.trackIndex = trackIndex;
    clip.timelineStartSeconds = timelineStartSeconds;
    clip.trimStartSeconds = 0;
    clip.trimEndSeconds = lengthSeconds;
    // Only the type decides this, so a video starts without audio until a copy sets hasAudio.
    clip.hasAudio = type == TimelineClipType::audio;
    return clip;
}

// Reads the scalars first, then the sub-records. The order matters for type, and for path, which
// the name depends on.
TimelineClip TimelineClip::fromJson(const JsonValue& value) {
    const JsonFields fields(value);
    TimelineClip clip;
    clip.id = fields.text("id", "");
    // The type decides two defaults, so it is read first.
    clip.type = fields.enumeration("type", TimelineClipType::video);
    const bool isAudio = clip.type == TimelineClipType::audio;
    clip.path = fields.text("path", "");
    auto name = fields.text("name");
    // A clip saved without a name gets the file name from its path, as fromPath would give it.
    clip.name = name ? std::move(*name) : std::string(fileNameOf(clip.path));
    clip.trackIndex = fields.integer("trackIndex", 0);
    clip.timelineStartSeconds = fields.real("timelineStartSeconds", 0);
    clip.trimStartSeconds = fields.real("trimStartSeconds", 0);
    // Without a stored end, an audio clip ends at 12 seconds and any other type at 8.
    clip.trimEndSeconds = fields.real("trimEndSeconds", isAudio ? 12 : 8);
    clip.volume = fields.real("volume", 1);
    clip.enabled = fields.boolean("enabled", true);
    clip.muted = fields.boolean("muted", false);
    clip.locked = fields.boolean("locked", false);
    clip.transition = fields.enumeration("transition", TimelineTransition::cut);
    clip.transitionDurationSeconds = fields.real("transitionDurationSeconds", 0.35);
    clip.hasAudio = fields.boolean("hasAudio", isAudio);
    clip.sourceFrameRate = fields.real("sourceFrameRate", 30);
    clip.sourceDurationSeconds = fields.real("sourceDurationSeconds");
    clip.thumbnailPath = fields.text("thumbnailPath");

    clip.transform = nestedOr<ClipTransform>(fields, "transform", ClipTransform::fromFields);
    clip.colorGrade = nestedOr<ColorGrade>(fields, "colorGrade", ColorGrade::fromFields);
    clip.motion = nestedOr<ClipMotion>(fields, "motion", ClipMotion::fromFields);
    clip.effects = nestedOr<ClipEffects>(fields, "effects", ClipEffects::fromFlatFields);
    // Animation is read from its own key only, with no flat members to fall back on.
    clip.animation = ClipAnimation::fromJson(fields.value("animation"));
    clip.audio = nestedOr<ClipAudio>(fields, "audio", ClipAudio::fromFlatFields);
    const JsonValue text = fields.value("text");
    // Null leaves the text absent, which is how write stores a clip without text. An object, even
    // an empty one, gives the clip a text record.
    if (!text.isNull()) {
        clip.text = TextSpec::fromJson(text);
    }
    return clip;
}

// Each sub-record writes one complete value, so its key has to come directly before it.
void TimelineClip::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("id", id);
    sink.member("type", type);
    sink.member("path", path);
    sink.member("name", name);
    sink.member("trackIndex", trackIndex);
    sink.member("timelineStartSeconds", timelineStartSeconds);
    sink.member("trimStartSeconds", trimStartSeconds);
    sink.member("trimEndSeconds", trimEndSeconds);
    sink.member("volume", volume);
    sink.member("enabled", enabled);
    sink.member("muted", muted);
    sink.member("locked", locked);
    sink.member("transition", transition);
    sink.member("transitionDurationSeconds", transitionDurationSeconds);
    sink.member("hasAudio", hasAudio);
    sink.member("sourceFrameRate", sourceFrameRate);
    sink.member("sourceDurationSeconds", sourceDurationSeconds);
    sink.member("thumbnailPath", thumbnailPath);
    sink.key("transform");
    transform.write(sink);
    sink.key("colorGrade");
    colorGrade.write(sink);
    sink.key("motion");
    motion.write(sink);
    sink.key("effects");
    effects.write(sink);
    sink.key("animation");
    animation.write(sink);
    sink.key("audio");
    audio.write(sink);
    sink.key("text");
    if (text) {
        text->write(sink);
    } else {
        sink.null();
    }
    sink.endObject();
}

// Fields that Changes does not offer come through from the full copy.
TimelineClip TimelineClip::copyWith(const Changes& c) const {
    TimelineClip copy = *this;
    applyChange(copy.id, c.id);
    applyChange(copy.trackIndex, c.trackIndex);
    applyChange(copy.timelineStartSeconds, c.timelineStartSeconds);
    applyChange(copy.trimStartSeconds, c.trimStartSeconds);
    applyChange(copy.trimEndSeconds, c.trimEndSeconds);
    applyChange(copy.volume, c.volume);
    applyChange(copy.enabled, c.enabled);
    applyChange(copy.muted, c.muted);
    applyChange(copy.locked, c.locked);
    applyChange(copy.transition, c.transition);
    applyChange(copy.transitionDurationSeconds, c.transitionDurationSeconds);
    applyChange(copy.hasAudio, c.hasAudio);
    applyChange(copy.sourceFrameRate, c.sourceFrameRate);
    applyChange(copy.sourceDurationSeconds, c.sourceDurationSeconds);
    applyChange(copy.thumbnailPath, c.thumbnailPath);
    // Sub-records merge their own changes, so setting one value of the grade keeps the others.
    copy.transform = transform.copyWith(c.transform);
    copy.colorGrade = colorGrade.copyWith(c.colorGrade);
    copy.motion = motion.copyWith(c.motion);
    copy.effects = effects.copyWith(c.effects);
    copy.animation = animation.copyWith(c.animation);
    copy.audio = audio.copyWith(c.audio);
    // Text is replaced whole, not merged; fields missing from a new record would take the
    // defaults, not the clip's old values.
    applyChange(copy.text, c.text);
    return copy;
}

// A clip trimmed from 2 to 8 seconds at speed 2 lasts (8 - 2) / 2 = 3 seconds. With speed 0 it
// lasts 6. An end before the start gives 0.
double TimelineClip::durationSeconds() const {
    const double trimmed = std::max(trimEndSeconds - trimStartSeconds, 0.0);
    const double speed = motion.speed > 0 ? motion.speed : 1.0;
    const double duration = trimmed / speed;
    // The comparison is false for NaN as well, so an unusable trim value yields 0 and not a NaN
    // that would spread into endSeconds.
    return duration > 0 ? duration : 0.0;
}

// Because both ends count, two clips that meet at 5 seconds are both active at exactly 5.
bool TimelineClip::isActiveAt(double seconds) const {
    return enabled && timelineStartSeconds <= seconds && seconds <= endSeconds();
}

// Must not include anything operator== ignores, or equal clips could land in different buckets of
// a hash container.
std::size_t TimelineClip::hashValue() const {
    return hashFields(id, type, path, name, trackIndex, timelineStartSeconds, trimStartSeconds,
                      trimEndSeconds, volume, enabled, muted, locked, transition,
                      transitionDurationSeconds, hasAudio, sourceFrameRate, sourceDurationSeconds,
                      thumbnailPath, transform, colorGrade, motion, effects, animation, audio,
                      text);
}

}  // namespace orvella
