// "Preview & publish" after an export: the snack bar's action opens one
// sheet over the editor holding the rendered clip player and the publish
// panel for the exported file, titled after it; a second action never stacks
// a second sheet; closing the sheet while the clip plays leaves no child
// process behind.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "application/system/environment.h"
#include "infrastructure/ffmpeg/ffmpeg_executables.h"
#include "infrastructure/ffmpeg/ffmpeg_frame_stream_launcher.h"
#include "infrastructure/ffmpeg/ffmpeg_media_probe.h"
#include "infrastructure/ffmpeg/ffmpeg_rendered_clip_media.h"
#include "presentation/manual_editor/editor_stage.h"
#include "presentation/manual_editor_screen/manual_editor_screen.h"
#include "presentation/publishing/publish_panel_fixture.h"
#include "presentation/publishing/publish_sheet.h"
#include "presentation/shared/rendered_clip_player.h"
#include "presentation/shared/sheet_drag_handle.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "support/media_test_support.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::waitUntil;
using test::waitUntilDeleted;

// Runs the real ffmpeg and ffprobe, and a stand-in that only waits in place
// of ffplay (no sound device needed); keeps every child it started.
class WatchedLauncher final : public ProcessLauncher {
public:
    // The QPointer turns null when the QProcess is deleted, so a record may outlive its process
    // and then counts as not running.
    struct Child {
        QString program;
        QPointer<QProcess> process;
        bool running() const { return process && process->state() != QProcess::NotRunning; }
    };

    // Stopping leaves the record in `children`. The running count falls when the process has
    // really ended, not when the stop was asked for.
    void stop(QProcess* process, std::function<void()> afterEnd = {}) override {
        real_.stop(process, std::move(afterEnd));
    }
    // With the default argument every record matches, because contains() is true for an empty
    // string, so running() counts all programs and running("ffplay") counts the audio players
    // alone.
    int running(const QString& program = {}) const {
        int n = 0;
        for (const Child& child : children) {
            n += child.running() && child.program.contains(program) ? 1 : 0;
        }
        return n;
    }

    std::vector<Child> children;

protected:
    QProcess* launch(const QString& program, const QStringList& arguments, QObject* parent,
                     const ChildSetup& setup) override {
        QProcess* process =
            QFileInfo(program).baseName() == QLatin1String("ffplay")
                ? real_.start(QStringLiteral("sleep"), {QStringLiteral("60")}, parent, setup)
                : real_.start(program, arguments, parent, setup);
        children.push_back({QFileInfo(program).baseName(), process});
        return process;
    }

private:
    QtProcessLauncher real_;
};

// The publishing side (services, platform(), publishers, notifications) comes from the base
// fixture, while the editor runs on `stage`. The two have separate notification recorders: an
// export reports to the one in `stage`, an upload to the inherited one.
class EditorPublishSheetTest : public test::PublishPanelFixture {
protected:
    // Brings a screen to the point where exportAndPreview() can work: a project with one clip to
    // export, a toast host to show the snack bar, and a maker for the panel inside the sheet. It
    // returns void because gtest's fatal assertions need that.
    void open(ManualEditorScreen& screen, QSize size = {1440, 900}) {
        test::openWith(stage, screen.state(), {test::clipAt("a", 0, 5)});
        screen.setToastHost(new ToastHost(&screen));
        // The maker captures the fixture, so the panel is built on the fixture's publishing
        // services rather than on anything from the editor's stage.
        screen.setPublishPanelMaker(
            [this](const QString& path, const QString& title, QWidget* parent) {
                return new PublishPanel(services, platform(), path, title, parent);
            });
        screen.resize(size);
        screen.show();
        // Qt reports a focus widget only within the active window, and the tests check focus and
        // send keys that follow it.
        QApplication::setActiveWindow(&screen);
        // The canvas may not exist right after show(), so the event loop runs until it does.
        ASSERT_TRUE(waitUntil([&] { return screen.canvas() != nullptr; }));
    }

    // Exports the timeline to `output` and presses the snack bar's action.
    static void exportAndPreview(ManualEditorScreen& screen, test::EditorStage& stage,
                                 const QString& output) {
        // The path set here is the one the sheet opens on, and the panel title is derived from it.
        screen.state().setOutputPathField(output);
        screen.state().exportTimeline();
        ASSERT_NE(stage.processor.last(), nullptr);
        // The run is completed by hand, so nothing is rendered and no file appears at `output`. A
        // test that needs a real file there has to put it there itself.
        stage.processor.last()->send(
            RenderProgress::completed("Timeline export complete.", output.toStdString()));
        // Ending the run after its completed event lets it go, so that the next export in the same
        // test starts with a run of its own.
        stage.processor.last()->end();
        auto* toasts = screen.findChild<ToastHost*>();
        ASSERT_TRUE(toasts->isShowing());
        auto* action = toasts->current()->findChild<QPushButton*>("toastAction");
        ASSERT_NE(action, nullptr);
        // Checks the name that a screen reader is given, which need not be the same as the
        // button's visible text.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(action)->text(QAccessible::Name),
                  "Preview & publish");
        action->click();
        // Lets the events posted by the click run before the caller looks for the sheet.
        drainEvents();
    }

    // A sheet that is closing can still be a child of the screen until it is deleted, so it is
    // left out. Otherwise a replaced sheet and its successor would count as two.
    static QList<PublishSheet*> openSheets(QWidget& screen) {
        QList<PublishSheet*> open;
        for (PublishSheet* sheet : screen.findChildren<PublishSheet*>()) {
            if (!sheet->isClosing()) {
                open.push_back(sheet);
            }
        }
        return open;
    }

    // Does nothing unless the variable names a folder, so ordinary runs write no pictures.
    static void picture(QWidget& screen, const char* name) {
        const QString folder = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            test::render(&screen).save(QDir(folder).filePath(QString(name) + ".png"));
        }
    }

    // Screens are built on references into the stage. As a fixture member it outlives the screens
    // that the tests create as locals.
    test::EditorStage stage;
};

TEST_F(EditorPublishSheetTest, TheActionOpensThePlayerAndThePanelTitledAfterTheFile) {
    struct Case {
        QString file;
        QString title;
    };
    // The title is the file name without its last suffix: "take.v2.mp4" gives "take.v2", not
    // "take". Accents, an emoji and a leading dash must come through unchanged.
    const Case cases[] = {
        {"final cut.mp4", "final cut"},
        {QString::fromUtf8("Café – déjà vu 🎬.mov"), QString::fromUtf8("Café – déjà vu 🎬")},
        {"take.v2.mp4", "take.v2"},
        {"-dash.mp4", "-dash"},
    };
    // Each case gets a new screen, so a sheet left from the case before cannot be the one that is
    // found.
    for (const Case& c : cases) {
        ManualEditorScreen screen(stage.services());
        open(screen);
        const QString output = stage.path(c.file);
        exportAndPreview(screen, stage, output);

        const QList<PublishSheet*> sheets = openSheets(screen);
        ASSERT_EQ(sheets.size(), 1) << c.file.toStdString();
        PublishSheet* sheet = sheets[0];
        EXPECT_EQ(screen.publishSheet(), sheet);
        EXPECT_EQ(sheet->titleLabel()->text(), "Preview & publish");
        // The sheet takes 85 percent of the window's height: 900 * 0.85 = 765 pixels.
        EXPECT_EQ(sheet->panel()->height(), qRound(900 * 0.85));
        ASSERT_NE(sheet->player(), nullptr);
        EXPECT_TRUE(sheet->isAncestorOf(sheet->player()));
        // The fake media records the paths it was asked to probe, which shows the load without a
        // real clip.
        EXPECT_TRUE(stage.rendered.probed.contains(output)) << "the player loaded the export";
        ASSERT_NE(sheet->publishPanel(), nullptr);
        EXPECT_EQ(sheet->publishPanel()->state().title(), c.title) << c.file.toStdString();
        // The state's title is checked above. This makes sure that the visible field was filled
        // from it too.
        auto* title = sheet->findChild<TextField*>("publishTitleField");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), c.title);
        EXPECT_GT(sheet->player()->geometry().bottom(), 0);
        // Both positions are mapped into the sheet's content, because coordinates relative to
        // different parents could not be compared.
        EXPECT_LT(sheet->player()->mapTo(sheet->content(), QPoint()).y(),
                  sheet->publishPanel()->mapTo(sheet->content(), QPoint()).y())
            << "the panel is under the player";
        // Focus has to move into the sheet, or keys would still go to the editor below it.
        EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
    }
}

TEST_F(EditorPublishSheetTest, TheSheetFitsWideAndNarrowWindows) {
    struct Case {
        QSize window;
        int sheetWidth;
        const char* picture;
    };
    // The wide window is expected to hit the sheet's width cap, while the 560 pixel one is filled
    // from side to side. The heights follow the same 85 percent rule: 765 and 646 pixels.
    const Case cases[] = {{{1440, 900}, BottomSheet::kMaxWidth, "publish_sheet_wide"},
                          {{560, 760}, 560, "publish_sheet_narrow"}};
    for (const Case& c : cases) {
        ManualEditorScreen screen(stage.services());
        open(screen, c.window);
        exportAndPreview(screen, stage, stage.path("Beach day.mp4"));
        PublishSheet* sheet = screen.publishSheet();
        ASSERT_NE(sheet, nullptr);
        // Once it has slid into place.
        EXPECT_TRUE(waitUntil(
            [&] { return sheet->panel()->geometry().bottom() == screen.rect().bottom(); }));
        EXPECT_EQ(sheet->panel()->width(), c.sheetWidth);
        EXPECT_EQ(sheet->panel()->height(), qRound(c.window.height() * 0.85));
        QScrollArea* scroll = sheet->scrollArea();
        // A scroll bar whose maximum is 0 has nothing to scroll. Sideways that means the content
        // fits, while downwards some of it must remain to be reached.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "nothing cut at the sides";
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the panel is reached by scrolling";
        EXPECT_LE(sheet->publishPanel()->width(), scroll->viewport()->width());
        picture(screen, c.picture);
        // The first picture shows the top of the sheet. Scrolling to the end gives a second one of
        // the lower part.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        picture(screen, (std::string(c.picture) + "_scrolled").c_str());
    }
}

TEST_F(EditorPublishSheetTest, ASecondActionDoesNotStackASecondSheet) {
    ManualEditorScreen screen(stage.services());
    open(screen);
    const QString first = stage.path("first.mp4");
    exportAndPreview(screen, stage, first);
    // A QPointer, so that the test can later tell whether this very sheet was deleted.
    QPointer<PublishSheet> sheet = screen.publishSheet();
    ASSERT_FALSE(sheet.isNull());
    // The text differs from the title derived from the file, so a panel that was rebuilt or filled
    // again would show itself by losing it.
    sheet->publishPanel()->state().setTitle(QStringLiteral("Typed by hand"));

    // The same file again: the open sheet stays, with what was typed.
    exportAndPreview(screen, stage, first);
    ASSERT_EQ(openSheets(screen).size(), 1);
    EXPECT_EQ(openSheets(screen)[0], sheet.data());
    EXPECT_EQ(sheet->publishPanel()->state().title(), "Typed by hand");

    // Another file's export takes the place of the open sheet.
    const QString second = stage.path("second.mp4");
    // A different path makes the open sheet out of date. The old one has to be deleted, and the
    // new panel starts from its own file name without taking over the typed title.
    exportAndPreview(screen, stage, second);
    ASSERT_TRUE(waitUntilDeleted(sheet));
    ASSERT_EQ(openSheets(screen).size(), 1);
    EXPECT_EQ(openSheets(screen)[0]->path(), second);
    EXPECT_EQ(openSheets(screen)[0]->publishPanel()->state().title(), "second");
}

TEST_F(EditorPublishSheetTest, ClosingTheSheetWhilePublishingLetsTheUploadFinishUnseen) {
    using namespace std::chrono_literals;
    // The upload reports twice, first half done and then completed, so there is a moment between
    // the two in which the sheet can be closed.
    script(test::kYoutube,
           {test::event(test::kYoutube, PublishJobStatus::uploading, "Uploading to YouTube.", 0.5),
            test::finalEvent(test::kYoutube, PublishJobStatus::completed, "Published to YouTube.",
                             "https://youtu.be/abc")});
    // The pause between the scripted events leaves time to close the sheet before the last one
    // arrives.
    publishers[test::kYoutube]->spacing = 100ms;
    // The sheet goes at once, not after sliding away while the upload reports.
    qputenv("ORVELLA_REDUCE_MOTION", "1");
    // The guard unsets the variable even when a failed ASSERT leaves the test early. Otherwise
    // later tests in this process would run without motion.
    const auto motionBack = qScopeGuard([] { qunsetenv("ORVELLA_REDUCE_MOTION"); });
    ManualEditorScreen screen(stage.services());
    open(screen);
    const QString output = stage.path("Beach day.mp4");
    // The scripted export writes no file, so a real video is copied to the output path before the
    // panel opens on it.
    QFile::copy(videoPath, output);
    exportAndPreview(screen, stage, output);
    QPointer<PublishSheet> sheet = screen.publishSheet();
    ASSERT_FALSE(sheet.isNull());
    auto* publish = sheet->findChild<QAbstractButton*>("publishButton");
    ASSERT_NE(publish, nullptr);
    ASSERT_TRUE(waitUntil([&] { return publish->isEnabled(); }));
    publish->click();
    // The run exists once the publisher has received the job, so this wait has to come before
    // runs.at(0).
    ASSERT_TRUE(waitUntil([&] { return jobsOf(test::kYoutube) == 1; }));
    QPointer<PublishRun> upload = publishers[test::kYoutube]->runs.at(0);
    std::vector<PublishJobStatus> seen;
    // Listens to the run itself and not to the panel, so events still arrive here after the sheet
    // and its panel are gone.
    QObject::connect(upload, &PublishRun::progressed,
                     [&](const PublishProgress& event) { seen.push_back(event.status); });

    sheet->closeButton()->click();
    ASSERT_TRUE(waitUntilDeleted(sheet));
    EXPECT_TRUE(waitUntil([&] {
        return !seen.empty() && seen.back() == PublishJobStatus::completed;
    })) << "the upload goes on to its end";
    drainEvents();
    // This is the publishing fixture's recorder. The notice about the finished export went to the
    // stage's recorder and does not count here.
    EXPECT_TRUE(notifications.shown.empty()) << "and nobody announces it";
    EXPECT_EQ(screen.findChild<QPushButton*>("toastAction"), nullptr);
}

// Here the editor is a child of a larger window, so the setup is written out instead of using
// open(), which shows the screen as a window of its own.
TEST_F(EditorPublishSheetTest, TheSheetGoesWithTheEditorItCameFrom) {
    QWidget window;
    auto* screen = new ManualEditorScreen(stage.services(), {}, {}, &window);
    test::openWith(stage, screen->state(), {test::clipAt("a", 0, 5)});
    screen->setToastHost(new ToastHost(screen));
    screen->setPublishPanelMaker(
        [this](const QString& path, const QString& title, QWidget* parent) {
            return new PublishPanel(services, platform(), path, title, parent);
        });
    window.resize(1200, 800);
    screen->resize(1200, 800);
    window.show();
    exportAndPreview(*screen, stage, stage.path("gone.mp4"));
    QPointer<PublishSheet> sheet = window.findChild<PublishSheet*>();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet->parentWidget(), &window) << "laid over the window, not the editor";

    // The sheet's parent is the window, so deleting the editor does not remove it through Qt's
    // ownership. The check follows without running the event loop, so the sheet must be deleted at
    // once and not by deleteLater().
    delete screen;
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(EditorPublishSheetTest, EditorKeysDoNothingWhileTheSheetIsOpen) {
    ManualEditorScreen screen(stage.services());
    open(screen);
    screen.setActive(true);
    // The playhead is moved away from the start, so that a Home key reaching the editor would show
    // as a change.
    screen.state().setPlayhead(2);
    exportAndPreview(screen, stage, stage.path("keys.mp4"));
    ASSERT_NE(screen.publishSheet(), nullptr);

    screen.publishSheet()->handle()->setFocus();
    // The key goes to the window and not to the handle directly, so focus decides who receives it,
    // as it does for a user.
    QTest::keyClick(screen.windowHandle(), Qt::Key_Home);
    EXPECT_EQ(screen.state().playheadSeconds(), 2) << "Home resized the sheet, not the playhead";
    // The handle's new value proves that the key arrived. An unmoved playhead alone would also fit
    // a key that was lost.
    EXPECT_EQ(screen.publishSheet()->handle()->value(), 50);
}

TEST_F(EditorPublishSheetTest, ClosingTheSheetWhilePlayingLeavesNoChildProcess) {
    const QString clip = stage.path("with sound.mp4");
    // The clip needs both a picture and a tone, so that playing it starts an ffmpeg for frames and
    // an ffplay for sound.
    ASSERT_TRUE(test::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30:duration=4",
                                 "-f", "lavfi", "-i", "sine=frequency=440:duration=4", "-shortest",
                                 "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", clip}));
    // These objects are built on one another, from the launcher up to the media, and are declared
    // in that order so that they are destroyed in reverse.
    ProcessEnvironment environment;
    WatchedLauncher launcher;
    FfmpegExecutables executables(environment);
    FfmpegMediaProbe probe(launcher, executables);
    FfmpegFrameStreamLauncher streams(launcher, executables);
    FfmpegRenderedClipMedia media(launcher, executables, probe);
    QtTimerSource timers;
    PooledFrameDecoder decoder;
    ManualEditorServices fakes = stage.services();
    // Only the sheet's playback is made real. The editor's own preview audio keeps the stage's
    // players, which `launcher` does not see, so they cannot disturb its counts.
    ManualEditorServices real{.filePicker = fakes.filePicker,
                              .projectStore = fakes.projectStore,
                              .mediaProbe = fakes.mediaProbe,
                              .mediaTools = fakes.mediaTools,
                              .timelineExport = fakes.timelineExport,
                              .notifications = fakes.notifications,
                              .ids = fakes.ids,
                              .timers = fakes.timers,
                              .previewAudio = fakes.previewAudio,
                              .preview = {streams, stage.stills, media, timers, decoder}};
    {
        ManualEditorScreen screen(real);
        open(screen);
        exportAndPreview(screen, stage, clip);
        QPointer<PublishSheet> sheet = screen.publishSheet();
        ASSERT_FALSE(sheet.isNull());
        RenderedClipPlayerState& player = sheet->player()->state();
        // The length comes from a real ffprobe, hence the long wait. A limit of 3 seconds for a
        // clip of 4 leaves room for rounding.
        ASSERT_TRUE(waitUntil([&] { return player.duration() > 3; }, 30000));

        auto* play = sheet->player()->findChild<QToolButton*>("renderedClipPlay");
        ASSERT_NE(play, nullptr);
        play->click();
        // Both kinds of child must be running before the sheet is closed, or an empty count
        // afterwards would prove nothing.
        ASSERT_TRUE(waitUntil(
            [&] { return launcher.running("ffplay") == 1 && launcher.running("ffmpeg") >= 1; },
            30000));

        QTest::keyClick(screen.windowHandle(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntilDeleted(sheet));
        EXPECT_TRUE(waitUntil([&] { return launcher.running() == 0; }, 10000))
            << launcher.running("ffplay") << " ffplay and " << launcher.running("ffmpeg")
            << " ffmpeg still running";
    }
    // Runs the deletions that were deferred while the screen went, as long as the launcher and the
    // media objects still exist.
    drainEvents();
}

}  // namespace
}  // namespace orvella
