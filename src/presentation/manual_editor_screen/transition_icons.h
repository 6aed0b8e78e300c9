#pragma once

// The icon of each transition wherever the editor shows one (library tiles,
// timeline chips, the inspector's choices): scissors for a cut, blur for a
// dissolve, a half moon for fading through black, double arrows for slides,
// single arrows for wipes, magnifiers for zooms, circles for circle
// transitions and a linear blur for a whip pan.

#include <QString>

#include "domain/editing/timeline_enums.h"

namespace orvella {

QString transitionIconName(TimelineTransition transition);

}  // namespace orvella
