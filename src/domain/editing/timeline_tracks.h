#pragma once

// The timeline panel's geometry rules, free of any drawing: which track rows
// exist, the ruler's tick interval and labels, the zoom steps, how wide a
// clip block is, and which clip-menu entries a point on a clip allows.

#include <string>
#include <vector>

#include "domain/editing/timeline_clip_list.h"

namespace orvella {

struct TrackSpec {
    TimelineClipType type = TimelineClipType::video;
    int index = 0;

    // "V1", "A2", "T1", "I1".
    std::string label() const;
    bool holds(const TimelineClip& clip) const {
        return clip.type == type && clip.trackIndex == index;
    }
    friend bool operator==(const TrackSpec&, const TrackSpec&) = default;
};

namespace TimelineTracks {

inline constexpr double kInitialZoom = 72;  // pixels per second
inline constexpr double kMinZoom = 4;
inline constexpr double kMaxZoom = 220;
inline constexpr double kZoomFactor = 1.15;
inline constexpr double kMinBlockWidth = 54;

// Top to bottom: text tracks from the highest in use down to T1, video
// tracks likewise down to V1, audio tracks from A1 up. Every kind has its
// first track; image clips get none.
std::vector<TrackSpec> build(const TimelineClipList& clips);

// Seconds between ruler ticks at `zoom` pixels per second.
double tickInterval(double zoom);
// "0s", "0.5s", "20s": whole numbers without decimals, else one decimal.
std::string secondsLabel(double seconds);
// One wheel notch: in (zoomIn) multiplies by 1.15, out divides; kept in range.
double zoomedBy(double zoom, bool zoomIn);
double clampZoom(double zoom);
double blockWidth(const TimelineClip& clip, double zoom);

// Which entries of a clip's menu a point `x` seconds into it enables.
struct ClipMenuRules {
    bool trimStart = false;
    bool split = false;
    bool trimEnd = false;
    bool duplicate = false;
    bool remove = false;

    static ClipMenuRules at(const TimelineClip& clip, double x);
    friend bool operator==(const ClipMenuRules&, const ClipMenuRules&) = default;
};

}  // namespace TimelineTracks

}  // namespace orvella
