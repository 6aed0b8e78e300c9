#include "workspace_shots.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/studio_engine.h"
#include "application/platform/scripted_file_picker.h"
#include "application/shorts/color_style.h"
#include "presentation/render_home_screen/auto_render_workspace.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "testing/in_memory_edit_preset_library.h"

namespace orvella {
namespace {

void waitFor(const std::function<bool()>& done, int limitMs) {
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// A render that has got part of the way and stays there.
class HeldRun final : public RenderRun {
    void begin() override { report(RenderProgress::running("Rendering video.", 0.4)); }
};

class HeldProcessor final : public VideoProcessor {
public:
    std::unique_ptr<RenderRun> render(const ShortsRenderJob&) override {
        return std::make_unique<HeldRun>();
    }
};

class QuietNotifications final : public DesktopNotifications {
public:
    QFuture<void> show(const QString&, const QString&) override { return readyFuture(); }
};

AutoEditPreset preset(const char* id, const char* name, ColorStyle style) {
    AutoEditPreset edit;
    edit.id = id;
    edit.name = name;
    edit.renderPreset = withColorStyle(RenderPreset::gameplayShort(), style);
    return edit;
}

bool makeClip(const QString& path, const char* source) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", QString::fromLatin1(source), "-t",
                  "1.5", "-pix_fmt", "yuv420p", path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

}  // namespace

QImage workspaceShot(WorkspaceScene scene, QSize size) {
    ProcessEnvironment environment;
    SystemClock clock;
    IdSource ids(clock);
    StudioEngine engine(environment, clock, ids);
    ScriptedFilePicker picker;
    InMemoryEditPresetLibrary presets;
    HeldProcessor held;
    CreateShortsExport heldExport(held);
    QuietNotifications quiet;
    QTemporaryDir media;
    if (scene == WorkspaceScene::queue || scene == WorkspaceScene::rendering) {
        presets = InMemoryEditPresetLibrary({preset("1", "Night drive", ColorStyle::dark),
                                             preset("2", "Warm interviews", ColorStyle::enhanced)});
    }
    const WorkspaceServices services{
        .filePicker = picker,
        .editPresets = presets,
        .shortsExport = scene == WorkspaceScene::result ? engine.shortsExport : heldExport,
        .notifications = quiet,
        .ids = engine.ids};
    RenderHomeScreen screen(
        new RenderHomeScreenState(
            {.projectName = "Product teaser — spring launch",
             .projectFilePath = std::nullopt,
             .workflow = scene == WorkspaceScene::customEditor ? ProjectPipeline::custom
                                                               : ProjectPipeline::simple},
            services),
        engine.preview);
    RenderHomeScreenState& state = screen.state();
    screen.resize(size);
    screen.show();
    waitFor([] { return false; }, 50);

    const QString folder = QDir::home().filePath(QStringLiteral("Videos/Spring launch"));
    switch (scene) {
        case WorkspaceScene::queue:
        case WorkspaceScene::rendering:
            picker.queuePaths(ScriptedFilePicker::Method::pickVideos,
                              {folder + "/Harbour walk — morning light.mp4",
                               folder + "/Drone pass over the bay.mov",
                               folder + "/Interview B-roll (take 3).mp4"});
            state.chooseSourceVideo();
            waitFor([&state] { return !state.fields().sourceQueue.empty(); }, 2000);
            state.setColorStyle(ColorStyle::cinematic);
            if (scene == WorkspaceScene::rendering) {
                state.render();
                waitFor([&state] { return state.statusMessage().contains("Rendering"); }, 2000);
            }
            break;
        case WorkspaceScene::result: {
            const QString first = media.filePath(QStringLiteral("harbour walk.mp4"));
            const QString second = media.filePath(QStringLiteral("drone pass.mp4"));
            if (!makeClip(first, "testsrc2=size=320x180:rate=30") ||
                !makeClip(second, "mandelbrot=size=320x180:rate=30")) {
                return {};
            }
            picker.queuePaths(ScriptedFilePicker::Method::pickVideos, {first, second});
            state.chooseSourceVideo();
            waitFor([&state] { return !state.fields().sourceQueue.empty(); }, 2000);
            state.render();
            waitFor([&state] { return !state.isRendering(); }, 300000);
            // The player's first still frame.
            waitFor([] { return false; }, 1500);
            break;
        }
        default:
            break;
    }
    waitFor([] { return false; }, 100);
    if (scene == WorkspaceScene::result) {
        QScrollBar* bar = screen.autoRender()->verticalScrollBar();
        bar->setValue(bar->maximum());
        waitFor([] { return false; }, 100);
    }
    return screen.grab().toImage();
}

}  // namespace orvella
