#pragma once

namespace orvella {

// Teaches Qt's accessibility layer about the painted timeline: a list whose
// items are the clip blocks, named after their clips and pressed to select
// them (selected when they are). Idempotent; the view calls it when it is
// created.
void installTimelineAccessibility();

}  // namespace orvella
