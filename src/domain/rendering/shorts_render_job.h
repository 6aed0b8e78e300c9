#pragma once

#include <optional>
#include <string>

#include "domain/rendering/render_preset.h"
#include "domain/rendering/video_asset.h"

namespace orvella {

// One Auto Render export: a source video, optionally trimmed, composed into a
// short by the preset, with an optional uploaded audio track mixed in.
struct ShortsRenderJob {
    VideoAsset asset;
    std::string outputPath;
    RenderPreset preset;
    double trimStartSeconds = 0;                  // seconds skipped at the source's start
    std::optional<double> trimEndSeconds;         // source second to stop at; none: the end
    std::optional<std::string> overlayAudioPath;  // blank counts as none
    double sourceAudioVolume = 1;                 // 0-2
    double overlayAudioVolume = 1;                // 0-2

    // True when an uploaded audio path is set and not blank.
    bool hasOverlayAudio() const;

    // The first problem as a sentence for the user, or nothing when the job
    // may be rendered.
    std::optional<std::string> validate() const;

    friend bool operator==(const ShortsRenderJob&, const ShortsRenderJob&) = default;
};

}  // namespace orvella
