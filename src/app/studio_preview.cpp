/*
 * Builds the preview tools on one launcher and one cache, and bundles them for the screens.
 */
#include "app/studio_preview.h"

#include "application/storage/studio_cache_folder.h"

namespace orvella {

StudioPreview::StudioPreview(const Environment& environment, ProcessLauncher& launcher)
    : cache_(studioCacheFolder(environment), studioDataFolder(environment)),
      executables_(environment),
      probe_(launcher, executables_),
      streams_(launcher, executables_),
      stillFrames_(launcher, executables_, cache_.folder(QStringLiteral("frames")),
                   FfmpegStillFrameCache::kTimeLimit, cacheListener()),
      media_(launcher, executables_, probe_) {}

// The callback keeps `this`, so it must not be called after this object is gone. The constructor
// already hands it to stillFrames_, for which cache_ has to be declared first.
PrivateTempFolder::Published StudioPreview::cacheListener() {
    return [this](const QString& file) { cache_.added(file); };
}

PreviewServices StudioPreview::services() {
    return {streams_, stillFrames_, media_, timers_, decoder_};
}

}  // namespace orvella
