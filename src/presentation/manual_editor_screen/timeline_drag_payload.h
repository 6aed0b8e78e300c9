#pragma once

// What a drag inside the editor carries: a media-bin clip, or a transition
// (from the library, or the chip on a clip, which names that clip as its
// source). The payload travels as a C++ value inside TimelineDragMimeData;
// the drag also announces the editor's private format so other programs can
// tell what it is. A drop is accepted only when its data is that object,
// made by this process: bytes in the private format coming from elsewhere
// (another program, another copy of the studio) are refused and never read.

#include <optional>
#include <string>
#include <variant>

#include <QMimeData>

#include "domain/editing/timeline_clip.h"

namespace orvella {

struct MediaClipDragPayload {
    TimelineClip clip;
};

struct TransitionDragPayload {
    TimelineTransition transition = TimelineTransition::cut;
    std::optional<std::string> sourceClipId;
};

using TimelineDragPayload = std::variant<MediaClipDragPayload, TransitionDragPayload>;

class TimelineDragMimeData final : public QMimeData {
    Q_OBJECT

public:
    static constexpr const char* kMimeType = "application/x-orvella-timeline-payload";

    explicit TimelineDragMimeData(TimelineDragPayload payload);

    const TimelineDragPayload& payload() const { return payload_; }

    // The payload of a drop, when it came from this process's editor.
    static const TimelineDragPayload* from(const QMimeData* data);

private:
    TimelineDragPayload payload_;
};

// Whether a track of `type` takes the payload: media of its own kind, and
// transitions on video tracks only.
bool trackAccepts(TimelineClipType type, const TimelineDragPayload& payload);

}  // namespace orvella
