// Compiled only by the DomainLayer.CannotIncludeQt test, which expects this
// file to fail: the domain layer has no Qt include paths.
#include <QString>

#include "domain/editing/timeline_clip.h"

QString probe() {
    return QString::fromStdString(orvella::TimelineClip{}.name);
}
