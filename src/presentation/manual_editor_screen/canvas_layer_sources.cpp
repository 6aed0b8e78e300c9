/*
 * Keeps a live preview for each canvas layer and a cache of decoded thumbnails, and emits
 * changed() when a new picture is there to draw. The owner calls appear() first, then sync()
 * whenever layers or playhead change; pictures are read back by clip id. disappear() drops the
 * previews but leaves the thumbnails cached.
 */
#include "presentation/manual_editor_screen/canvas_layer_sources.h"

#include <set>

#include "application/async/when_finished.h"

namespace orvella {

CanvasLayerSources::CanvasLayerSources(const PreviewServices& services, QObject* parent)
    : QObject(parent), services_(services) {}

CanvasLayerSources::~CanvasLayerSources() = default;

// For a clip starting at 5 s while playing, a playhead at 4 s gives preload and one at 5 s gives
// isPlaying; when paused both are false. The clip's end is not considered here.
LivePreviewInputs CanvasLayerSources::inputsFor(const TimelineClip& clip, double playhead,
                                                std::int64_t previewRevision, bool playing) {
    const bool reached = playhead >= clip.timelineStartSeconds;
    return {.clip = clip,
            .timelineSeconds = playhead,
            .previewRevision = previewRevision,
            .isPlaying = playing && reached,
            .preload = playing && !reached};
}

void CanvasLayerSources::sync(const std::vector<TimelineClipPtr>& layers, double playhead,
                              std::int64_t previewRevision, bool playing) {
    if (!appeared_) {
        return;
    }
    // Serves twice: insert() reports repeated ids, and the last loop drops each preview whose id
    // is not in it.
    std::set<std::string> wanted;
    for (const TimelineClipPtr& layer : layers) {
        if (!wanted.insert(layer->id).second) {
            continue;  // two clips with one id share a preview
        }
        LivePreviewInputs inputs = inputsFor(*layer, playhead, previewRevision, playing);
        auto found = previews_.find(layer->id);
        if (found != previews_.end()) {
            found->second->setInputs(std::move(inputs));
            continue;
        }
        auto preview = std::make_unique<LiveFramePreviewState>(services_, std::move(inputs));
        // Connected before appear(), so a picture reported during that call is not missed.
        connect(preview.get(), &LiveFramePreviewState::pictureChanged, this,
                &CanvasLayerSources::changed);
        preview->appear();
        previews_.emplace(layer->id, std::move(preview));
    }
    for (auto it = previews_.begin(); it != previews_.end();) {
        // erase() returns the next valid iterator, and destroying the map entry destroys its
        // preview.
        it = wanted.count(it->first) != 0 ? std::next(it) : previews_.erase(it);
    }
}

void CanvasLayerSources::appear() {
    // Starts nothing by itself; previews are made by the next sync().
    appeared_ = true;
}

void CanvasLayerSources::disappear() {
    appeared_ = false;
    previews_.clear();
}

QImage CanvasLayerSources::pictureOf(const std::string& clipId) const {
    const LiveFramePreviewState* state = preview(clipId);
    if (state == nullptr) {
        return {};
    }
    return state->isStreaming() ? state->streamImage() : state->stillFrame();
}

bool CanvasLayerSources::isStreaming(const std::string& clipId) const {
    const LiveFramePreviewState* state = preview(clipId);
    return state != nullptr && state->isStreaming();
}

const LiveFramePreviewState* CanvasLayerSources::preview(const std::string& clipId) const {
    const auto found = previews_.find(clipId);
    return found == previews_.end() ? nullptr : found->second.get();
}

QImage CanvasLayerSources::thumbnailOf(const TimelineClip& clip) {
    if (!clip.thumbnailPath || clip.thumbnailPath->empty()) {
        return {};
    }
    const QString path = QString::fromStdString(*clip.thumbnailPath);
    // A null image counts as a hit too, so a file that failed to decode is not tried again.
    if (const auto found = thumbnails_.constFind(path); found != thumbnails_.cend()) {
        return *found;
    }
    if (!loadingThumbnails_.contains(path)) {
        // Marked before decoding starts, so repeated calls for the same path meanwhile do not
        // start a second decode.
        loadingThumbnails_.insert(path);
        whenFinished(services_.decoder.decodeFile(path), this, [this, path](const QImage& image) {
            loadingThumbnails_.remove(path);
            thumbnails_.insert(path, image);
            if (!image.isNull()) {
                emit changed();
            }
        });
    }
    return {};
}

}  // namespace orvella
