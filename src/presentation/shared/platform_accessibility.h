#pragma once

namespace orvella {

// Whether the platform asks applications to leave out animations. On Windows
// that is the "Show animations in Windows" setting (client-area animation off).
// The environment variable ORVELLA_REDUCE_MOTION overrides the platform
// everywhere: "1" asks for reduced motion, "0" for full motion; elsewhere than
// Windows it is the only source. Read on each call: cheap, and a change is
// seen by the next animation.
bool reducedMotionRequested();

// Whether the user navigates with assistive technology, so transient messages
// stay longer: a screen reader is on (Windows), or an assistive client is
// connected to Qt's accessibility layer.
bool accessibleNavigationRequested();

}  // namespace orvella
