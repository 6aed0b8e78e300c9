// The project workspace driven through its widgets: the frame (bar,
// switcher), the Auto Render controls and what they enable, the preview
// schematic, the result section, drops and what assistive technologies see.

#include "presentation/render_home_screen/render_home_screen.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "presentation/render_home_screen/auto_render_controls.h"
#include "presentation/render_home_screen/auto_render_workspace.h"
#include "presentation/render_home_screen/composition_preview.h"
#include "presentation/render_home_screen/frame_handle.h"
#include "presentation/render_home_screen/preset_name_dialog.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/render_home_screen/source_queue_list.h"
#include "presentation/shared/rendered_clip_player.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "presentation/workspace_stage.h"
#include "support/themed_test_environment.h"

namespace orvella {
namespace {

using test::drainEvents;

// Drives the project workspace through its widgets and checks what they show against the state
// behind them. The fixture owns a stage, whose picker, processor and preset store the tests script
// and read, and a temporary directory that gives the paths; the tests write no files there. A test
// opens a screen, finds controls by object name, presses them and, where the outcome is queued,
// calls drainEvents before reading it. A render moves on when the test completes a run or sends it
// progress by index, so the press on the render button has to come first.
class RenderHomeScreenTest : public ::testing::Test {
protected:
    // The caller owns the screen. Held as a local of the test body, it is destroyed before the
    // fixture's stage and directory, which its state was built from.
    std::unique_ptr<RenderHomeScreen> openWorkspace(ProjectPipeline workflow, QSize size) {
        // A plain label takes the place of the editor. Its object name lets a test check that the
        // screen shows this very widget and not a copy or a wrapper.
        auto* editor = new QLabel(QStringLiteral("Custom Editor"));
        editor->setObjectName(QStringLiteral("customEditorStandIn"));
        auto screen = std::make_unique<RenderHomeScreen>(
            new RenderHomeScreenState({.projectName = "Weekend highlights",
                                       .projectFilePath = std::nullopt,
                                       .workflow = workflow},
                                      stage.services()),
            editor, stage.preview.services);
        // The size is set before the screen is shown, so the parts that depend on the width are
        // laid out for it from the start. The drain then runs the posted layout events; geometry
        // read before it could be stale.
        screen->resize(size);
        screen->show();
        drainEvents();
        return screen;
    }

    // Looks a descendant up by class and object name. A miss is recorded as a failure that prints
    // the name, but it does not stop the test: null comes back to the caller. The default type is
    // enough where a test asks just for visibility or the enabled state.
    template <typename T = QWidget>
    static T* find(const RenderHomeScreen& screen, const char* name) {
        T* widget = screen.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Two videos through "Add Videos".
    void queueTwo(RenderHomeScreen& screen) {
        // One answer holds both paths, so a single press queues two sources. It has to be in the
        // picker before the press that asks for it.
        stage.picker.videos.push_back(
            {.paths = {dir.filePath("first clip.mp4"), dir.filePath("second.mp4")}});
        test::press(find<QPushButton>(screen, "addVideosButton"));
        drainEvents();
    }

    // Declared before the directory, so on teardown the directory is removed first and the stage
    // goes after it.
    test::WorkspaceStage stage;
    QTemporaryDir dir;
};

// The project's pipeline picks the first mode: custom opens in manual, with the editor visible.
// From there segment 0 leads to automatic and segment 1 back to manual, and the description and
// the visible body change along with the mode.
TEST_F(RenderHomeScreenTest, TheWorkflowFollowsTheProjectAndTheSwitcher) {
    auto screen = openWorkspace(ProjectPipeline::custom, {1280, 720});
    RenderHomeScreenState& state = screen->state();
    EXPECT_EQ(state.workspaceMode(), WorkspaceMode::manual);
    auto* description = screen->findChild<QLabel*>("workflowDescription");
    EXPECT_EQ(description->text(), "Build a composed edit with a multi-track timeline.");
    QWidget* editor = screen->customEditor();
    ASSERT_EQ(editor, screen->findChild<QWidget*>("customEditorStandIn"));
    EXPECT_TRUE(editor->isVisible());

    test::press(screen->switcher()->segmentButton(0));
    EXPECT_EQ(state.workspaceMode(), WorkspaceMode::automatic);
    EXPECT_EQ(description->text(), "Format a source clip for a polished social export.");
    // isVisible is true just when the ancestors are shown as well, so these checks depend on
    // openWorkspace having shown the screen.
    EXPECT_TRUE(screen->findChild<QWidget*>("autoRenderBody")->isVisible());
    EXPECT_FALSE(editor->isVisible());
    test::press(screen->switcher()->segmentButton(1));
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(RenderHomeScreenTest, BackToStudioAsksToClose) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 720});
    // The spy has to exist before the press, as it records just what is emitted after it was
    // attached. The button raises a request on the state; the test expects that signal and not
    // that the screen closes itself.
    QSignalSpy close(&screen->state(), &RenderHomeScreenState::closeRequested);
    auto* back = screen->findChild<QToolButton*>("backToStudioButton");
    EXPECT_EQ(back->toolTip(), "Back to studio");
    test::press(back);
    EXPECT_EQ(close.count(), 1);
}

// The bar turns compact below 980; below 900 less than 860 is left beside the
// switcher (20 either side), so its description moves under it and the
// switcher area grows to hold both. The panels sit side by side from 900
// available (the window less 20 either side).
TEST_F(RenderHomeScreenTest, TheBarSwitcherAndPanelsFollowTheWidth) {
    // The widths lie on and beside the limits. At 950 the bar is compact, but 950 - 40 = 910 still
    // holds the panels side by side. At 900 there are 860 left: enough for the description beside
    // the switcher, too little for the panels. One pixel less leaves 859, the description moves
    // down and the area grows from 64 to 106.
    const struct {
        int width;
        bool wideBar;
        int switcherHeight;
        bool descriptionBeside;
        bool panelsBeside;
    } cases[] = {
        {1280, true, 64, true, true},    {980, true, 64, true, true},
        {950, false, 64, true, true},    {900, false, 64, true, false},
        {899, false, 106, false, false}, {880, false, 106, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // A new screen is opened for each width instead of resizing one, so no layout is carried
        // over from the case before.
        auto screen = openWorkspace(ProjectPipeline::simple, {c.width, 700});
        EXPECT_EQ(screen->findChild<QWidget*>("localProjectPill")->isVisible(), c.wideBar);
        EXPECT_EQ(screen->findChild<QPushButton*>("workspaceAccountsButton")->isVisible(),
                  c.wideBar);
        auto* icon = screen->findChild<QToolButton*>("workspaceAccountsIconButton");
        EXPECT_EQ(icon->isVisible(), !c.wideBar);
        EXPECT_EQ(icon->toolTip(), "Connected accounts");
        EXPECT_EQ(screen->findChild<QWidget*>("workspaceCanvasChip")->isVisible(), c.wideBar);
        EXPECT_EQ(screen->findChild<QWidget*>("workflowSwitcherArea")->height(), c.switcherHeight);
        auto* description = screen->findChild<QWidget*>("workflowDescription");
        // Both positions are mapped to the screen, since positions relative to different parents
        // can't be compared. Beside means that the description starts further right than the
        // switcher; under it, it must start no further right.
        const QPoint at = description->mapTo(screen.get(), QPoint());
        const QPoint switcher = screen->switcher()->mapTo(screen.get(), QPoint());
        EXPECT_EQ(at.x() > switcher.x(), c.descriptionBeside);
        EXPECT_EQ(screen->autoRender()->sideBySide(), c.panelsBeside);
        const QWidget* controls = screen->autoRender()->controls();
        const QWidget* preview = screen->autoRender()->preview();
        // Equal tops mean side by side. y() is relative to the parent, so the comparison holds as
        // long as both panels have the same one.
        EXPECT_EQ(preview->y() == controls->y(), c.panelsBeside);
    }
}

// The chip's text is read again after the press on Wide, which swaps 1080 × 1920 for 1920 × 1080
// and leaves the frame rate alone. Going to the custom editor hides the chip although the window
// is still wide enough for it.
TEST_F(RenderHomeScreenTest, TheCanvasChipShowsTheCanvasWhileAutoRenderIsShown) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 720});
    auto* chip = find(*screen, "workspaceCanvasChip");
    EXPECT_TRUE(chip->isVisible());
    EXPECT_EQ(chip->findChild<QLabel*>()->text(), "1080 × 1920 · 60 fps");
    test::press(find<QPushButton>(*screen, "canvasWide"));
    EXPECT_EQ(chip->findChild<QLabel*>()->text(), "1920 × 1080 · 60 fps");
    test::press(screen->switcher()->segmentButton(1));
    EXPECT_FALSE(chip->isVisible());
}

// The button is disabled until a handler is set, and setting one enables it without reopening the
// screen. The window is 1280 wide because a compact bar shows the icon button instead.
TEST_F(RenderHomeScreenTest, TheAccountsControlWaitsForAHandler) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 720});
    auto* accounts = screen->findChild<QPushButton*>("workspaceAccountsButton");
    EXPECT_FALSE(accounts->isEnabled());
    int opened = 0;
    screen->setAccountsHandler([&](QWidget*) { ++opened; });
    test::press(accounts);
    EXPECT_EQ(opened, 1);
}

// One button both starts and cancels, so it must stay enabled while the settings around it are
// locked. The test follows a batch of two: the first run finishes, the second starts by itself and
// is then canceled.
TEST_F(RenderHomeScreenTest, ARenderLocksTheSettingsAndOffersCancel) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 800});
    auto* render = find<QPushButton>(*screen, "renderButton");
    EXPECT_FALSE(render->isEnabled());  // nothing to render
    queueTwo(*screen);
    ASSERT_TRUE(render->isEnabled());
    // With edits copied, Paste Edits has something to paste, so its state further down tells about
    // the render and not about an empty clipboard.
    test::press(find<QPushButton>(*screen, "copyEditsButton"));
    test::press(render);

    EXPECT_EQ(render->text(), "Cancel Render");
    EXPECT_TRUE(render->isEnabled());
    // isEnabled is also false when an ancestor is disabled, so it makes no difference here whether
    // a control is locked by itself or with its group. find returns one match for a name, even
    // where several widgets share it.
    for (const char* name :
         {"addVideosButton", "clearQueueButton", "removeQueuedSourceButton", "canvasChoice",
          "trimStartField", "trimEndField", "uploadedAudioField", "addAudioButton",
          "clearAudioButton", "originalTrackSlider", "uploadedAudioSlider", "copyEditsButton",
          "pasteEditsButton", "savePresetButton", "colorStyleChips", "sharpnessSlider",
          "panningBlurSlider", "frameBlurSwitch", "motionInterpolationSwitch"}) {
        EXPECT_FALSE(find(*screen, name)->isEnabled()) << name;
    }
    // The paths can still be typed; they are read at the next render.
    EXPECT_TRUE(find(*screen, "selectedVideoField")->isEnabled());
    EXPECT_TRUE(find(*screen, "outputPathField")->isEnabled());
    EXPECT_FALSE(find<FrameHandle>(*screen, "foregroundFrameHandle")->isVisible());
    EXPECT_TRUE(find(*screen, "renderProgressBar")->isVisible());

    // The running row is marked, a finished one checked.
    drainEvents();
    // Rows are looked up by the full source path as a std::string, the same form in which the
    // state holds its queue.
    auto* queue = find<SourceQueueList>(*screen, "sourceQueue");
    const std::string first = dir.filePath("first clip.mp4").toStdString();
    const std::string second = dir.filePath("second.mp4").toStdString();
    EXPECT_EQ(queue->row(first)->mark(), SourceQueueList::Mark::rendering);
    // Completes run 0, the first clip. The drain lets the batch record the result and start the
    // next source, which is why the mark moves on to the second row without another press.
    stage.processor.complete(0);
    drainEvents();
    EXPECT_EQ(queue->row(first)->mark(), SourceQueueList::Mark::rendered);
    EXPECT_EQ(queue->row(second)->mark(), SourceQueueList::Mark::rendering);

    // The same button now cancels the second run. The checks follow without a drain in between, so
    // the text, the status, the controls and the row's mark have to be right as soon as the press
    // returns.
    test::press(render);
    EXPECT_EQ(render->text(), "Render Short");
    EXPECT_EQ(screen->state().autoRender().statusMessage(), "Render canceled.");
    EXPECT_TRUE(find(*screen, "pasteEditsButton")->isEnabled());
    EXPECT_TRUE(find<FrameHandle>(*screen, "foregroundFrameHandle")->isVisible());
    EXPECT_EQ(queue->row(second)->mark(), SourceQueueList::Mark::none);
}

TEST_F(RenderHomeScreenTest, TheResultComesWithARenderAndGoesWithTheNext) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 800});
    AutoRenderWorkspace* workspace = screen->autoRender();
    EXPECT_EQ(workspace->result(), nullptr);
    queueTwo(*screen);
    auto* render = find<QPushButton>(*screen, "renderButton");
    test::press(render);
    drainEvents();
    stage.processor.complete(0);
    drainEvents();
    // Shown from the first completed job, and keyed by the path.
    ASSERT_NE(workspace->result(), nullptr);
    // A QPointer turns null when its object is destroyed. It shows below that the second result
    // got a section of its own and that the first one was deleted, not refilled.
    const QPointer<RenderResultSection> firstResult = workspace->result();
    stage.processor.complete(1);
    drainEvents();
    ASSERT_NE(workspace->result(), nullptr);
    EXPECT_TRUE(firstResult.isNull());
    // The output name is the source's with _shorts before the extension: second.mp4 gives
    // second_shorts.mp4. Section and player must agree on the path.
    EXPECT_EQ(workspace->result()->path(), dir.filePath("second_shorts.mp4"));
    EXPECT_EQ(workspace->result()->player()->state().path(), dir.filePath("second_shorts.mp4"));
    // Nothing stands in for the publish panel yet.
    EXPECT_FALSE(workspace->result()->publishSlot()->isVisible());
    // Without a panel factory the slot is hidden and has no child widgets.
    EXPECT_TRUE(workspace->result()->publishSlot()->findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(screen->toasts()->isShowing());

    // Starting again takes the old result away at once, before the new run has produced anything.
    test::press(render);
    EXPECT_EQ(workspace->result(), nullptr);
}

TEST_F(RenderHomeScreenTest, APublishPanelFillsItsPlaceUnderTheResult) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 800});
    QString title;
    // The factory is set before the render, because the panel is made along with the result
    // section. It passes the given parent on to the label, which ties the label's lifetime to that
    // parent.
    screen->setPublishPanelFactory(
        [&title](const QString&, const QString& initialTitle, QWidget* parent) {
            title = initialTitle;
            return new QLabel(QStringLiteral("panel"), parent);
        });
    // The field is emptied and then typed into. Key clicks pass through the line edit's own input
    // handling and so emit textEdited, which setText does not. The queue stays empty: the typed
    // path alone is enough to render.
    find<TextField>(*screen, "selectedVideoField")->editor()->setText(QString());
    QTest::keyClicks(find<TextField>(*screen, "selectedVideoField")->editor(),
                     dir.filePath("solo.take.mov"));
    test::press(find<QPushButton>(*screen, "renderButton"));
    drainEvents();
    stage.processor.complete(0);
    drainEvents();
    ASSERT_NE(screen->autoRender()->result(), nullptr);
    EXPECT_TRUE(screen->autoRender()->result()->publishSlot()->isVisible());
    // Just the last extension is dropped, so the dot inside the name survives: solo.take.mov
    // becomes solo.take_shorts.
    EXPECT_EQ(title, "solo.take_shorts");
}

TEST_F(RenderHomeScreenTest, SwitchingWorkflowsKeepsTheQueueFieldsAndARunningRender) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 800});
    queueTwo(*screen);
    test::press(find<QPushButton>(*screen, "renderButton"));
    drainEvents();
    // With two sources queued, half of the first run is a quarter of the batch: (0 + 0.5) / 2 =
    // 0.25. The bar gives this as 250, a quarter of a thousand.
    stage.processor.runs[0]->send(RenderProgress::running("Rendering video.", 0.5));
    auto* bar = find<QProgressBar>(*screen, "renderProgressBar");
    EXPECT_EQ(bar->value(), 250);

    // Away to the editor and back. The bar pointer from before is used again afterwards, so the
    // Auto Render widgets must be hidden by the switch and not rebuilt.
    test::press(screen->switcher()->segmentButton(1));
    test::press(screen->switcher()->segmentButton(0));
    EXPECT_EQ(bar->value(), 250);
    EXPECT_TRUE(screen->state().autoRender().isRendering());
    EXPECT_EQ(find<SourceQueueList>(*screen, "sourceQueue")->findChildren<QueueRow*>().size(), 2);
    // The output path was derived from the first source in the queue and has to survive the switch
    // as well.
    EXPECT_EQ(find<TextField>(*screen, "outputPathField")->text(),
              dir.filePath("first clip_shorts.mp4"));
}

TEST_F(RenderHomeScreenTest, ThePreviewFollowsTheCanvasAndItsHandleResizesTheBand) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 900});
    auto* canvas = find<CompositionCanvas>(*screen, "compositionCanvas");
    // boxRect returns the rectangle of the moment, so the local copy is taken again after each
    // change of canvas. The short canvas is the default, hence a box higher than it is wide.
    QRectF box = canvas->boxRect();
    EXPECT_LT(box.width(), box.height());
    EXPECT_LE(box.height(), CompositionCanvas::kMaxHeight);

    test::press(find<QPushButton>(*screen, "canvasWide"));
    box = canvas->boxRect();
    EXPECT_GT(box.width(), box.height());
    EXPECT_NEAR(canvas->bandRect().height(), box.height(), 0.5);  // the band fills it
    EXPECT_EQ(find<QWidget>(*screen, "canvasSizeChip")->findChild<QLabel*>()->text(), "1920x1080");

    // Dragging the handle down by a tenth of the box grows the band by as
    // much; dragging up never leaves less than 35 %; the keyboard moves it
    // in 5 % steps.
    test::press(find<QPushButton>(*screen, "canvasShort"));
    auto* handle = find<FrameHandle>(*screen, "foregroundFrameHandle");
    box = canvas->boxRect();
    // Taken before the drag, since the drag changes the band that the expected height is worked
    // out from.
    const double band = canvas->bandRect().height();
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 10));
    // The event is built by hand to keep the fraction of a pixel that a tenth of the box may give.
    // A move has no button of its own, so the held left button is passed in the buttons argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10 + box.height() * 0.1),
                     handle->mapToGlobal(QPointF(10, 10 + box.height() * 0.1)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(handle, &move);
    // The preset keeps the height in canvas pixels, so screen pixels are turned into a share of
    // the box first. With a box of 500 and a band of 200, a move of 50 gives (0.4 + 0.1) × 1920 =
    // 960. The tolerance of 2 takes up rounding.
    EXPECT_NEAR(screen->state().autoRender().renderPreset().composition.foregroundHeight,
                (band / box.height() + 0.1) * 1920, 2);
    // The same drag goes on, far past the top. The height stops at the lower limit, 0.35 × 1920 =
    // 672.
    QMouseEvent far(QEvent::MouseMove, QPointF(10, -2000), handle->mapToGlobal(QPointF(10, -2000)),
                    Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(handle, &far);
    EXPECT_EQ(screen->state().autoRender().renderPreset().composition.foregroundHeight,
              672);  // 35 %
    handle->setFocus();
    // One step of 5 % is 96 canvas pixels, so the key takes 672 to 768. It starts from the height
    // that the drag left.
    QTest::keyClick(handle, Qt::Key_Down);
    EXPECT_EQ(screen->state().autoRender().renderPreset().composition.foregroundHeight,
              768);  // 40 %
}

TEST_F(RenderHomeScreenTest, SavingAPresetAsksForItsNameInADialog) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 800});
    // A style is chosen first so that the preset has something to bring back later.
    test::press(find<QPushButton>(*screen, "colorStyle_dark"));
    test::press(find<QPushButton>(*screen, "savePresetButton"));
    drainEvents();
    // The press returns while the dialog is open, so the dialog does not block and can be found as
    // a child of the screen and filled in from here.
    auto* dialog = screen->findChild<PresetNameDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameField()->text(), "Auto edits 1");
    dialog->nameField()->setText(QStringLiteral("Evening"));
    QTest::keyClick(dialog->nameField()->editor(), Qt::Key_Return);
    drainEvents();
    ASSERT_EQ(stage.presets.presets().size(), 1u);
    EXPECT_EQ(stage.presets.presets()[0].name, "Evening");

    // The chip applies it; its delete mark removes it.
    test::press(find<QPushButton>(*screen, "colorStyle_natural"));
    // Natural was chosen in between, so a checked Dark can come just from applying the preset.
    test::press(find<QPushButton>(*screen, "applyPresetButton"));
    EXPECT_TRUE(find<QPushButton>(*screen, "colorStyle_dark")->isChecked());
    test::press(find<QToolButton>(*screen, "deletePresetButton"));
    drainEvents();
    EXPECT_TRUE(stage.presets.presets().empty());
    EXPECT_FALSE(find(*screen, "editPresetChips")->isVisible());

    // Cancel saves nothing.
    test::press(find<QPushButton>(*screen, "savePresetButton"));
    drainEvents();
    test::press(screen->findChild<QPushButton*>("presetNameCancel"));
    drainEvents();
    // Two saves: one for adding Evening and one for deleting it. The canceled dialog adds none.
    EXPECT_EQ(stage.presets.saves(), 2);
}

TEST_F(RenderHomeScreenTest, VideosDroppedOnTheControlsJoinTheQueue) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 800});
    auto* controls = screen->autoRender()->controls();
    // One of the three may pass. The extension is matched regardless of case, the text file is no
    // video, and the last has a video's name but is not a local file. None of these files exists,
    // so the choice is made by URL and name.
    const QList<QUrl> urls = {QUrl::fromLocalFile(dir.filePath("dropped.MOV")),
                              QUrl::fromLocalFile(dir.filePath("notes.txt")),
                              QUrl(QStringLiteral("https://example.com/remote.mp4"))};
    EXPECT_EQ(AutoRenderControls::droppedVideos(urls),
              QStringList{QDir::toNativeSeparators(dir.filePath("dropped.MOV"))});

    // Drag and drop events keep a pointer to the mime data without owning it, so the data must
    // outlive them. A mixed drag is accepted as long as it holds a usable video.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(controls, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(controls, &drop);
    EXPECT_EQ(screen->state().autoRender().fields().sourceQueue,
              std::vector<std::string>{dir.filePath("dropped.MOV").toStdString()});
    EXPECT_EQ(screen->state().autoRender().statusMessage(), "Video queued.");

    // With no video among the URLs the drag is turned down on entering, before a drop could
    // happen.
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(dir.filePath("notes.txt"))});
    QDragEnterEvent refused(QPoint(20, 20), Qt::CopyAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(controls, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

QString accessibleName(QWidget* widget) {
    // Qt owns the interface it returns, so it is not deleted here. A widget without one gives an
    // empty name, which then fails the comparison.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

TEST_F(RenderHomeScreenTest, ControlsAreNamedByTheirLabels) {
    auto screen = openWorkspace(ProjectPipeline::simple, {1280, 800});
    // Sources are queued first because the remove button and the rows looked up below exist just
    // for queued videos.
    queueTwo(*screen);
    const struct {
        const char* object;
        const char* name;
    } cases[] = {
        {"addVideosButton", "Add Videos"},
        {"clearQueueButton", "Clear"},
        {"renderButton", "Render Short"},
        {"copyEditsButton", "Copy Edits"},
        {"pasteEditsButton", "Paste Edits"},
        {"savePresetButton", "Save Preset"},
        {"addAudioButton", "Add Audio"},
        {"colorStyle_cinematic", "Cinematic"},
        {"canvasWide", "Wide"},
        {"frameBlurSwitch", "Background frame blur"},
        {"motionInterpolationSwitch", "Motion interpolation"},
        {"removeQueuedSourceButton", "Remove from queue"},
        {"backToStudioButton", "Back to studio"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accessibleName(find(*screen, c.object)), c.name) << c.object;
    }
    for (const auto& [field, label] :
         {std::pair{"selectedVideoField", "Selected video"},
          std::pair{"outputPathField", "Output mp4 path or batch folder"},
          std::pair{"trimStartField", "Start (m:ss)"},
          std::pair{"uploadedAudioField", "Uploaded audio"}}) {
        // The name is asked of the inner editor, as this is the widget that takes the focus and
        // the typing, not the field around it.
        EXPECT_EQ(accessibleName(find<TextField>(*screen, field)->editor()), label) << field;
    }
    // The object name belongs to the control as a whole; the name and value sit on the slider
    // inside it.
    auto* sharpness = find(*screen, "sharpnessSlider")->findChild<QSlider*>();
    EXPECT_EQ(accessibleName(sharpness), "Sharpness");
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(sharpness);
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), 55);  // percent, as shown
    const auto rows = find(*screen, "sourceQueue")->findChildren<QueueRow*>();
    ASSERT_EQ(rows.size(), 2);
    QStringList rowNames;
    for (QueueRow* row : rows) {
        rowNames << accessibleName(row);
    }
    // Sorted, so that the check depends on the names and not on the order of the child widgets.
    // Rows are named by file name, without the directory.
    rowNames.sort();
    EXPECT_EQ(rowNames, (QStringList{"first clip.mp4", "second.mp4"}));

    // The status line carries what it says as its name (and tells assistive
    // technologies when that changes).
    test::press(find<QPushButton>(*screen, "clearQueueButton"));
    EXPECT_EQ(accessibleName(find<QLabel>(*screen, "renderStatusLine")), "Queue cleared.");
}

}  // namespace
}  // namespace orvella
