#pragma once

// One clip of a Custom Timeline project: a piece of a video or audio file on a
// track at a time, or a text overlay, with everything the user can set on it.
//
// Clips are values. An edit builds a new clip with copyWith; lists share clips
// through TimelineClipList, so the editor's history, the preview and the export
// builders all hold the same records without copying them.

#include <cstddef>
#include <optional>
#include <string>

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

    // The fields a copy may replace; the sub-records' fields are flattened.
    // Optional values cannot be cleared this way, except the LUT through
    // clearLutId, which wins over a lutId given in the same call.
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
        std::optional<double> sourceDurationSeconds;
        std::optional<std::string> thumbnailPath;
        std::optional<TextSpec> text;
        std::optional<ClipAnimation> animation;
        // transform
        std::optional<double> x;
        std::optional<double> y;
        std::optional<double> scale;
        std::optional<double> opacity;
        // colour grade
        std::optional<double> saturation;
        std::optional<double> brightness;
        std::optional<double> contrast;
        std::optional<double> gamma;
        std::optional<double> temperature;
        std::optional<double> tint;
        std::optional<double> highlights;
        std::optional<double> shadows;
        std::optional<double> fade;
        std::optional<double> vignette;
        std::optional<std::string> lutId;
        std::optional<double> lutIntensity;
        bool clearLutId = false;
        // motion
        std::optional<bool> motionBlur;
        std::optional<bool> motionInterpolation;
        std::optional<double> panningBlurIntensity;
        std::optional<double> speed;
        std::optional<bool> reverse;
        // effects
        std::optional<double> sharpness;
        // audio
        std::optional<double> audioFadeInSeconds;
        std::optional<double> audioFadeOutSeconds;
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
