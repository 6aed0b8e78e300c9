#include "app/studio_preview.h"

namespace orvella {

StudioPreview::StudioPreview(const Environment& environment, ProcessLauncher& launcher)
    : executables_(environment),
      probe_(launcher, executables_),
      streams_(launcher, executables_),
      stillFrames_(launcher, executables_),
      media_(launcher, executables_, probe_) {}

PreviewServices StudioPreview::services() {
    return {streams_, stillFrames_, media_, timers_, decoder_};
}

}  // namespace orvella
