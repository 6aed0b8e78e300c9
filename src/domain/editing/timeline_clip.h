#pragma once

// One clip of a Custom Timeline project: a piece of a video or audio file on a
// track at a time, or a text overlay, with everything the user can set on it.
//
// Clips are values. An edit builds a new clip with copyWith; lists share clips
// through TimelineClipList, so the editor's history, the preview and the export
// builders all hold the same records without copying them.
//
// copyWith takes Changes, which nest like the clip: every sub-record has its own
// Changes and copyWith, and an unnamed field keeps its value.
//
//     clip.copyWith({.trimEndSeconds = 6, .colorGrade = {.contrast = 1.2}});
//     clip.copyWith({.effects = {.chromaKey = {.enabled = true}}});
//     clip.copyWith({.thumbnailPath = kClear, .colorGrade = {.lutId = "teal"}});
//
// Fields that may be absent take a Clearable (domain/common/clearable.h): a
// value sets them, kClear makes them absent, leaving them out keeps them.
// Designated initialisers follow declaration order, as in the clip.

#include <cstddef>
#include <optional>
#include <string>

#include "domain/common/clearable.h"
#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/editing/clip_animation.h"
#include "domain/editing/clip_audio.h"
#include "domain/editing/clip_effects.h"
#include "domain/editing/clip_motion.h"
#include "domain/editing/clip_transform.h"
#include "domain/editing/color_grade.h"
#include "domain/editing/text_spec.h"
#include "domain/editing/timeline_enums.h"

namespace orvella {

struct TimelineClip {
    std::string id;
    TimelineClipType type = TimelineClipType::video;
    std::string path;  // "" for text clips
    std::string name;
    int trackIndex = 0;  // lower tracks are drawn first
    double timelineStartSeconds = 0;
    double trimStartSeconds = 0;
    double trimEndSeconds = 8;  // for text clips: the visible length
    double volume = 1;          // 1 is 100 %
    bool enabled = true;
    bool muted = false;
    bool locked = false;
    TimelineTransition transition = TimelineTransition::cut;  // into this clip, at its start
    double transitionDurationSeconds = 0.35;
    bool hasAudio = false;
    double sourceFrameRate = 30;
    std::optional<double> sourceDurationSeconds;
    std::optional<std::string> thumbnailPath;
    ClipTransform transform;
    ColorGrade colorGrade;
    ClipMotion motion;
    ClipEffects effects;
    ClipAnimation animation;
    ClipAudio audio;
    std::optional<TextSpec> text;

    // Every field but type, path and name, nested like the clip. Fields that
    // may be absent change through Clearable (set, kClear, or leave).
    struct Changes {
        std::optional<std::string> id;
        std::optional<int> trackIndex;
        std::optional<double> timelineStartSeconds;
        std::optional<double> trimStartSeconds;
        std::optional<double> trimEndSeconds;
        std::optional<double> volume;
        std::optional<bool> enabled;
        std::optional<bool> muted;
        std::optional<bool> locked;
        std::optional<TimelineTransition> transition;
        std::optional<double> transitionDurationSeconds;
        std::optional<bool> hasAudio;
        std::optional<double> sourceFrameRate;
        Clearable<double> sourceDurationSeconds;
        Clearable<std::string> thumbnailPath;
        ClipTransform::Changes transform;
        ColorGrade::Changes colorGrade;
        ClipMotion::Changes motion;
        ClipEffects::Changes effects;
        ClipAnimation::Changes animation;
        ClipAudio::Changes audio;
        Clearable<TextSpec> text;  // a whole record; edit one with text->copyWith
    };

    // The clip the editor creates for an imported file.
    static TimelineClip fromPath(std::string id, std::string path, int trackIndex,
                                 TimelineClipType type, double lengthSeconds,
                                 double timelineStartSeconds);

    // Never fails: unusable members take their defaults, and clips written
    // before the nested sub-records existed are read from their flat members.
    static TimelineClip fromJson(const JsonValue& value);
    // All 25 members in declaration order; absent values as null.
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    // Type, path and name are never changed by a copy.
    TimelineClip copyWith(const Changes& changes) const;

    // Length on the timeline: the trimmed length divided by the speed (speeds
    // that are not positive count as 1); never negative.
    double durationSeconds() const;
    // Where the clip ends on the timeline.
    double endSeconds() const { return timelineStartSeconds + durationSeconds(); }
    // Enabled and start <= t <= end, both ends included.
    bool isActiveAt(double seconds) const;

    std::size_t hashValue() const;
    friend bool operator==(const TimelineClip&, const TimelineClip&) = default;
};

}  // namespace orvella

template <>
struct std::hash<orvella::TimelineClip> {
    std::size_t operator()(const orvella::TimelineClip& clip) const { return clip.hashValue(); }
};
