#pragma once

// How far a render has come: the length of what it writes, in the microseconds
// ffmpeg counts its "out_time_ms=" progress in, and the fraction shown for a
// progress value.

#include <cstdint>
#include <optional>

#include "domain/editing/manual_edit_project.h"
#include "domain/rendering/media_metadata.h"
#include "domain/rendering/shorts_render_job.h"

namespace orvella {

struct RenderLength {
    // The project's length rounded to whole milliseconds.
    static std::int64_t ofTimeline(const ManualEditProject& project);

    // With a trim end, the trim window; otherwise the probed duration less the
    // trim start. Each value is rounded to whole milliseconds first; nothing
    // when the duration is unknown or the result is negative.
    static std::optional<std::int64_t> ofShorts(const ShortsRenderJob& job,
                                                const MediaMetadata& source);

    // The fraction for a progress value: value / total within 0 and 0.99 (only
    // the end of the run brings 1); nothing when the total is unknown or 0.
    static std::optional<double> fraction(std::int64_t outTimeMicroseconds,
                                          std::optional<std::int64_t> totalMicroseconds);
};

}  // namespace orvella
