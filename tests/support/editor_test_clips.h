#pragma once

#include <string>

#include "domain/editing/timeline_clip.h"

namespace orvella::test {

// A clip of `type` on `track` from `start` for `length` seconds (trimmed from
// 0 at speed 1), named after its id.
inline TimelineClip clipAt(std::string id, double start, double length,
                           TimelineClipType type = TimelineClipType::video, int track = 0) {
    TimelineClip clip =
        TimelineClip::fromPath(id, "/media/" + id + ".mp4", track, type, length, start);
    clip.name = id;
    return clip;
}

}  // namespace orvella::test
