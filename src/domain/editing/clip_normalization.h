#pragma once

#include "domain/editing/timeline_clip.h"

namespace orvella {

// The clip with every value the editor lets the user set brought into its
// range: trims within the source (3600 s when its length is not known; the
// out-point at least 0.1 s after the in-point), tracks 0-5, starts 0-3600 s,
// transform, volume, grade, sharpness, motion, audio fades (within the clip's
// duration before normalising), the transition length (0.1 s to half the
// clip) and the text's size, position (within the canvas of
// `canvasWidth` x `canvasHeight`) and fade-out. Fields without a range are
// kept; a clip without text stays without.
TimelineClip normalizeClip(const TimelineClip& clip, int canvasWidth, int canvasHeight);

}  // namespace orvella
