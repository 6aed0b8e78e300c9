/*
 * Builds the project workspace on the studio's engine, brings it into one scene and returns its
 * image. The rendering and exporting scenes use processors whose runs report 40 percent and then
 * stay there, while the result scene generates clips with ffmpeg and renders them with the
 * engine's own export. Source videos come from a scripted picker whose answers are queued before
 * the workflow asks. Everything advances through the event loop, pumped by waitFor either until a
 * condition holds or for a fixed pause. The image is null when a generated clip or the saved
 * project is not available.
 */
#include "workspace_shots.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/studio_editor_services.h"
#include "app/studio_engine.h"
#include "application/shorts/color_style.h"
#include "presentation/manual_editor_screen/manual_editor_screen.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/render_home_screen/auto_render_workspace.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "testing/in_memory_edit_preset_library.h"
#include "testing/scripted_file_picker.h"

namespace orvella {
namespace {

// Gives up silently at the limit. With a condition that is never true it serves as a pause that
// keeps handling events, used below where no particular state is watched.
void waitFor(const std::function<bool()>& done, int limitMs) {
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// A render that has got part of the way and stays there.
class HeldRun final : public RenderRun {
    // This is the only report: no completion or failure follows, so the render stays at 0.4, or 40
    // percent. The rendering scene waits for a status message containing "Rendering", so the word
    // should stay in this text.
    void begin() override { report(RenderProgress::running("Rendering video.", 0.4)); }
};

class HeldProcessor final : public VideoProcessor {
public:
    std::unique_ptr<RenderRun> render(const ShortsRenderJob&) override {
        // Ignores the job and opens none of its files, which lets the rendering scene work with
        // paths that were only made up.
        return std::make_unique<HeldRun>();
    }
};

class HeldTimelineProcessor final : public ManualTimelineProcessor {
public:
    std::unique_ptr<RenderRun> render(const ManualRenderJob&) override {
        return std::make_unique<HeldRun>();
    }
};

class QuietNotifications final : public DesktopNotifications {
public:
    // Hands back a finished future, so code that waits for the notification carries on without
    // anything appearing on the desktop.
    QFuture<void> show(const QString&, const QString&) override { return readyFuture(); }
};

AutoEditPreset preset(const char* id, const char* name, ColorStyle style) {
    AutoEditPreset edit;
    edit.id = id;
    edit.name = name;
    edit.renderPreset = withColorStyle(RenderPreset::gameplayShort(), style);
    return edit;
}

// Writes `seconds` of a generated source to `path`, with ffmpeg choosing the container from the
// file extension. The sources used here have no duration of their own, so `-t` is what makes
// ffmpeg stop. Returns false if ffmpeg cannot be started, takes longer than 60 seconds or exits
// with an error.
bool makeClip(const QString& path, const char* source, const char* seconds = "1.5") {
    QProcess ffmpeg;
    QStringList arguments{"-v",
                          "error",
                          "-y",
                          "-f",
                          "lavfi",
                          "-i",
                          QString::fromLatin1(source),
                          "-t",
                          QString::fromLatin1(seconds)};
    // A pixel format applies to pictures only, and the .m4a file is pure sound.
    if (!path.endsWith(QStringLiteral(".m4a"))) {
        arguments << "-pix_fmt"
                  << "yuv420p";
    }
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments << path);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// The file's base name becomes the clip's id: "Drone pass over the bay.mp4" gives "Drone pass over
// the bay". customEditor derives the same id to select the clip, so base names must differ within
// a project.
TimelineClip sceneClip(const QString& path, TimelineClipType type, double start, double seconds) {
    TimelineClip clip = TimelineClip::fromPath(QFileInfo(path).completeBaseName().toStdString(),
                                               path.toStdString(), 0, type, seconds, start);
    // As the probe would have found.
    clip.sourceDurationSeconds = seconds;
    // The generated videos contain no audio stream.
    clip.hasAudio = type == TimelineClipType::audio;
    return clip;
}

// The Custom Editor on a three-track timeline (text, video, audio) made of
// small generated files: two shots joined by a dissolve, a music bed and a
// title; the second shot selected. `exporting` holds an export part-way.
ManualEditorScreen* customEditor(StudioEditorServices& tools,
                                 const CreateManualTimelineExport& heldExport,
                                 const QTemporaryDir& media, bool exporting) {
    const QString harbour = media.filePath(QStringLiteral("Harbour walk.mp4"));
    const QString drone = media.filePath(QStringLiteral("Drone pass over the bay.mp4"));
    const QString music = media.filePath(QStringLiteral("Ambient bed.m4a"));
    if (!makeClip(harbour, "testsrc2=size=320x180:rate=30", "6") ||
        !makeClip(drone, "mandelbrot=size=320x180:rate=30", "5") ||
        !makeClip(music, "sine=frequency=220", "11")) {
        return nullptr;
    }
    ManualEditProject project;
    // The lengths repeat those passed to makeClip. The first shot fills 0 to 6 seconds, the second
    // 6 to 11, and the music runs under both for 6 + 5 = 11 seconds.
    project.clips = {sceneClip(harbour, TimelineClipType::video, 0, 6),
                     sceneClip(drone, TimelineClipType::video, 6, 5)
                         .copyWith({.transition = TimelineTransition::dissolve,
                                    .transitionDurationSeconds = 0.8}),
                     sceneClip(music, TimelineClipType::audio, 0, 11)};
    TimelineClip title;
    title.id = "title";
    title.type = TimelineClipType::text;
    title.name = "Spring launch";
    title.timelineStartSeconds = 1;
    title.trimEndSeconds = 4;
    title.text = TextSpec::newOverlay();
    title.text->content = "Spring launch";
    project.clips.push_back(title);
    // The editor is opened on what save() returns, not on `project` itself, so the project has to
    // be written to the temporary folder first.
    const auto saved = ProjectStore().save(project, media.filePath(QStringLiteral("launch")));
    if (!saved) {
        return nullptr;
    }
    // The services are passed on one by one so that the export alone can be exchanged; probing and
    // preview still use the real tools.
    ManualEditorServices services = tools.services();
    auto* editor =
        new ManualEditorScreen({.filePicker = services.filePicker,
                                .projectStore = services.projectStore,
                                .mediaProbe = services.mediaProbe,
                                .mediaTools = services.mediaTools,
                                .timelineExport = exporting ? heldExport : services.timelineExport,
                                .notifications = services.notifications,
                                .ids = services.ids,
                                .timers = services.timers,
                                .previewAudio = services.previewAudio,
                                .preview = services.preview},
                               *saved);
    ManualEditorScreenState& state = editor->state();
    state.selectClip(QFileInfo(drone).completeBaseName().toStdString());
    // 7.2 is 1.2 seconds into the second shot, which starts at 6, and so further in than the 0.8
    // seconds of its dissolve.
    state.setPlayhead(7.2);
    // Filled in before the export starts, so that the export has a target.
    state.setOutputPathField(media.filePath(QStringLiteral("Spring launch teaser.mp4")));
    if (exporting) {
        state.exportTimeline();
    }
    return editor;
}

}  // namespace

// The services are locals declared ahead of the screen, so the screen is destroyed before them on
// every return. Keep that order when adding one.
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
    // The editor's tools outlive the screen that comes to own the editor.
    QtTimerSource timers;
    StudioEditorServices editorTools(picker, environment, engine.ids, quiet, timers,
                                     engine.previews);
    HeldTimelineProcessor heldTimeline;
    const CreateManualTimelineExport heldTimelineExport(heldTimeline);
    if (scene == WorkspaceScene::queue || scene == WorkspaceScene::rendering) {
        presets = InMemoryEditPresetLibrary({preset("1", "Night drive", ColorStyle::dark),
                                             preset("2", "Warm interviews", ColorStyle::enhanced)});
    }
    // Only the result scene gets the engine's export. In the others a started render would be held
    // and never finish.
    const WorkspaceServices services{
        .filePicker = picker,
        .editPresets = presets,
        .shortsExport = scene == WorkspaceScene::result ? engine.shortsExport : heldExport,
        .notifications = quiet,
        .ids = engine.ids};
    const bool editorScene =
        scene == WorkspaceScene::customEditor || scene == WorkspaceScene::customEditorExporting;
    QWidget* editor = nullptr;
    if (editorScene) {
        ManualEditorScreen* built = customEditor(editorTools, heldTimelineExport, media,
                                                 scene == WorkspaceScene::customEditorExporting);
        // Without its media or saved project the editor scene has nothing to show.
        if (built == nullptr) {
            return {};
        }
        built->setActive(true);
        editor = built;
    } else {
        editor = new QWidget;  // never in view in the Auto Render scenes
    }
    RenderHomeScreen screen(
        new RenderHomeScreenState(
            {.projectName = "Product teaser — spring launch",
             .projectFilePath = std::nullopt,
             .workflow = editorScene ? ProjectPipeline::custom : ProjectPipeline::simple},
            services),
        editor, engine.preview);
    AutoRenderWorkflow& state = screen.state().autoRender();
    screen.resize(size);
    screen.show();
    waitFor([] { return false; }, 50);

    // The files below this folder are only named, never created.
    const QString folder = QDir::home().filePath(QStringLiteral("Videos/Spring launch"));
    switch (scene) {
        case WorkspaceScene::queue:
        case WorkspaceScene::rendering:
            picker.videos.push_back({.paths = {folder + "/Harbour walk — morning light.mp4",
                                               folder + "/Drone pass over the bay.mov",
                                               folder + "/Interview B-roll (take 3).mp4"}});
            state.chooseSourceVideo();
            // The chosen files may reach the queue only after more events have run, so the scene
            // waits for them before it goes on.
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
            picker.videos.push_back({.paths = {first, second}});
            state.chooseSourceVideo();
            waitFor([&state] { return !state.fields().sourceQueue.empty(); }, 2000);
            state.render();
            // Allows up to five minutes for the real render. waitFor checks its condition before
            // handling any event, so this depends on isRendering() being true as soon as render()
            // returns.
            waitFor([&state] { return !state.isRendering(); }, 300000);
            // The player's first still frame.
            waitFor([] { return false; }, 1500);
            break;
        }
        default:
            break;
    }
    waitFor([] { return false; }, 100);
    if (editorScene) {
        // The preview's still frame comes from ffmpeg.
        waitFor([] { return false; }, 2000);
    }
    if (scene == WorkspaceScene::result) {
        QScrollBar* bar = screen.autoRender()->verticalScrollBar();
        // The maximum is read only now, after the pauses above, because the scroll range grows
        // once the result has been laid out. The pause that follows lets the scrolled view settle
        // before the grab.
        bar->setValue(bar->maximum());
        waitFor([] { return false; }, 100);
    }
    return screen.grab().toImage();
}

}  // namespace orvella
