/*
 * Wraps a drag payload as a C++ object and gets it back by casting the mime data to that class, so
 * null or any other mime data yields null.
 */
#include "presentation/manual_editor_screen/timeline_drag_payload.h"

#include <QByteArray>

namespace orvella {

TimelineDragMimeData::TimelineDragMimeData(TimelineDragPayload payload)
    : payload_(std::move(payload)) {
    // A marker only: the payload is never read back from these bytes.
    setData(QString::fromLatin1(kMimeType), QByteArray("orvella"));
}

const TimelineDragPayload* TimelineDragMimeData::from(const QMimeData* data) {
    const auto* own = qobject_cast<const TimelineDragMimeData*>(data);
    return own != nullptr ? &own->payload_ : nullptr;
}

bool trackAccepts(TimelineClipType type, const TimelineDragPayload& payload) {
    if (const auto* media = std::get_if<MediaClipDragPayload>(&payload)) {
        // The type alone decides; the clip's own track index plays no part.
        return media->clip.type == type;
    }
    return type == TimelineClipType::video;
}

}  // namespace orvella
