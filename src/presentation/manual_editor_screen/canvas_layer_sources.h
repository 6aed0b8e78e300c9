#pragma once

// The pictures behind the preview canvas's video layers: one live frame
// preview per layer (a still frame while paused, a stream while playing, a
// preloading stream for a clip about to start), and the clips' thumbnails for
// the moments nothing better is there.
//
// sync() keeps one preview per layer, by clip id: a new layer gets a new
// preview, a kept one new inputs (which it turns into a refresh only when
// they ask for one), a layer gone takes its preview, and so its ffmpeg, with
// it. Previews start working once the canvas is on screen (appear) and all
// stop when it leaves (disappear).
//
// Thumbnails are decoded once per path, away from the UI thread; a file that
// cannot be read is remembered as missing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include "domain/editing/timeline_clip_list.h"
#include "presentation/shared/live_frame_preview_state.h"

namespace orvella {

class CanvasLayerSources : public QObject {
    Q_OBJECT

public:
    explicit CanvasLayerSources(const PreviewServices& services, QObject* parent = nullptr);
    ~CanvasLayerSources() override;

    void sync(const std::vector<TimelineClipPtr>& layers, double playhead,
              std::int64_t previewRevision, bool playing);
    void appear();
    // Stops every preview; the next sync after appear() makes them again.
    void disappear();

    // The live picture of a layer: its stream image, else its still frame;
    // null while there is neither.
    QImage pictureOf(const std::string& clipId) const;
    bool isStreaming(const std::string& clipId) const;
    // The clip's thumbnail once decoded; null while loading, missing or none.
    QImage thumbnailOf(const TimelineClip& clip);

    const LiveFramePreviewState* preview(const std::string& clipId) const;
    std::size_t previewCount() const { return previews_.size(); }

    // What the preview of a layer gets at this playhead: it plays once the
    // playhead has reached the clip and preloads before that.
    static LivePreviewInputs inputsFor(const TimelineClip& clip, double playhead,
                                       std::int64_t previewRevision, bool playing);

signals:
    // A picture or a thumbnail arrived.
    void changed();

private:
    PreviewServices services_;
    bool appeared_ = false;
    std::map<std::string, std::unique_ptr<LiveFramePreviewState>> previews_;
    QHash<QString, QImage> thumbnails_;  // decoded, or null for a missing file
    QSet<QString> loadingThumbnails_;
};

}  // namespace orvella
