#pragma once

#include <string_view>

#include "domain/editing/timeline_enums.h"

namespace orvella {

// The name a transition goes by in the editor's messages and library. The
// slides are named after where the incoming picture comes from: slideLeft
// moves it leftwards, so it is "Slide From Right".
std::string_view transitionLabel(TimelineTransition transition);

}  // namespace orvella
