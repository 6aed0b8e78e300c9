/*
 * Derives the timeline panel's layout from the clip list and the zoom. Nothing here keeps state:
 * results depend on the arguments alone, so the rows have to be built again after a clip changes
 * track. A zoom step goes through zoomedBy, which passes its result to clampZoom, while
 * tickInterval and blockWidth use the zoom as given.
 */
#include "domain/editing/timeline_tracks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvella {

std::string TrackSpec::label() const {
    char letter = 'V';
    switch (type) {
        case TimelineClipType::video:
            letter = 'V';
            break;
        case TimelineClipType::audio:
            letter = 'A';
            break;
        case TimelineClipType::text:
            letter = 'T';
            break;
        case TimelineClipType::image:
            letter = 'I';
            break;
    }
    return letter + std::to_string(index + 1);
}

namespace TimelineTracks {

std::vector<TrackSpec> build(const TimelineClipList& clips) {
    // Starting from 0 gives these three kinds their first row even without clips. A single video
    // clip at index 2 yields T1, V3, V2, V1, A1, with the unused rows below it included.
    int topText = 0;
    int topVideo = 0;
    int topAudio = 0;
    for (const TimelineClip& clip : clips) {
        switch (clip.type) {
            case TimelineClipType::text:
                topText = std::max(topText, clip.trackIndex);
                break;
            case TimelineClipType::video:
                topVideo = std::max(topVideo, clip.trackIndex);
                break;
            case TimelineClipType::audio:
                topAudio = std::max(topAudio, clip.trackIndex);
                break;
            case TimelineClipType::image:
                break;
        }
    }
    std::vector<TrackSpec> tracks;
    for (int i = topText; i >= 0; --i) {
        tracks.push_back({TimelineClipType::text, i});
    }
    for (int i = topVideo; i >= 0; --i) {
        tracks.push_back({TimelineClipType::video, i});
    }
    for (int i = 0; i <= topAudio; ++i) {
        tracks.push_back({TimelineClipType::audio, i});
    }
    return tracks;
}

double tickInterval(double zoom) {
    if (zoom >= 120) {
        return 0.5;
    }
    if (zoom >= 64) {
        return 1;
    }
    if (zoom >= 36) {
        return 2;
    }
    if (zoom >= 18) {
        return 5;
    }
    if (zoom >= 9) {
        return 10;
    }
    return 20;
}

std::string secondsLabel(double seconds) {
    char text[32];
    if (std::abs(seconds - std::round(seconds)) < 1e-9) {
        std::snprintf(text, sizeof text, "%.0fs", std::round(seconds));
    } else {
        std::snprintf(text, sizeof text, "%.1fs", seconds);
    }
    return text;
}

double clampZoom(double zoom) {
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double zoomedBy(double zoom, bool zoomIn) {
    return clampZoom(zoomIn ? zoom * kZoomFactor : zoom / kZoomFactor);
}

double blockWidth(const TimelineClip& clip, double zoom) {
    // At zoom 72 the minimum of 54 pixels equals 0.75 s, so a shorter clip is drawn wider than its
    // duration.
    return std::max(kMinBlockWidth, clip.durationSeconds() * zoom);
}

ClipMenuRules ClipMenuRules::at(const TimelineClip& clip, double x) {
    if (clip.locked) {
        return {};
    }
    const double duration = clip.durationSeconds();
    // The 0.1 s margins keep a cut from leaving a sliver. In a clip of 0.15 s, x = 0.12 allows
    // trimStart and x = 0.03 allows trimEnd, but no point allows split, which needs 0.1 s on both
    // sides.
    return {.trimStart = x > 0.1 && x<duration, .split = x> 0.1 &&
                         x<duration - 0.1, .trimEnd = x> 0 && x < duration - 0.1,
            .duplicate = true,
            .remove = true};
}

}  // namespace TimelineTracks

}  // namespace orvella
