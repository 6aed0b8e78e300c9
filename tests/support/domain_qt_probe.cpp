// Compiled only by the DomainLayer.CannotIncludeQt test, twice with the
// domain's include paths: as it is, where it must compile, and with
// ORVELLA_PROBE_INCLUDES_QT, where the one added line must make it fail.
#include <string>

#ifdef ORVELLA_PROBE_INCLUDES_QT
#include <QString>
#endif

#include "domain/editing/timeline_clip.h"

std::string probe() {
    return orvella::TimelineClip{}.name;
}
