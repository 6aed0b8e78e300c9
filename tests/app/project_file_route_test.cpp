// Project files handed to the studio from outside (its command line, a later
// start, the file manager) open through the routes as a library entry does,
// on an in-memory library and real project files.

#include "app/project_file_route.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/app_entry_gate.h"
#include "app/navigator.h"
#include "app/studio_routes.h"
#include "application/editing/project_store.h"
#include "editor_tools_stage.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/profile_choice_sheet.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/shared/toast_host.h"
#include "presentation/workspace_stage.h"
#include "support/screen_stage.h"
#include "support/themed_test_environment.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::waitUntil;

// The tests compare ownerId and the hub's profile with these ids as plain strings.
const UserProfile kMaya{.id = "1", .name = "Maya"};
const UserProfile kLeo{.id = "2", .name = "Leo"};

// Builds the routes and the file route over in-memory stages, without the rest of the application.
// Members are declared in the order they depend on each other: the routes refer to the navigator
// and the stages, and the file route refers to the routes and the window. They are destroyed in
// reverse, so nothing outlives what it refers to.
struct ProjectFiles : ::testing::Test {
    QTemporaryDir folder;
    test::ScreenStage stage;
    test::WorkspaceStage workspaceStage;
    test::EditorToolsStage editorTools{workspaceStage.picker, workspaceStage.notifications,
                                       stage.ids, stage.timers};
    QWidget window;
    // The navigator is a child of the window but not on the heap. Declared after the window, it is
    // destroyed first and leaves the window's child list; otherwise the window would try to delete
    // it. The callback asks for reduced motion, so screens change at once and no animation has to
    // be stepped.
    Navigator navigator{&window, [] { return true; }};
    StudioRoutes routes{navigator, stage.services(), workspaceStage.services(),
                        editorTools.services(), workspaceStage.preview.services};
    ProjectFileRoute files{navigator, routes, stage.services(), window};

    ProjectFiles() {
        window.resize(1280, 800);
        navigator.resize(1280, 800);
        window.show();
        // The in-memory library must answer before the constructor returns, so no event loop is
        // needed here. EXPECT is used because ASSERT cannot return from a constructor.
        EXPECT_TRUE(stage.library.markTutorialCompleted().isFinished());
    }

    // A project file in the test folder, as the editor saves one.
    QString projectFile(const QString& name) {
        // Returns the path the store reports, which the tests later compare with the workspace's
        // request. A failed save is recorded as a test failure and gives an empty path.
        const auto saved = ProjectStore().save(ManualEditProject{}, folder.filePath(name));
        EXPECT_TRUE(saved.ok()) << saved.message();
        return saved.ok() ? saved.value() : QString();
    }

    // The library has to be filled before the routes start, since they read their profiles and
    // projects from it.
    void startAtLogin(SessionLibrary::Library library) {
        stage.library.setLibrary(std::move(library));
        routes.start();
        drainEvents();
    }

    RenderHomeScreen* workspace() { return qobject_cast<RenderHomeScreen*>(navigator.top()); }

    // Waits for the workspace to show `path`.
    RenderHomeScreen* awaitWorkspaceOn(const QString& path) {
        // The path is compared as well as the screen type, because a workspace on another project
        // may still be on top when a second file is opened. On a timeout the result is null, so
        // callers assert on it before use.
        const bool shown = waitUntil([&] {
            drainEvents();
            auto* screen = workspace();
            return screen != nullptr && screen->state().request().projectFilePath == path;
        });
        return shown ? workspace() : nullptr;
    }

    // Takes the first sheet found, even one that is closing, so it suits only the first sheet of a
    // test. Null means none appeared in time.
    ProfileChoiceSheet* awaitSheet() {
        ProfileChoiceSheet* sheet = nullptr;
        waitUntil([&] {
            sheet = window.findChild<ProfileChoiceSheet*>();
            return sheet != nullptr;
        });
        return sheet;
    }

    // Empty when there is no toast or it has no message label, so it can be polled until a message
    // appears.
    QString toastText() {
        auto* toast = files.toasts().current();
        auto* label = toast != nullptr ? toast->findChild<QLabel*>("toastMessage") : nullptr;
        return label != nullptr ? label->text() : QString();
    }

    // Lets a request run to its end: read on its thread, then the library.
    void awaitLoads(int count) {
        // The count covers every load since the library was made, so a caller waiting for one more
        // request notes the number first and passes it plus one.
        EXPECT_TRUE(waitUntil([&] { return stage.library.calls(test::Operation::load) >= count; }));
        drainEvents();
    }
};

TEST_F(ProjectFiles, AFileTheLibraryKnowsOpensItsEntryAsItsOwner) {
    const QString file = projectFile("teaser.orvproj");
    startAtLogin(
        {.profiles = {kMaya, kLeo},
         .projects = {test::stageProject("10", "Teaser", ProjectPipeline::custom, "2", 3,
                                         file.toStdString()),
                      test::stageProject("11", "Other", ProjectPipeline::simple, "1", 1)}});

    // The argument that starts with dashes is passed over and the path after it is opened.
    files.openCommandLine({"--ignored-option", file});
    auto* shown = awaitWorkspaceOn(file);
    ASSERT_NE(shown, nullptr);
    // The capital letter tells the entry's name from the file's, which is "teaser".
    EXPECT_EQ(shown->state().projectName(), "Teaser");
    ASSERT_EQ(navigator.depth(), 2);
    auto* hub = qobject_cast<ProjectHubScreen*>(navigator.screens().front());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->state().profile().id, "2") << "the entry's owner, asked nothing";
    EXPECT_EQ(window.findChild<ProfileChoiceSheet*>(), nullptr);
    EXPECT_EQ(stage.library.library().projects.size(), 2u) << "no entry added";

    // Opening it again while it is shown leaves the workspace as it is.
    const int loads = stage.library.calls(test::Operation::load);
    files.openFile(file);
    // Without waiting for this request's load, the checks below would pass before it had a chance
    // to change anything.
    awaitLoads(loads + 1);
    EXPECT_EQ(workspace(), shown);
    EXPECT_EQ(navigator.depth(), 2);
}

TEST_F(ProjectFiles, ANewFileBecomesAnEntryOfTheOnlyProfileAndOpensInTheEditor) {
    startAtLogin({.profiles = {kMaya}, .projects = {}});
    const QString file = projectFile("Beach \"day\" 2.0.orvproj");

    // Gives the folder, then "/./", then the file name. The wait below uses the plain path, so the
    // route has to normalise what it is given before it stores or shows it.
    files.openFile(QDir(folder.path()).relativeFilePath(file).prepend(folder.path() + "/./"));
    auto* shown = awaitWorkspaceOn(file);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->state().workspaceMode(), WorkspaceMode::manual);
    const auto& projects = stage.library.library().projects;
    ASSERT_EQ(projects.size(), 1u);
    // Only the last suffix is removed: the dot in "2.0" and the quotes stay in the name.
    EXPECT_EQ(projects[0].name, "Beach \"day\" 2.0");
    EXPECT_EQ(projects[0].ownerId, "1");
    EXPECT_EQ(projects[0].pipeline, ProjectPipeline::custom);
    EXPECT_EQ(projects[0].projectFilePath, QDir::toNativeSeparators(file).toStdString());
}

// With several profiles the user picks one; the signed-in profile is
// offered first. Cancel leaves everything as it was.
TEST_F(ProjectFiles, WithSeveralProfilesTheUserPicksOneOrDeclines) {
    startAtLogin({.profiles = {kMaya, kLeo}, .projects = {}});
    // The second tile is Leo's, so profile "2" is signed in and the sheet's order below differs
    // from the library's.
    test::press(qobject_cast<AppEntryGate*>(navigator.top())
                    ->login()
                    ->findChildren<QWidget*>("profileTile")
                    .at(1));
    drainEvents();
    ASSERT_EQ(qobject_cast<ProjectHubScreen*>(navigator.top())->state().profile().id, "2");

    const QString declined = projectFile("declined.orvproj");
    files.openFile(declined);
    ProfileChoiceSheet* sheet = awaitSheet();
    ASSERT_NE(sheet, nullptr);
    auto choices = sheet->findChildren<QPushButton*>("profileChoice");
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0]->text(), "Leo") << "the signed-in profile first";
    EXPECT_TRUE(choices[0]->hasFocus());
    test::press(sheet->findChild<QPushButton*>("profileChoiceCancel"));
    drainEvents();
    // Declining must end the request before it writes, so no update is even attempted.
    EXPECT_EQ(stage.library.calls(test::Operation::update), 0);
    EXPECT_TRUE(stage.library.library().projects.empty());
    EXPECT_NE(qobject_cast<ProjectHubScreen*>(navigator.top()), nullptr);

    const QString chosen = projectFile("chosen.orvproj");
    files.openFile(chosen);
    sheet = nullptr;
    // The declined sheet may still be a child of the window while it closes, and awaitSheet()
    // could return it. Only a sheet that is not closing belongs to the second request.
    waitUntil([&] {
        drainEvents();
        for (auto* candidate : window.findChildren<ProfileChoiceSheet*>()) {
            if (!candidate->isClosing()) {
                sheet = candidate;
            }
        }
        return sheet != nullptr;
    });
    ASSERT_NE(sheet, nullptr);
    // Leo is still signed in and so comes first, which puts Maya at index 1.
    test::press(sheet->findChildren<QPushButton*>("profileChoice").at(1));  // Maya
    auto* shown = awaitWorkspaceOn(chosen);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(stage.library.library().projects.size(), 1u);
    EXPECT_EQ(stage.library.library().projects[0].ownerId, "1");
    EXPECT_EQ(qobject_cast<ProjectHubScreen*>(navigator.screens().front())->state().profile().id,
              "1")
        << "Maya's hub replaced Leo's";
}

// A file that is not a readable project is reported where the user looks,
// and the library is not touched.
TEST_F(ProjectFiles, AnUnreadableFileIsToldAndChangesNothing) {
    startAtLogin({.profiles = {kMaya}, .projects = {}});
    QFile notJson(folder.filePath("notes.orvproj"));
    ASSERT_TRUE(notJson.open(QIODevice::WriteOnly));
    notJson.write("not a project");
    notJson.close();
    // This one is valid JSON, so it gets past the parser and fails only because its top level is
    // not an object.
    QFile array(folder.filePath("array.orvproj"));
    ASSERT_TRUE(array.open(QIODevice::WriteOnly));
    array.write("[1, 2]");
    array.close();
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {folder.filePath("missing.orvproj"), "does not exist"},
        {notJson.fileName(), "notes.orvproj"},
        {array.fileName(), "array.orvproj: Project file must contain a JSON object."},
        {folder.path(), "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A message left from the previous case would end the wait below at once and be compared
        // with the wrong text.
        files.toasts().clear();
        files.openFile(c.path);
        EXPECT_TRUE(waitUntil([&] { return !toastText().isEmpty(); }));
        const QString shown = toastText();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.says))) << shown.toStdString();
        EXPECT_EQ(stage.library.calls(test::Operation::update), 0);
        EXPECT_TRUE(stage.library.library().projects.empty());
        EXPECT_NE(qobject_cast<AppEntryGate*>(navigator.top()), nullptr) << "no screen changed";
    }
}

// Without any profile the request waits for the first one the user creates.
TEST_F(ProjectFiles, WithoutAProfileTheFileWaitsForTheFirstOne) {
    startAtLogin({});
    const QString file = projectFile("first.orvproj");
    files.openFile(file);
    ASSERT_TRUE(waitUntil([&] { return files.opener().waitingForProfile(); }));
    EXPECT_TRUE(toastText().contains("first.orvproj")) << toastText().toStdString();

    auto* editor = qobject_cast<AppEntryGate*>(navigator.top())
                       ->login()
                       ->findChild<QLineEdit*>("creatorNameEditor");
    ASSERT_NE(editor, nullptr);
    // Creating the profile is all that happens here; the file is not opened a second time, so the
    // workspace can come only from the waiting request.
    QTest::keyClicks(editor, "Maya");
    QTest::keyClick(editor, Qt::Key_Return);
    auto* shown = awaitWorkspaceOn(file);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(stage.library.library().projects.size(), 1u);
    // The new profile's id is made during the test, so the owner is compared with it and not with
    // a fixed value.
    EXPECT_EQ(stage.library.library().projects[0].ownerId, stage.library.library().profiles[0].id);
}

// A workspace on another project closes as its back button closes it, and
// the new project opens over the owner's hub.
TEST_F(ProjectFiles, AnotherProjectReplacesTheOpenWorkspace) {
    const QString first = projectFile("first.orvproj");
    const QString second = projectFile("second.orvproj");
    startAtLogin({.profiles = {kMaya}, .projects = {}});
    files.openFile(first);
    auto* firstShown = awaitWorkspaceOn(first);
    ASSERT_NE(firstShown, nullptr);
    // The old workspace is destroyed during the switch, so it is watched through a QPointer;
    // firstShown must not be used after the second file opens.
    const QPointer<RenderHomeScreen> gone(firstShown);

    files.openFile(second);
    ASSERT_NE(awaitWorkspaceOn(second), nullptr);
    // Still the hub and one workspace; stacking the second over the first would give 3.
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_TRUE(test::waitUntilDeleted(gone));
    EXPECT_EQ(stage.library.library().projects.size(), 2u);
}

// Of two requests in flight the later one wins; the earlier one's answers
// are dropped.
TEST_F(ProjectFiles, ALaterRequestReplacesOneStillUnderWay) {
    const QString first = projectFile("first.orvproj");
    const QString second = projectFile("second.orvproj");
    startAtLogin({.profiles = {kMaya}, .projects = {}});
    // Held calls stay pending until released, which keeps both requests in flight at the same
    // time.
    stage.library.setHolding(true);
    files.openFile(first);
    // The second file is opened only after the first request has reached the library, so there
    // really is an earlier answer to drop.
    ASSERT_TRUE(waitUntil([&] { return stage.library.pendingCount() == 1; }));
    files.openFile(second);
    ASSERT_TRUE(waitUntil([&] { return stage.library.pendingCount() == 2; }));
    // Holding ends before the release, so calls the surviving request makes after its first answer
    // are not held in turn.
    stage.library.setHolding(false);
    stage.library.releaseAll();
    ASSERT_NE(awaitWorkspaceOn(second), nullptr);
    // Both pending answers were released, yet only "second" became an entry: the first request
    // stopped before adding its own.
    ASSERT_EQ(stage.library.library().projects.size(), 1u);
    EXPECT_EQ(stage.library.library().projects[0].name, "second");
}

}  // namespace
}  // namespace orvella
