#pragma once

#include <QImage>

namespace orvella {

// The rendered clip player panel on real ffmpeg, for a short vertical render
// it makes first: loaded (first frame), playing (a moment in), and for a file
// whose probe fails.
enum class PlayerShot { loaded, playing, failedProbe };
QImage renderedClipPlayerShot(PlayerShot shot);

}  // namespace orvella
