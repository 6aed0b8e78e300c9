/*
 * Works out how long a render's output will be and how much of it a progress value covers. Lengths
 * are rounded to whole milliseconds and then multiplied by 1000, so they share the microsecond
 * unit of the progress values given to fraction.
 */
#include "domain/rendering/render_length.h"

#include <algorithm>
#include <cmath>

namespace orvella {
namespace {

constexpr double kMaxMilliseconds = 9.0e15;  // far beyond any render, inside int64 microseconds

// Whole milliseconds, halves away from zero; nothing for values that are not numbers.
std::optional<std::int64_t> milliseconds(double seconds) {
    const double value = std::round(seconds * 1000);
    // Rejects NaN and infinities before the cast, and the cap leaves room for the later
    // multiplication: 9.0e15 times 1000 is 9.0e18, just under the int64 maximum of about 9.22e18.
    if (!std::isfinite(value) || std::abs(value) > kMaxMilliseconds) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

std::int64_t RenderLength::ofTimeline(const ManualEditProject& project) {
    // A length that cannot be converted counts as 0, for which fraction gives nothing.
    return milliseconds(project.durationSeconds()).value_or(0) * 1000;
}

std::optional<std::int64_t> RenderLength::ofShorts(const ShortsRenderJob& job,
                                                   const MediaMetadata& source) {
    std::optional<std::int64_t> total;
    if (job.trimEndSeconds) {
        // The window is subtracted in seconds and rounded once: 1.5 to 4 gives 2500 ms, returned
        // as 2500000.
        total = milliseconds(*job.trimEndSeconds - job.trimStartSeconds);
    } else if (source.durationSeconds && *source.durationSeconds > 0) {
        total = milliseconds(*source.durationSeconds);
        if (total && job.trimStartSeconds > 0) {
            const auto start = milliseconds(job.trimStartSeconds);
            total = start ? std::optional(*total - *start) : std::nullopt;
        }
    }
    if (!total || *total < 0) {
        return std::nullopt;
    }
    return *total * 1000;
}

std::optional<double> RenderLength::fraction(std::int64_t outTimeMicroseconds,
                                             std::optional<std::int64_t> totalMicroseconds) {
    if (!totalMicroseconds || *totalMicroseconds == 0) {
        return std::nullopt;
    }
    const double value =
        static_cast<double>(outTimeMicroseconds) / static_cast<double>(*totalMicroseconds);
    // With a total of 2500000, a progress of 3000000 shows 0.99 and a negative one shows 0.
    return std::clamp(value, 0.0, 0.99);
}

}  // namespace orvella
