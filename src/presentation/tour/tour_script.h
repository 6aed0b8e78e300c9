#pragma once

// The words of the 13 tour steps and their accent colours. The screen that
// shows a step decides its target and what its buttons do.

#include "presentation/tour/tour_coach_card.h"

namespace orvella {

inline constexpr int kTourStepTotal = 13;

// The card of step `step`, 1-13 as the user sees it: its words, its main
// button (an action label, else "Next") and its accent, #386345 for steps
// 1-8 and #426181 from step 9.
TourCardContent tourCardContent(int step);

}  // namespace orvella
