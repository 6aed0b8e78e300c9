// The guided tour through the studio's real screens: a new profile's hub,
// the project it creates, Auto Render and the Custom Editor, with a scripted
// file picker and the real media tools.

#include <string>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include "app/app_entry_gate.h"
#include "app/navigator.h"
#include "app/studio_editor_services.h"
#include "app/studio_routes.h"
#include "application/system/environment.h"
#include "application/timing/timer_source.h"
#include "presentation/manual_editor/editor_test_pictures.h"
#include "presentation/manual_editor_screen/manual_editor_screen.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/project_composer.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_library_page.h"
#include "presentation/render_home_screen/auto_render_controls.h"
#include "presentation/render_home_screen/auto_render_workspace.h"
#include "presentation/render_home_screen/look_controls.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/text_field.h"
#include "presentation/tour/guided_tour_overlay.h"
#include "presentation/workspace_stage.h"
#include "support/media_test_support.h"
#include "support/recording_notifications.h"
#include "support/screen_stage.h"
#include "support/wait_until.h"
#include "testing/scripted_file_picker.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::waitUntil;

std::string text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

struct GuidedTour : ::testing::Test {
    test::ScreenStage stage;
    test::WorkspaceStage workspaceStage;
    ScriptedFilePicker editorPicker;
    ProcessEnvironment environment;
    QtTimerSource timers;
    test::RecordingNotifications notifications;
    QtProcessLauncher launcher;
    StudioPreview preview{environment, launcher};
    StudioEditorServices tools{editorPicker,  environment, stage.ids,
                               notifications, timers,      preview};
    Navigator navigator{nullptr, [] { return true; }};
    StudioRoutes routes{navigator, stage.services(), workspaceStage.services(), tools.services(),
                        workspaceStage.preview.services};
    QTemporaryDir dir;

    GuidedTour() {
        navigator.resize(1440, 900);
        navigator.show();
        QApplication::setActiveWindow(&navigator);
    }

    template <typename Screen>
    Screen* top() {
        return qobject_cast<Screen*>(navigator.top());
    }

    // A first start: no session file, a new profile, the hub with the tour.
    ProjectHubScreen* enterAsNewProfile() {
        routes.start();
        drainEvents();
        auto* gate = top<AppEntryGate>();
        EXPECT_NE(gate, nullptr);
        auto* editor = gate->login()->findChild<QLineEdit*>("creatorNameEditor");
        QTest::keyClicks(editor, "Maya");
        QTest::keyClick(editor, Qt::Key_Return);
        drainEvents();
        return top<ProjectHubScreen>();
    }

    // The tour is on `step` of 13, ringing `control` once it has settled.
    static void expectStep(GuidedTourOverlay* tour, int step, QWidget* control) {
        ASSERT_NE(tour, nullptr);
        ASSERT_NE(control, nullptr) << "step " << step;
        EXPECT_TRUE(tour->isVisible()) << "step " << step;
        EXPECT_EQ(tour->step(), step);
        EXPECT_EQ(tour->target(), control) << "step " << step;
        QWidget* screen = tour->parentWidget();
        // Each step first scrolls its target into view.
        EXPECT_TRUE(waitUntil(
            [&] { return screen->findChildren<QVariantAnimation*>("tourScroll").isEmpty(); }));
        const auto ringed = [&] {
            const QRect around =
                QRect(control->mapTo(screen, QPoint()), control->size()).adjusted(-8, -8, 8, 8);
            // Measured where it is, and in view: not clipped by the screen.
            return tour->measuredHole() == around && tour->hole() == around;
        };
        EXPECT_TRUE(waitUntil(ringed))
            << "the ring is not on step " << step << "'s control: hole " << text(tour->hole())
            << ", control at " << text(QRect(control->mapTo(screen, QPoint()), control->size()));
        const QRect hole = tour->hole();

        EXPECT_FALSE(tour->card()->geometry().intersects(hole.adjusted(8, 8, -8, -8)))
            << "the card covers step " << step << "'s control";
    }

    // A click routed as a real one, through the window, at the middle of `on`.
    void clickThroughWindow(QWidget* on) {
        const QPoint at = on->mapTo(&navigator, on->rect().center());
        QTest::mouseClick(navigator.windowHandle(), Qt::LeftButton, {}, at);
        drainEvents();
    }

    static void pressMain(GuidedTourOverlay* tour) {
        ASSERT_NE(tour->card()->mainButton(), nullptr);
        test::press(tour->card()->mainButton());
        drainEvents();
    }

    // Through the hub's three steps into the new project's workspace.
    RenderHomeScreen* openTourProject(ProjectHubScreen* hub) {
        QTest::keyClicks(hub->tourTarget(0)->findChild<QLineEdit*>(), "Tour project");
        pressMain(hub->tourOverlay());
        pressMain(hub->tourOverlay());
        pressMain(hub->tourOverlay());
        EXPECT_TRUE(waitUntil([&] { return top<RenderHomeScreen>() != nullptr; }));
        return top<RenderHomeScreen>();
    }

    QString makeClip() {
        const QString path = dir.filePath("tour clip.mp4");
        EXPECT_TRUE(test::makeMedia({"-f", "lavfi", "-i", "testsrc=size=320x180:rate=10:duration=2",
                                     "-c:v", "mpeg4", path}));
        return path;
    }
};

TEST_F(GuidedTour, WalksAllThirteenStepsAndMarksTheTourCompleted) {
    const QString clip = makeClip();
    ProjectHubScreen* hub = enterAsNewProfile();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->state().tourActive());
    GuidedTourOverlay* hubTour = hub->tourOverlay();
    ProjectComposer* composer = hub->libraryPage()->composer();

    // 1: the name field; typing does not advance, the button does.
    expectStep(hubTour, 1, composer->nameField());
    test::savePicture(navigator, QStringLiteral("tour-step-01"));
    QTest::keyClicks(composer->nameField()->findChild<QLineEdit*>(), "Tour project");
    drainEvents();
    EXPECT_EQ(hubTour->step(), 1);
    pressMain(hubTour);

    // 2: the Auto Render card, chosen by a click that must get through the
    // hole; a click on the dark area does nothing.
    expectStep(hubTour, 2, composer->card(ProjectPipeline::simple));
    clickThroughWindow(composer->card(ProjectPipeline::custom));
    EXPECT_EQ(hubTour->step(), 2);
    EXPECT_EQ(hub->state().selectedPipeline(), ProjectPipeline::simple) << "the dark area took it";
    clickThroughWindow(composer->card(ProjectPipeline::simple));

    // 3: "Open workspace" creates the project and opens it with the tour.
    expectStep(hubTour, 3, composer->createButton());
    pressMain(hubTour);
    ASSERT_TRUE(waitUntil([&] { return top<RenderHomeScreen>() != nullptr; }));
    EXPECT_FALSE(hub->state().tourActive());
    auto* workspace = top<RenderHomeScreen>();
    EXPECT_EQ(workspace->state().projectName(), "Tour project");
    ASSERT_EQ(stage.library.library().projects.size(), 1u);
    GuidedTourOverlay* tour = workspace->tourOverlay();
    AutoRenderControls* controls = workspace->autoRender()->controls();

    // 4: "Add Videos", advanced by choosing a video through the hole.
    expectStep(tour, 4, controls->addVideosButton());
    test::savePicture(navigator, QStringLiteral("tour-step-04"));
    workspaceStage.picker.videos.push_back({.paths = {clip}});
    clickThroughWindow(controls->addVideosButton());

    // 5-8 by their buttons.
    expectStep(tour, 5, controls->canvasChoice());
    pressMain(tour);
    expectStep(tour, 6, controls->look()->editActions());
    pressMain(tour);
    expectStep(tour, 7, controls->look()->colorChips());
    pressMain(tour);
    expectStep(tour, 8, controls->renderButton());
    EXPECT_EQ(tour->card()->mainButton()->text(), "Continue without rendering");
    pressMain(tour);

    // 9: the switcher; choosing "Custom Editor" shows the editor.
    expectStep(tour, 9, workspace->switcher());
    test::savePicture(navigator, QStringLiteral("tour-step-09"));
    clickThroughWindow(workspace->switcher()->segmentButton(1));
    EXPECT_EQ(workspace->state().workspaceMode(), WorkspaceMode::manual);
    auto* editor = qobject_cast<ManualEditorScreen*>(workspace->customEditor());
    ASSERT_NE(editor, nullptr);

    // 10-13 in the editor, each advanced by doing what it asks.
    expectStep(tour, 10, editor->addVideoAnchor());
    editorPicker.videos.push_back({.paths = {clip}});
    clickThroughWindow(editor->addVideoAnchor());
    ASSERT_TRUE(waitUntil([&] { return tour->step() == 11; }));
    expectStep(tour, 11, editor->addTextAnchor());
    clickThroughWindow(editor->addTextAnchor());
    ASSERT_TRUE(waitUntil([&] { return tour->step() == 12; }));
    EXPECT_TRUE(workspace->state().tour().textAdded());
    expectStep(tour, 12, editor->textContentAnchor());
    test::savePicture(navigator, QStringLiteral("tour-step-12"));
    auto* content = qobject_cast<QPlainTextEdit*>(editor->textContentAnchor());
    ASSERT_NE(content, nullptr);
    content->setFocus();
    QTest::keyClicks(content, "!");
    drainEvents();
    expectStep(tour, 13, editor->exportAnchor());
    test::savePicture(navigator, QStringLiteral("tour-step-13"));
    EXPECT_FALSE(stage.library.tutorialCompleted());

    EXPECT_EQ(tour->card()->mainButton()->text(), "Finish hands-on tour");
    pressMain(tour);
    EXPECT_FALSE(tour->isVisible());
    EXPECT_FALSE(workspace->state().tour().isActive());
    EXPECT_TRUE(waitUntil([&] { return stage.library.tutorialCompleted(); }));
}

// Skip on a workspace step, or Escape on a hub step: the tour ends, is
// recorded as completed, and "Guided walkthrough" starts it again.
TEST_F(GuidedTour, SkipAndEscapeEndTheTourAndRecordIt) {
    {
        ProjectHubScreen* hub = enterAsNewProfile();
        ASSERT_NE(hub, nullptr);
        RenderHomeScreen* workspace = openTourProject(hub);
        ASSERT_NE(workspace, nullptr);
        GuidedTourOverlay* tour = workspace->tourOverlay();
        pressMain(tour);
        expectStep(tour, 5, workspace->autoRender()->controls()->canvasChoice());
        test::press(tour->card()->skipButton());
        drainEvents();
        EXPECT_FALSE(tour->isVisible());
        EXPECT_TRUE(waitUntil([&] { return stage.library.tutorialCompleted(); }));
        EXPECT_EQ(navigator.top(), workspace) << "skipping stays on the screen";
    }
    {
        test::press(top<RenderHomeScreen>()->findChild<QToolButton*>("backToStudioButton"));
        drainEvents();
        ProjectHubScreen* hub = top<ProjectHubScreen>();
        ASSERT_NE(hub, nullptr);
        EXPECT_FALSE(hub->tourOverlay()->isVisible());
        test::press(hub->findChild<QPushButton*>("railWalkthroughButton"));
        drainEvents();
        expectStep(hub->tourOverlay(), 1, hub->tourTarget(0));
        QLineEdit* name = hub->tourTarget(0)->findChild<QLineEdit*>();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Escape);
        drainEvents();
        EXPECT_FALSE(hub->state().tourActive());
        EXPECT_FALSE(hub->tourOverlay()->isVisible());
        EXPECT_EQ(navigator.top(), hub);
    }
}

// Leaving the workspace in the middle ends the tour without recording it,
// so the next start offers it again; Escape there is "Skip tour", not Back.
TEST_F(GuidedTour, LeavingTheWorkspaceEndsTheTourWithoutCompletingIt) {
    ProjectHubScreen* hub = enterAsNewProfile();
    ASSERT_NE(hub, nullptr);
    RenderHomeScreen* workspace = openTourProject(hub);
    ASSERT_NE(workspace, nullptr);
    expectStep(workspace->tourOverlay(), 4, workspace->autoRender()->controls()->addVideosButton());

    // "Back to studio" lies under the dark area.
    clickThroughWindow(workspace->findChild<QToolButton*>("backToStudioButton"));
    EXPECT_EQ(navigator.top(), workspace);

    QTest::keyClick(workspace->tourOverlay()->card()->mainButton(), Qt::Key_Left, Qt::AltModifier);
    drainEvents();
    EXPECT_EQ(navigator.top(), hub);
    EXPECT_FALSE(hub->state().tourActive());
    drainEvents();
    EXPECT_FALSE(stage.library.tutorialCompleted());
}

// The editor builds its panels anew when the window crosses its wide
// layout's width: the tour follows its control into the new panels.
TEST_F(GuidedTour, FollowsTheEditorsControlsWhenItsPanelsAreRebuilt) {
    ProjectHubScreen* hub = enterAsNewProfile();
    ASSERT_NE(hub, nullptr);
    RenderHomeScreen* workspace = openTourProject(hub);
    ASSERT_NE(workspace, nullptr);
    for (int i = 0; i < 6; ++i) {
        workspace->state().tour().advance();
    }
    drainEvents();
    auto* editor = qobject_cast<ManualEditorScreen*>(workspace->customEditor());
    ASSERT_NE(editor, nullptr);
    const QPointer<QWidget> before = editor->addVideoAnchor();
    expectStep(workspace->tourOverlay(), 10, before);

    navigator.resize(1000, 800);
    drainEvents();
    ASSERT_TRUE(waitUntil([&] { return before == nullptr; })) << "the panels were not rebuilt";
    expectStep(workspace->tourOverlay(), 10, editor->addVideoAnchor());
}

}  // namespace
}  // namespace orvella
