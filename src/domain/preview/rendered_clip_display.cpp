/*
 * Turns a rendered file's length, size and position into what its player shows and where it
 * resumes, with a fallback for values that are missing or unusable.
 */
#include "domain/preview/rendered_clip_display.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace orvella {

std::string RenderedClipDisplay::timeText(double seconds) {
    // The cap keeps absurd lengths printable.
    const double shown = std::isfinite(seconds) && seconds > 0 ? std::min(seconds, 1e12) : 0;
    // Rounds down, so 59.9 shows as "0:59" and a second appears only once it is complete.
    const auto whole = static_cast<std::int64_t>(std::floor(shown));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
    return text;
}

double RenderedClipDisplay::aspectRatio(std::optional<int> width, std::optional<int> height) {
    if (!width || !height || *width < 1 || *height < 1) {
        return kFallbackAspectRatio;
    }
    return static_cast<double>(*width) / *height;
}

double RenderedClipDisplay::playStart(double position, double duration) {
    // In a 10 s file, 9.96 restarts from 0 while 9.9 resumes where it is.
    return position >= duration - kEndTolerance ? 0 : position;
}

}  // namespace orvella
