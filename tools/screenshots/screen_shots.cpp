/*
 * Keeps a table from picture names to functions that build a screen, bring it into a state and
 * return its image. A request looks up the name, turns reduced motion on while the function runs
 * and then puts the earlier setting back. The login and hub scenes each build a fresh Stage with a
 * library in memory, a fixed clock and timers moved by hand, while the workspace scenes go to
 * workspaceShot. Screens are mostly driven through their state objects, with the event loop run
 * between steps so that loads, layouts and repaints can take place before the grab.
 */
#include "screen_shots.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include "app/navigator.h"
#include "application/library/local_date_time.h"
#include "application/timing/timer_source.h"
#include "domain/common/clock.h"
#include "domain/common/id_source.h"
#include "presentation/onboarding/access_panel.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_library_page.h"
#include "presentation/onboarding/project_list_view.h"
#include "presentation/onboarding/splash_view.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/shared/screen_services.h"
#include "presentation/shared/text_field.h"
#include "testing/in_memory_session_library.h"
#include "testing/manual_animation_driver.h"
#include "testing/manual_clock.h"
#include "testing/manual_timer_source.h"
#include "workspace_shots.h"

namespace orvella {
namespace {

using namespace std::chrono;
using Library = SessionLibrary::Library;

// 14 March 2026, 10:00 UTC.
const system_clock::time_point kNow = system_clock::time_point(seconds(1'773'482'400));

// What a login or hub scene runs on. Members are initialised in the order they are declared and
// `ids` is built from `clock`, so `clock` has to stay above it. The scenes declare their Stage
// before the screen, which means the screen is destroyed first, while its services still exist.
struct Stage {
    InMemorySessionLibrary library;
    ManualClock clock{kNow};
    IdSource ids{clock};
    ManualTimerSource timers;

    ScreenServices services() {
        return {.library = library,
                .clock = clock,
                .ids = ids,
                .timers = timers,
                .accessibleNavigation = [] { return false; }};
    }
};

// Runs several passes because handling one event can post others, such as layout requests, that a
// single pass may leave queued. It does not wait for time to go by, so work that takes longer is
// not covered.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// The size is set before show() so that the first layout already has it. The hub scenes call this
// on a window that is visible at that size already; there the settling picks up what the scene's
// last step set off.
QImage grab(QWidget* widget, QSize size) {
    widget->resize(size);
    widget->show();
    settle();
    const QImage image = widget->grab().toImage();
    return image;
}

// Counts back from kNow in steps of 24 hours: daysAgo 9 gives 5 March 2026, 10:00 UTC, which is
// then converted to local time. Creation and last opening share that moment. Without `file` the
// project has no file path.
ProjectSummary project(const char* id, const char* name, ProjectPipeline pipeline,
                       const char* owner, int daysAgo, const char* file = nullptr) {
    const DateTime opened = localDateTime(kNow - hours(24 * daysAgo));
    ProjectSummary summary{.id = id,
                           .name = name,
                           .pipeline = pipeline,
                           .ownerId = owner,
                           .createdAt = opened,
                           .lastOpenedAt = opened,
                           .projectFilePath = std::nullopt};
    if (file != nullptr) {
        summary.projectFilePath = file;
    }
    return summary;
}

// Four projects belong to profile 1 and one to profile 2, and their ages are deliberately spread
// from 0 to 30 days. hubShot uses the third project of profile 1 by index, so that profile needs
// at least three.
Library sampleLibrary() {
    return {
        .profiles = {{.id = "1", .name = "Maya Chen"}, {.id = "2", .name = "émile"}},
        .projects =
            {
                project("10", "Weekend highlights", ProjectPipeline::simple, "1", 1),
                project("11", "Product teaser — spring launch", ProjectPipeline::custom, "1", 0,
                        "/home/maya/Videos/teaser.orvproj"),
                project("12", "Interview cut", ProjectPipeline::custom, "1", 9),
                project("13", "Travel vlog: Lisbon", ProjectPipeline::simple, "1", 30),
                project("20", "Ski trip", ProjectPipeline::simple, "2", 3),
            },
    };
}

QImage loginShot(bool withProfiles, QSize size) {
    Stage stage;
    if (withProfiles) {
        stage.library.setLibrary(sampleLibrary());
    }
    LoginScreen screen(new LoginState(stage.services(), true, {}));
    return grab(&screen, size);
}

// The library could not be read: nothing can be created, the reason, Retry.
QImage loginFailedShot(QSize size) {
    Stage stage;
    stage.library.setLibrary(sampleLibrary());
    // Set before the login state is made, so that its first load already meets the failure.
    stage.library.setFailure(
        InMemorySessionLibrary::Operation::load,
        "Could not open C:\\Users\\Maya\\AppData\\Roaming\\Orvella\\session.json: The "
        "process cannot access the file because it is being used by another process.");
    LoginScreen screen(new LoginState(stage.services(), true, {}));
    return grab(&screen, size);
}

// `filled` has no step of its own in hubShot: it is the sample library as loaded for the first
// profile.
enum class HubScene { empty, filled, composer, saving, failed, skeleton, removed, keyboard };

// Works in two phases. Library contents and the load failure are put in place before the state is
// created; the steps that act as the user would come after the screen has been shown and settled,
// when the first load has had its chance to run.
QImage hubShot(HubScene scene, QSize size) {
    Stage stage;
    Library library = sampleLibrary();
    // The sample projects have owners 1 and 2, so profile 3 has none and its hub is empty although
    // the library is not. It is added last, which is why back() finds it below.
    if (scene == HubScene::empty) {
        library.profiles.push_back({.id = "3", .name = "Jonas"});
    }
    stage.library.setLibrary(library);
    if (scene == HubScene::failed) {
        stage.library.setFailure(InMemorySessionLibrary::Operation::load,
                                 "The library folder cannot be read.");
    }
    const UserProfile profile =
        scene == HubScene::empty ? library.profiles.back() : library.profiles.front();
    auto* state = new ProjectHubState(stage.services(), profile, false, {});
    if (scene == HubScene::skeleton) {
        stage.library.setHolding(true);
    }
    ProjectHubScreen screen(state);
    screen.resize(size);
    screen.show();
    settle();
    switch (scene) {
        case HubScene::skeleton:
            // The Stage's timers do not move with real time, so the delay before the skeleton is
            // stepped over here; settling alone would not get past it.
            stage.timers.advance(ProjectHubState::kSkeletonDelay);
            break;
        case HubScene::composer:
        case HubScene::saving:
            state->setComposerOpen(true);
            state->setProjectName("Spring lookbook");
            state->selectPipeline(ProjectPipeline::custom);
            if (scene == HubScene::saving) {
                // Has to precede createProject(), or the creation could complete and the picture
                // would no longer show it under way.
                stage.library.setHolding(true);
                state->createProject();
            }
            break;
        case HubScene::removed:
            // Index 2 is the third project in the hub's list, so the list must hold at least
            // three.
            state->deleteProject(state->myProjects()[2]);
            break;
        case HubScene::keyboard: {
            // The second row has the keyboard focus, the pointer rests on
            // the third row's remove button.
            auto* list = screen.libraryPage()->projectList();
            // Qt gives keyboard focus to a widget only in the active window, and the platform may
            // not activate this one by itself, so this comes before setFocus().
            QApplication::setActiveWindow(&screen);
            list->setFocus(Qt::TabFocusReason);
            list->setCurrentRow(1);
            list->setHover(2, ProjectRowDelegate::Part::remove);
            break;
        }
        default:
            break;
    }
    return grab(&screen, size);
}

// The login screen giving way to the hub, a fifth of the way through the
// transition: the hub has started to fade in and rise, the login to dim.
QImage transitionShot() {
    Stage stage;
    stage.library.setLibrary(sampleLibrary());
    bool instant = true;
    // The lambda reads `instant` by reference each time it is asked. It is true for the push,
    // which puts the login screen in place at once, and false by the time of the replace, so that
    // only the change to the hub is animated.
    Navigator navigator(nullptr, [&instant] { return instant; });
    navigator.resize(1280, 800);
    navigator.show();
    navigator.push(new LoginScreen(new LoginState(stage.services(), false, {})));
    settle();
    instant = false;
    ManualAnimationDriver time;
    navigator.replace(new ProjectHubScreen(
        new ProjectHubState(stage.services(), sampleLibrary().profiles.front(), false, {})));
    settle();
    // The point is given in milliseconds, so a change to the length of the transition also changes
    // how far along the picture is.
    time.advanceBy(60);
    settle();
    // What reached the window's backing store, as the screen shows it.
    navigator.repaint();
    // Reads the window from the screen instead of rendering the widgets anew as grab() does. The
    // repaint() before it is needed because painting requested through update() could still be
    // waiting in the event queue.
    return QGuiApplication::primaryScreen()->grabWindow(navigator.winId()).toImage();
}

// The login screen while its panel rises in (no reduced motion here).
QImage loginEntranceShot() {
    Stage stage;
    // renderScreenShot has set this to 1, which would show the panel at its end position. It is
    // turned off for this scene only and set to 1 again before returning; the value from before
    // the request is put back by renderScreenShot.
    qputenv("ORVELLA_REDUCE_MOTION", "0");
    ManualAnimationDriver time;
    LoginScreen screen(new LoginState(stage.services(), false, {}));
    screen.resize(1280, 800);
    screen.show();
    settle();
    // Stops the entrance 200 ms in, while the panel is still moving.
    time.advanceBy(200);
    settle();
    screen.repaint();
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(screen.winId()).toImage();
    qputenv("ORVELLA_REDUCE_MOTION", "1");
    return image;
}

QImage splashShot() {
    SplashView splash;
    return grab(&splash, {1280, 720});
}

// The map is built on the first call and lives until the program ends, so separate calls return
// the same object; the find() and end() in renderScreenShot depend on that. Keys are sorted, so
// screenShotNames() lists them alphabetically and not in the order written here. An entry in this
// table is enough to make a new picture available by name.
const std::map<QString, std::function<QImage()>>& shots() {
    static const std::map<QString, std::function<QImage()>> all = {
        {"splash", splashShot},
        {"login_wide",
         [] {
             return loginShot(false, {1280, 800});
         }},
        {"login_wide_profiles",
         [] {
             return loginShot(true, {1280, 800});
         }},
        {"login_narrow",
         [] {
             return loginShot(false, {720, 900});
         }},
        {"login_narrow_profiles",
         [] {
             return loginShot(true, {720, 1100});
         }},
        {"hub_empty",
         [] {
             return hubShot(HubScene::empty, {1280, 800});
         }},
        {"hub_filled",
         [] {
             return hubShot(HubScene::filled, {1440, 900});
         }},
        {"hub_composer",
         [] {
             return hubShot(HubScene::composer, {1280, 900});
         }},
        {"hub_saving",
         [] {
             return hubShot(HubScene::saving, {1280, 900});
         }},
        {"hub_failed",
         [] {
             return hubShot(HubScene::failed, {1280, 800});
         }},
        {"hub_skeleton",
         [] {
             return hubShot(HubScene::skeleton, {1280, 800});
         }},
        {"hub_removed",
         [] {
             return hubShot(HubScene::removed, {1280, 800});
         }},
        {"hub_keyboard",
         [] {
             return hubShot(HubScene::keyboard, {1280, 800});
         }},
        {"login_failed",
         [] {
             return loginFailedShot({1280, 800});
         }},
        {"login_failed_narrow",
         [] {
             return loginFailedShot({720, 1000});
         }},
        {"hub_narrow",
         [] {
             return hubShot(HubScene::filled, {860, 900});
         }},
        {"transition", transitionShot},
        {"login_entrance", loginEntranceShot},
        {"workspace_empty",
         [] {
             return workspaceShot(WorkspaceScene::empty, {1280, 800});
         }},
        {"workspace_empty_narrow",
         [] {
             return workspaceShot(WorkspaceScene::empty, {820, 900});
         }},
        {"workspace_queue",
         [] {
             return workspaceShot(WorkspaceScene::queue, {1280, 1000});
         }},
        {"workspace_queue_narrow",
         [] {
             return workspaceShot(WorkspaceScene::queue, {820, 1000});
         }},
        {"workspace_rendering",
         [] {
             return workspaceShot(WorkspaceScene::rendering, {1280, 1000});
         }},
        {"workspace_rendering_narrow",
         [] {
             return workspaceShot(WorkspaceScene::rendering, {820, 1000});
         }},
        {"workspace_result",
         [] {
             return workspaceShot(WorkspaceScene::result, {1280, 900});
         }},
        {"workspace_result_narrow",
         [] {
             return workspaceShot(WorkspaceScene::result, {820, 900});
         }},
        {"workspace_custom",
         [] {
             return workspaceShot(WorkspaceScene::customEditor, {1440, 900});
         }},
        {"workspace_custom_narrow",
         [] {
             return workspaceShot(WorkspaceScene::customEditor, {820, 600});
         }},
        {"workspace_custom_exporting",
         [] {
             return workspaceShot(WorkspaceScene::customEditorExporting, {1440, 900});
         }},
    };
    return all;
}

}  // namespace

QStringList screenShotNames() {
    QStringList names;
    for (const auto& [name, shot] : shots()) {
        names << name;
    }
    return names;
}

// An unknown name returns before the environment is touched.
QImage renderScreenShot(const QString& name) {
    const auto found = shots().find(name);
    if (found == shots().end()) {
        return {};
    }
    // Entrances and transitions show their end state.
    const QByteArray before = qgetenv("ORVELLA_REDUCE_MOTION");
    // Set before the scene function runs, because the screens are created inside it.
    qputenv("ORVELLA_REDUCE_MOTION", "1");
    QImage image = found->second();
    qputenv("ORVELLA_REDUCE_MOTION", before);
    return image;
}

}  // namespace orvella
