#pragma once

#include <QImage>
#include <QSize>

namespace orvella {

// The project workspace's Auto Render side in chosen states. `result`
// renders two tiny clips on the real ffmpeg, as the studio would.
enum class WorkspaceScene { empty, queue, rendering, result, customEditor };

QImage workspaceShot(WorkspaceScene scene, QSize size);

}  // namespace orvella
