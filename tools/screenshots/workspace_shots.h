#pragma once

#include <QImage>
#include <QSize>

namespace orvella {

// The project workspace in chosen states: its Auto Render side, or the Custom
// Editor on a three-track timeline (`customEditorExporting` with an export
// under way). `result` renders two tiny clips on the real ffmpeg, as the
// studio would; the editor's scenes make their small media files with it.
enum class WorkspaceScene { empty, queue, rendering, result, customEditor, customEditorExporting };

QImage workspaceShot(WorkspaceScene scene, QSize size);

}  // namespace orvella
