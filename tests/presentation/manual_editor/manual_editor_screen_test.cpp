// The Custom Editor's screen wired to its state: drops on the timeline, trim
// handles, the clip menu, the workspace's resize handles and the keys.

#include "presentation/manual_editor_screen/manual_editor_screen.h"

#include <cstdlib>
#include <utility>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "presentation/manual_editor/editor_stage.h"
#include "presentation/manual_editor_screen/editor_inspector_panel.h"
#include "presentation/manual_editor_screen/editor_timeline_panel.h"
#include "presentation/manual_editor_screen/editor_toolbar.h"
#include "presentation/manual_editor_screen/inspector_form.h"
#include "presentation/manual_editor_screen/library_tile_list.h"
#include "presentation/manual_editor_screen/library_tile_model.h"
#include "presentation/manual_editor_screen/media_bin_panel.h"
#include "presentation/manual_editor_screen/playback_controls.h"
#include "presentation/manual_editor_screen/resize_handle.h"
#include "presentation/manual_editor_screen/timeline_drag_payload.h"
#include "presentation/manual_editor_screen/timeline_view.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "presentation/shared/value_slider.h"
#include "support/themed_test_environment.h"

namespace orvella {
namespace {

using test::clipAt;

// A long source, so trims are limited by the clip's own rules only.
TimelineClip longClip(std::string id, double start, double length,
                      TimelineClipType type = TimelineClipType::video) {
    TimelineClip clip = clipAt(std::move(id), start, length, type);
    clip.sourceDurationSeconds = 600;
    return clip;
}

// The event is delivered synchronously, so the widget has handled it on return. The global
// position is passed separately because a drag must keep it independent of where the widget has
// moved.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF pos, QPointF global,
               Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, pos, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// For single events on a widget that stays put: the global position is derived from where the
// widget is now.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButton button,
               Qt::MouseButtons held) {
    sendMouse(widget, type, pos, widget->mapToGlobal(pos), button, held);
}

// A pointer drag from `from` by `dx`, `dy` in three movements. The pointer's
// screen position is fixed at the press: the widget may move under it.
void drag(QWidget* widget, QPointF from, double dx, double dy) {
    const QPointF origin = widget->mapToGlobal(from);
    sendMouse(widget, QEvent::MouseButtonPress, from, origin, Qt::LeftButton, Qt::LeftButton);
    // Moves to a third, two thirds and the whole of the distance; a drag of 72 px goes to 24, 48
    // and 72. The local position is worked out anew at each step, since a resize handle moves
    // along with the size it changes.
    for (int step = 1; step <= 3; ++step) {
        const QPointF by(dx * step / 3, dy * step / 3);
        sendMouse(widget, QEvent::MouseMove, widget->mapFromGlobal(origin + by), origin + by,
                  Qt::NoButton, Qt::LeftButton);
    }
    const QPointF end = origin + QPointF(dx, dy);
    sendMouse(widget, QEvent::MouseButtonRelease, widget->mapFromGlobal(end), end, Qt::LeftButton,
              Qt::NoButton);
}

// Runs the whole screen on the test stage. The screen is built from the stage's services, so the
// stage is declared first and destroyed last.
class ManualEditorScreenTest : public ::testing::Test {
protected:
    // Opens the clips, shows the screen and waits until the timeline has a real height, because
    // the row and clip rectangles the tests aim at mean nothing before the layout has run. The
    // default size is wide enough for the side-by-side arrangement. It returns void because
    // googletest's fatal assertions require that.
    void open(TimelineClipList clips, QSize size = {1432, 960}) {
        test::openWith(stage, screen.state(), std::move(clips));
        screen.resize(size);
        screen.show();
        ASSERT_TRUE(test::waitUntil([&] {
            return screen.timeline() != nullptr && screen.timeline()->view()->height() > 100;
        }));
    }
    TimelineView* view() const { return screen.timeline()->view(); }
    // Gives `widget` the keyboard focus, as Tab or a click would.
    void focusOn(QWidget* widget) {
        // Qt gives keyboard focus only to widgets of the active window, so the screen is made
        // active first.
        QApplication::setActiveWindow(&screen);
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(test::waitUntil([widget] { return widget->hasFocus(); }));
    }
    // A key pressed and released on the keyboard: it goes to the focused widget.
    void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key is sent to the window, and Qt picks the receiver by focus. The window handle
        // exists only once the screen has been shown, so open() must come first, and usually
        // focusOn() too.
        QTest::keyClick(screen.windowHandle(), static_cast<Qt::Key>(key), modifiers);
    }
    // Zoom is in pixels per second, so seconds times zoom gives x; y is the middle of the track's
    // row. Adding 0.0 makes the integer y a double, since braces do not allow the narrowing
    // conversion.
    QPointF rowPoint(const TrackSpec& track, double seconds) const {
        const QRect row = view()->rowRect(view()->rowOf(track));
        return {seconds * view()->zoom(), row.center().y() + 0.0};
    }
    // Drags `data` over `at` and drops it; true when the timeline took it.
    bool dropAt(QMimeData* data, QPointF at) {
        // Sends enter, move and drop in the order a real drag does. The drop is sent even after a
        // refused move, so the callers' checks also show that such a drop changes nothing. A row
        // must be highlighted exactly when the move is accepted. The caller keeps ownership of the
        // data.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &move);
        const bool highlighted = view()->dropHighlightRow() >= 0;
        EXPECT_EQ(highlighted, move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &drop);
        return move.isAccepted();
    }

    test::EditorStage stage;
    ManualEditorScreen screen{stage.services()};
};

TEST_F(ManualEditorScreenTest, AMediaTileDroppedOnItsKindOfTrackPlacesACopyThere) {
    open({longClip("beach", 0, 5), longClip("song", 0, 8, TimelineClipType::audio)});
    MediaBinModel* bin = screen.mediaBin()->mediaModel();
    ASSERT_EQ(bin->rowCount(), 2);

    // Row 0 is the beach video and row 1 the song. The song is tried on the video track first, so
    // the unchanged count of two clips shows that the refusal left the timeline alone.
    std::unique_ptr<QMimeData> song(bin->mimeData({bin->index(1)}));
    EXPECT_FALSE(dropAt(song.get(), rowPoint({TimelineClipType::video, 0}, 12)));
    EXPECT_EQ(screen.state().clips().size(), 2u);

    std::unique_ptr<QMimeData> beach(bin->mimeData({bin->index(0)}));
    EXPECT_TRUE(dropAt(beach.get(), rowPoint({TimelineClipType::video, 0}, 12)));
    ASSERT_EQ(screen.state().clips().size(), 3u);
    const TimelineClip& placed = screen.state().clips().back();
    EXPECT_EQ(placed.path, "/media/beach.mp4");
    EXPECT_EQ(placed.type, TimelineClipType::video);
    // The drag events carry whole pixels, so the clip may land up to one pixel, 1 / zoom seconds,
    // away from 12 s.
    EXPECT_NEAR(placed.timelineStartSeconds, 12, 1.0 / view()->zoom());
    EXPECT_EQ(screen.state().selectedClipId(), placed.id);
}

TEST_F(ManualEditorScreenTest, ATransitionTileIsRefusedOnAudioAndTakenOnVideo) {
    // The second clip starts 0.3 s after the first one ends, so the test can see whether taking a
    // transition closes that gap.
    open({longClip("first", 0, 5), longClip("second", 5.3, 3.7),
          longClip("song", 0, 8, TimelineClipType::audio)});
    TransitionLibraryModel* library = screen.mediaBin()->transitionModel();
    // The library's rows follow the order of the transition enum. The label is checked so that a
    // reordered list fails here and not with a puzzling result further down.
    const QModelIndex dissolve = library->index(static_cast<int>(TimelineTransition::dissolve));
    ASSERT_EQ(dissolve.data().toString(), QStringLiteral("Cross Dissolve"));

    std::unique_ptr<QMimeData> onAudio(library->mimeData({dissolve}));
    EXPECT_FALSE(dropAt(onAudio.get(), rowPoint({TimelineClipType::audio, 0}, 5.3)));
    EXPECT_EQ(screen.state().clipById("second")->transition, TimelineTransition::cut);

    std::unique_ptr<QMimeData> onVideo(library->mimeData({dissolve}));
    EXPECT_TRUE(dropAt(onVideo.get(), rowPoint({TimelineClipType::video, 0}, 5.3)));
    const TimelineClip* second = screen.state().clipById("second");
    EXPECT_EQ(second->transition, TimelineTransition::dissolve);
    // The transition needs its clip to touch the one before it, so the drop also pulled the start
    // from 5.3 back to 5 s.
    EXPECT_DOUBLE_EQ(second->timelineStartSeconds, 5);
}

// The chip carries its clip as the source: dropped on another video clip the
// transition moves there; audio refuses it. The picture is the chip itself.
TEST_F(ManualEditorScreenTest, ATransitionChipDraggedToAnotherClipMovesItsTransition) {
    TimelineClip first = longClip("first", 0, 5);
    first.transition = TimelineTransition::wipeLeft;
    open({first, longClip("second", 6, 3), longClip("song", 0, 8, TimelineClipType::audio)});
    const TimelineClip& source = *screen.state().clipById("first");
    EXPECT_FALSE(view()->transitionChipRect(source).isEmpty());

    const QImage picture = view()->chipDragImage(source).toImage();
    EXPECT_EQ(picture.size(), QSize(28, 28));
    EXPECT_GT(qAlpha(picture.pixel(14, 2)), 0) << "the chip's frame is drawn";
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "its corners stay clear";

    // Second 7 lies inside the second clip, which runs from 6 to 9 s, and also inside the song, so
    // both drops hit a clip and the refusal depends on the track's kind.
    std::unique_ptr<QMimeData> onAudio(view()->chipDragData(source));
    EXPECT_FALSE(dropAt(onAudio.get(), rowPoint({TimelineClipType::audio, 0}, 7)));
    EXPECT_EQ(screen.state().clipById("first")->transition, TimelineTransition::wipeLeft);

    std::unique_ptr<QMimeData> onSecond(view()->chipDragData(source));
    EXPECT_TRUE(dropAt(onSecond.get(), rowPoint({TimelineClipType::video, 0}, 7)));
    // Unlike a tile from the library, a chip moves its transition: the target takes the wipe and
    // the source goes back to a plain cut.
    EXPECT_EQ(screen.state().clipById("second")->transition, TimelineTransition::wipeLeft);
    EXPECT_EQ(screen.state().clipById("first")->transition, TimelineTransition::cut);
    // The view remembers which clip's chip is being dragged. That has to be cleared by the drop,
    // or a later drag could be taken for this chip.
    EXPECT_TRUE(view()->chipDragSource().empty());
}

TEST_F(ManualEditorScreenTest, DataInThePrivateFormatFromElsewhereIsRefused) {
    open({longClip("first", 0, 5), longClip("second", 6, 3)});
    QMimeData foreign;
    // The format name matches but the bytes are no payload the timeline wrote, so the name alone
    // must not be enough. The refusal must leave no trace in the history either.
    foreign.setData(QString::fromLatin1(TimelineDragMimeData::kMimeType), QByteArray("orvella"));
    EXPECT_FALSE(dropAt(&foreign, rowPoint({TimelineClipType::video, 0}, 6)));
    EXPECT_EQ(screen.state().clips().size(), 2u);
    EXPECT_EQ(screen.state().history().undoDepth(), 0);
}

TEST_F(ManualEditorScreenTest, TrimHandleDragsChangeTheTrimAsOneHistoryEntry) {
    open({longClip("clip", 2, 5)});
    // One second is as many pixels wide as the zoom, so a drag by the zoom changes a trim by
    // exactly 1 s.
    const double zoom = view()->zoom();
    const QRectF block = view()->blockRect(*screen.state().clipById("clip"));

    // The grab point lies 4 px inside the block's right edge, on the trim handle. The end goes
    // from 5 to 6 s, and the three movements of the drag merge into a single history entry.
    drag(view(), QPointF(block.right() - 4, block.center().y()), zoom, 0);
    EXPECT_NEAR(screen.state().clipById("clip")->trimEndSeconds, 6, 1e-9);
    EXPECT_EQ(screen.state().history().undoDepth(), 1);

    // The playhead now sits on the clip's start: the handle still wins.
    ASSERT_EQ(screen.state().playheadSeconds(), 2);
    // The rectangle measured before the first drag still serves, because trimming the end left the
    // left edge in place. Half a second is taken off the front, so trim start and timeline start
    // both move by 0.5 s and the end stays where it was.
    drag(view(), QPointF(block.left() + 4, block.center().y()), zoom / 2, 0);
    const TimelineClip* clip = screen.state().clipById("clip");
    EXPECT_NEAR(clip->trimStartSeconds, 0.5, 1e-9);
    EXPECT_NEAR(clip->timelineStartSeconds, 2.5, 1e-9);
    EXPECT_EQ(screen.state().history().undoDepth(), 2);
}

TEST_F(ManualEditorScreenTest, ALockedClipHasNoHandlesAndDoesNotMove) {
    TimelineClip locked = longClip("locked", 2, 5);
    locked.locked = true;
    open({locked});
    const QRectF block = view()->blockRect(locked);
    // The first drag grabs where the end handle would be, the second takes the middle of the block
    // to move it. Comparing the whole clip catches a change to any of its fields, while the clip
    // can still be selected.
    drag(view(), QPointF(block.right() - 4, block.center().y()), 72, 0);
    drag(view(), block.center(), 72, 0);
    EXPECT_EQ(*screen.state().clipById("locked"), locked);
    EXPECT_EQ(screen.state().selectedClipId(), "locked");
}

TEST_F(ManualEditorScreenTest, TheClipMenuOffersOnlyWhatThePointAllows) {
    open({longClip("clip", 1, 5)});
    const QRectF block = view()->blockRect(*screen.state().clipById("clip"));
    // The point is 0.05 s into the clip. Cutting there would leave a piece of only 0.05 s, and the
    // list of enabled entries below has no split in it.
    const QPointF at(block.left() + 0.05 * view()->zoom(), block.center().y());
    sendMouse(view(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);

    // The menu opens without blocking, so the test can find it by name among the view's children
    // and look at its actions while it is up.
    auto* menu = view()->findChild<QMenu*>(QStringLiteral("timelineClipMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList enabled;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled()) {
            enabled << action->text();
        }
    }
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("Trim end here"), QStringLiteral("Duplicate"),
                                    QStringLiteral("Delete")}));
    EXPECT_EQ(screen.state().selectedClipId(), "clip");
    EXPECT_NEAR(screen.state().playheadSeconds(), 1.05, 1e-9);

    menu->findChild<QAction*>(QStringLiteral("trimEndToCursor"))->trigger();
    // The cursor stands at 0.05 s, yet 0.1 s of the clip remains: the trim stops at the shortest
    // length a clip may have.
    EXPECT_NEAR(screen.state().clipById("clip")->durationSeconds(), 0.1, 1e-9);
    menu->close();
}

// A handle stores the size asked for, while the layout shows as much of it as fits. Dragging back
// therefore has to use up the excess before anything moves on screen.
TEST_F(ManualEditorScreenTest, ResizeHandlesStopAtTheRoomThereIsAndKeepCounting) {
    open({}, {1432, 960});
    ASSERT_TRUE(screen.isWideArrangement());
    ResizeHandle* bin = screen.handle(0);
    ASSERT_NE(bin, nullptr);
    // The row is the page less its margins and its scroll bar.
    const int row = screen.mediaBin()->parentWidget()->width();
    ASSERT_GT(row, 1300);
    // The widest the bin can get is the row less the 240 px the inspector shrinks to and the 420
    // and 20 px that are also kept free.
    const int widest = row - 240 - 420 - 20;
    drag(bin, QPointF(5, 100), 1000, 0);  // stored: 1270
    EXPECT_EQ(screen.mediaBin()->width(), widest);
    EXPECT_EQ(screen.inspector()->width(), 240);
    // Back to a stored 770 is still past the limit: nothing moves.
    drag(bin, QPointF(5, 100), -500, 0);
    EXPECT_EQ(screen.mediaBin()->width(), widest);
    // The stored width is now 770 - 400 = 370, which fits again, so the bin follows the handle.
    drag(bin, QPointF(5, 100), -400, 0);
    EXPECT_EQ(screen.mediaBin()->width(), 370);

    ResizeHandle* timeline = screen.handle(1);
    const int column = timeline->parentWidget()->height();
    // Dragging up makes the timeline taller. It stops where 250 px of the column are left for what
    // is above it.
    drag(timeline, QPointF(100, 5), 0, -2000);
    EXPECT_EQ(screen.timeline()->height(), column - 250);
    // The timeline starts at 250 px, so 2250 was stored; 1000 less is 1250, still more than the
    // column has room for, and the height stays.
    drag(timeline, QPointF(100, 5), 0, 1000);
    EXPECT_EQ(screen.timeline()->height(), column - 250);
}

// Below 1180 px the panels are stacked: there is no bin handle, and the timeline has a fixed 270
// px. The toolbar goes by its own width, which the page's margins bring under its 860 px limit in
// a 900 px window.
TEST_F(ManualEditorScreenTest, NarrowWindowsStackTheWorkspaceAndTheToolbar) {
    open({}, {900, 700});
    EXPECT_FALSE(screen.isWideArrangement());
    EXPECT_EQ(screen.handle(0), nullptr);
    EXPECT_EQ(screen.timeline()->height(), 270);
    EXPECT_FALSE(screen.toolbar()->isOneRow());
}

TEST_F(ManualEditorScreenTest, SpaceTypesInTheOutputPathAndPlaysElsewhere) {
    open({longClip("clip", 0, 5)});
    // The editor's keys work only while its workspace is the active one.
    screen.setActive(true);
    QLineEdit* path = screen.toolbar()->outputPath()->editor();
    QTest::keyClick(path, Qt::Key_Space);
    EXPECT_EQ(path->text(), QStringLiteral(" "));
    EXPECT_EQ(screen.state().outputPathField(), QStringLiteral(" "));
    EXPECT_FALSE(screen.state().isPlaying());

    // A key release without a press. If releases toggled playback too, one tap of Space would
    // start it and stop it again.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(view(), &release);
    EXPECT_FALSE(screen.state().isPlaying()) << "a release is not a press";
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_TRUE(screen.state().isPlaying());
    // Leaving the workspace has to end playback, since its Space key no longer reaches it there.
    screen.setActive(false);
    EXPECT_FALSE(screen.state().isPlaying());
}

TEST_F(ManualEditorScreenTest, DeleteRemovesTheSelectedUnlockedClipOnlyWhileActive) {
    TimelineClip locked = longClip("locked", 6, 2);
    locked.locked = true;
    open({longClip("free", 0, 5), locked});
    screen.state().selectClip("free");
    // The clip is selected and unlocked, so the inactive workspace is the one thing that keeps it.
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_NE(screen.state().clipById("free"), nullptr);  // not the visible workspace

    screen.setActive(true);
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_EQ(screen.state().clipById("free"), nullptr);
    screen.state().selectClip("locked");
    // Backspace deletes like Delete does, so it is used here to show that the lock holds against
    // that key as well.
    QTest::keyClick(view(), Qt::Key_Backspace);
    EXPECT_NE(screen.state().clipById("locked"), nullptr);
}

// Ctrl+Shift+Z is redo, as everywhere else.
TEST_F(ManualEditorScreenTest, CtrlShiftZRedoesWhatCtrlZUndid) {
    open({longClip("clip", 0, 5)});
    screen.setActive(true);
    focusOn(view());
    // The deletion is the single entry in the history: one undo must bring the clip back and one
    // redo must remove it again.
    screen.state().deleteClip("clip");
    type(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(screen.state().clipById("clip"), nullptr);
    type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(screen.state().clipById("clip"), nullptr);
    EXPECT_EQ(screen.state().statusMessage(), QStringLiteral("Redo applied."));
}

TEST_F(ManualEditorScreenTest, AFocusedSliderTakesHomeAndEndButNotSpace) {
    open({longClip("song", 0, 8, TimelineClipType::audio)});
    screen.setActive(true);
    screen.state().selectClip("song");
    // Neither the start nor the end of the timeline, so a Home or End that reached the playhead
    // instead of the slider would show.
    screen.state().setPlayhead(3);
    ValueSlider* volume = nullptr;
    // The form can hold more than one slider of this name, so the one that is visible within the
    // inspector is chosen; a hidden one could not take the focus.
    for (auto* slider : screen.inspector()->currentForm()->findChildren<ValueSlider*>(
             QStringLiteral("volumeSlider"))) {
        if (slider->isVisibleTo(screen.inspector())) {
            volume = slider;
        }
    }
    ASSERT_NE(volume, nullptr);
    focusOn(volume);

    type(Qt::Key_Home);
    EXPECT_EQ(screen.state().playheadSeconds(), 3);
    // Home and End go to the ends of the volume range, which runs from 0 to 2, that is 200 %.
    EXPECT_EQ(screen.state().clipById("song")->volume, 0);
    type(Qt::Key_End);
    EXPECT_EQ(screen.state().playheadSeconds(), 3);
    EXPECT_EQ(screen.state().clipById("song")->volume, 2);
    // The slider has no use for Space, so the key still starts playback while the slider has the
    // focus.
    type(Qt::Key_Space);
    EXPECT_TRUE(screen.state().isPlaying());
}

// A keyboard user can export: the focused button takes Space and Enter, and
// while the export runs the same button cancels it.
TEST_F(ManualEditorScreenTest, AFocusedExportButtonTakesSpaceAndEnter) {
    open({longClip("clip", 0, 5)});
    // The output path is filled in beforehand so that pressing the button starts the export
    // straight away.
    screen.state().setOutputPathField(QStringLiteral("/out/cut.mp4"));
    screen.setActive(true);
    QPushButton* button = screen.toolbar()->exportButton();
    focusOn(button);
    const auto exporting = [this] { return screen.state().isExporting(); };

    type(Qt::Key_Space);
    EXPECT_TRUE(test::waitUntil(exporting));
    EXPECT_EQ(button->text(), QStringLiteral("Cancel Export"));
    type(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return !exporting(); }));
    EXPECT_EQ(screen.state().statusMessage(), QStringLiteral("Export canceled."));
    // The keypad's Enter is a key of its own in Qt, apart from Return, so it is checked
    // separately; here it starts the second export.
    type(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(test::waitUntil(exporting));

    EXPECT_EQ(stage.processor.jobs.size(), 2u);
    // The button must consume Space, or the same key press would have started the preview as well.
    EXPECT_FALSE(screen.state().isPlaying());
}

TEST_F(ManualEditorScreenTest, ClipBlocksReachAssistiveTechnologyByTheirNames) {
    open({longClip("Beach", 0, 5), longClip("Song", 0, 8, TimelineClipType::audio)});
    screen.state().selectClip("Beach");  // opening selected the last clip
    QAccessibleInterface* timeline = QAccessible::queryAccessibleInterface(view());
    ASSERT_NE(timeline, nullptr);
    // Each clip is a child of the timeline, in clip order: Beach is 0 and Song is 1. Its
    // description is the label of its track.
    ASSERT_EQ(timeline->childCount(), 2);
    QAccessibleInterface* song = timeline->child(1);
    EXPECT_EQ(song->text(QAccessible::Name), QStringLiteral("Song"));
    EXPECT_EQ(song->text(QAccessible::Description), QStringLiteral("A1"));
    EXPECT_FALSE(song->state().selected);

    // Assistive tools activate a clip through this action, and it must select just as a click
    // does.
    song->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(screen.state().selectedClipId(), "Song");
    EXPECT_TRUE(song->state().selected);
    // Looking up the centre of the clip's own rectangle must lead back to the clip. Accessibility
    // rectangles are in screen coordinates, so this fails if the view's offset is applied in one
    // direction only.
    EXPECT_EQ(timeline->childAt(song->rect().center().x(), song->rect().center().y()), song);
}

TEST_F(ManualEditorScreenTest, TheTimelineHasAKeyboardPathToSelectMoveAndCut) {
    open({longClip("first", 0, 5), longClip("second", 6, 4)});
    screen.setActive(true);
    // Opening left the last clip selected, so Up goes back to the first and Down returns to the
    // second, taking the playhead to its start at 6 s.
    QTest::keyClick(view(), Qt::Key_Up);
    EXPECT_EQ(screen.state().selectedClipId(), "first");
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(screen.state().selectedClipId(), "second");
    EXPECT_EQ(screen.state().playheadSeconds(), 6);

    // Shift with an arrow steps the playhead by one second, so two presses take it from 6 to 8 s.
    QTest::keyClick(view(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(screen.state().playheadSeconds(), 8, 1e-9);
    // Shift+F10 is the usual keyboard way to a context menu and must open the same one as a right
    // click.
    QTest::keyClick(view(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = view()->findChild<QMenu*>(QStringLiteral("timelineClipMenu"));
    ASSERT_NE(menu, nullptr);
    QAction* cut = menu->findChild<QAction*>(QStringLiteral("split"));
    ASSERT_TRUE(cut->isEnabled());
    // The playhead at 8 s is in the middle of the clip from 6 to 10 s, so the cut leaves two
    // pieces of 2 s each.
    cut->trigger();
    menu->close();
    EXPECT_EQ(screen.state().clips().size(), 3u);
    EXPECT_NEAR(screen.state().clipById("second")->durationSeconds(), 2, 1e-9);

    const double before = screen.state().clipById("first")->timelineStartSeconds;
    screen.state().selectClip("first");
    // With Ctrl the arrow moves the selected clip instead of the playhead, by 0.5 s. The second
    // clip starts at 6 s, so there is room for it.
    QTest::keyClick(view(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NEAR(screen.state().clipById("first")->timelineStartSeconds, before + 0.5, 1e-9);
}

TEST_F(ManualEditorScreenTest, TwoClipsOfOneFileShareATileThatEitherHighlights) {
    TimelineClip second = longClip("beach", 7, 3);
    // Only the id is changed: the path was already set from "beach", so both clips use the same
    // media file.
    second.id = "beach-again";
    open({longClip("beach", 0, 5), longClip("song", 0, 8, TimelineClipType::audio), second});
    MediaBinModel* bin = screen.mediaBin()->mediaModel();
    // Three clips make two tiles, since the bin lists files. The shared tile stands for the first
    // clip of its file but lights up when either of them is selected.
    ASSERT_EQ(bin->rowCount(), 2);
    EXPECT_EQ(bin->clipAt(0).id, "beach");
    for (const std::string id : {"beach", "beach-again"}) {
        screen.state().selectClip(id);
        EXPECT_TRUE(bin->index(0).data(LibraryTileRoles::highlighted).toBool()) << id;
        EXPECT_FALSE(bin->index(1).data(LibraryTileRoles::highlighted).toBool()) << id;
    }
    screen.state().selectClip("song");
    EXPECT_FALSE(bin->index(0).data(LibraryTileRoles::highlighted).toBool());
}

TEST_F(ManualEditorScreenTest, DraggedTilesShowThemselvesAtTheirDragWidth) {
    open({longClip("beach", 0, 5), longClip("song", 0, 8, TimelineClipType::audio)});
    // Selecting the song first leaves the beach tile without its highlight, which gives the plain
    // picture to compare with.
    screen.state().selectClip("song");
    LibraryTileList* media = screen.mediaBin()->mediaList();
    const QModelIndex tile = screen.mediaBin()->mediaModel()->index(0);
    const QPixmap plain = media->dragImage(tile);
    // The size is taken independently of the device's pixel ratio, so the expected width also
    // holds on scaled displays.
    EXPECT_EQ(plain.deviceIndependentSize().width(), 230);
    screen.state().selectClip("beach");
    // A highlighted tile is dragged highlighted.
    EXPECT_NE(media->dragImage(tile).toImage(), plain.toImage());

    LibraryTileList* transitions = screen.mediaBin()->transitionList();
    const QPixmap wipe = transitions->dragImage(screen.mediaBin()->transitionModel()->index(
        static_cast<int>(TimelineTransition::wipeLeft)));
    EXPECT_EQ(wipe.deviceIndependentSize().width(), 220);
}

// The playback slider moves in tenths of a second over the timeline, which
// runs two seconds past the last clip and lasts at least ten.
TEST_F(ManualEditorScreenTest, ThePlaybackSliderHasATenthOfASecondSteps) {
    struct Case {
        TimelineClipList clips;
        int steps;
    };
    // The step count is the duration times ten, rounded to a whole number: no clips give 10 s and
    // 100 steps, an end at 12 s gives 14 s and 140, and an end at 10.34 s gives 12.34 s and 123.
    for (const Case& c : {Case{{}, 100}, Case{{longClip("clip", 0, 12)}, 140},
                          Case{{longClip("clip", 0, 10.34)}, 123}}) {
        test::openWith(stage, screen.state(), c.clips);
        PlaybackControls* playback = new PlaybackControls(screen.state());
        QSlider* slider = playback->slider();
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), c.steps);
        slider->setValue(c.steps / 2);
        // In the last case step 61 of 123 stands for 6.12 s of 12.34, 0.05 s from the half at
        // 6.17. Counting plain tenths would give 6.1, which is 0.07 off and outside the tolerance,
        // so the end of the slider has to match the end of the timeline.
        EXPECT_NEAR(screen.state().playheadSeconds(), screen.state().timelineDuration() / 2, 0.06);
        delete playback;
    }
}

TEST_F(ManualEditorScreenTest, ToolbarAndBinControlsFollowTheEditorsState) {
    open({});
    EditorToolbar* bar = screen.toolbar();
    MediaBinPanel* bin = screen.mediaBin();
    // One row per control with the enabled state expected in each of three situations. Saving and
    // exporting need a clip. During an export the project is closed to most changes, while the
    // export button stays enabled because it then cancels.
    struct Control {
        const char* name;
        QWidget* widget;
        bool empty, withClip, exporting;
    };
    const Control controls[] = {
        {"view switch", bar->viewSwitch(), true, true, false},
        {"canvas switch", bar->canvasSwitch(), true, true, false},
        {"Blur BG", bar->blurChip(), true, true, false},
        {"Open project", bar->openButton(), true, true, false},
        {"Save project", bar->saveButton(), false, true, false},
        {"output path", bar->outputPath(), true, true, false},
        {"export", bar->exportButton(), false, true, true},
        {"Add video", bin->addVideoButton(), true, true, false},
        {"Add audio", bin->addAudioButton(), true, true, false},
        {"Add text", bin->addTextButton(), true, true, true},
    };
    // The pointer to member picks the column of the table to compare with, so the same loop serves
    // all three situations.
    auto check = [&](const char* when, bool Control::*expected) {
        for (const Control& control : controls) {
            EXPECT_EQ(control.widget->isEnabled(), control.*expected)
                << control.name << ", " << when;
        }
    };
    check("empty", &Control::empty);
    EXPECT_EQ(bar->exportButton()->text(), QStringLiteral("Export Timeline"));

    test::openWith(stage, screen.state(), {longClip("clip", 0, 5)});
    screen.state().setOutputPathField(QStringLiteral("/out/cut.mp4"));
    check("with a clip", &Control::withClip);

    // The export is running as soon as this returns, so the controls can be checked without
    // waiting.
    screen.state().exportTimeline();
    ASSERT_TRUE(screen.state().isExporting());
    check("exporting", &Control::exporting);
    EXPECT_EQ(bar->exportButton()->text(), QStringLiteral("Cancel Export"));
    // The accessible name has to change with the text, or a screen reader would still announce an
    // export where the button now cancels.
    EXPECT_EQ(bar->exportButton()->accessibleName(), QStringLiteral("Cancel Export"));
}

// The deletion is the only edit, so undoing it empties the undo side and fills the redo side;
// opening clips must not leave an entry of its own.
TEST_F(ManualEditorScreenTest, UndoAndRedoAreEnabledByTheHistory) {
    open({longClip("clip", 0, 5)});
    EditorToolbar* bar = screen.toolbar();
    EXPECT_FALSE(bar->undoButton()->isEnabled());
    EXPECT_FALSE(bar->redoButton()->isEnabled());
    screen.state().deleteClip("clip");
    EXPECT_TRUE(bar->undoButton()->isEnabled());
    test::press(bar->undoButton());
    EXPECT_NE(screen.state().clipById("clip"), nullptr);
    EXPECT_FALSE(bar->undoButton()->isEnabled());
    EXPECT_TRUE(bar->redoButton()->isEnabled());
}

TEST_F(ManualEditorScreenTest, LeavingTheEditViewForgetsTheDraggedSizes) {
    open({}, {1432, 960});
    // From their starting sizes, the bin grows from 270 to 370 px and the timeline, dragged up by
    // 60, from 250 to 310.
    drag(screen.handle(0), QPointF(5, 100), 100, 0);
    drag(screen.handle(1), QPointF(100, 5), 0, -60);
    ASSERT_EQ(screen.sizes().mediaBinWidth, 370);
    ASSERT_EQ(screen.sizes().timelineHeight, 310);

    // The panels exist only in the edit view: the bin is gone in the preview and made anew on the
    // way back, so they are fetched from the screen each time and not kept in a pointer.
    test::press(screen.toolbar()->viewSwitch()->segmentButton(1));
    ASSERT_EQ(screen.state().view(), EditorView::preview);
    EXPECT_EQ(screen.mediaBin(), nullptr);
    EXPECT_NE(screen.playback(), nullptr);
    test::press(screen.toolbar()->viewSwitch()->segmentButton(0));
    ASSERT_EQ(screen.state().view(), EditorView::edit);
    EXPECT_EQ(screen.sizes().mediaBinWidth, 270);
    EXPECT_EQ(screen.sizes().timelineHeight, 250);
    // The stored sizes are reset at once, but the new panels get their real widths only when the
    // layout has run.
    ASSERT_TRUE(test::waitUntil([&] { return screen.mediaBin()->width() == 270; }));
    EXPECT_EQ(screen.inspector()->width(), 320);
}

TEST_F(ManualEditorScreenTest, TheToolbarStandsInOneRowFromEightHundredSixtyPixels) {
    // A toolbar on its own, so that its width can be set exactly, without the margins of the page
    // around it.
    EditorToolbar toolbar(screen.state());
    toolbar.show();
    // The limit is inclusive: 860 px still gives one row and 859 does not. Ending on 1200 also
    // shows that a stacked toolbar goes back to one row.
    for (const auto& [width, oneRow] : {std::pair{860, true}, {859, false}, {1200, true}}) {
        toolbar.resize(width, 400);
        EXPECT_EQ(toolbar.isOneRow(), oneRow) << width;
        // In one row the export button stands right of the canvas switch,
        // stacked it stands below it.
        ASSERT_TRUE(test::waitUntil([&] {
            // Both rectangles are mapped to the toolbar's coordinates, because the controls may
            // sit in different parent widgets and their own positions could not be compared.
            const QRect canvas(toolbar.canvasSwitch()->mapTo(&toolbar, QPoint()),
                               toolbar.canvasSwitch()->size());
            const QRect exportButton(toolbar.exportButton()->mapTo(&toolbar, QPoint()),
                                     toolbar.exportButton()->size());
            return oneRow ? exportButton.left() > canvas.right()
                          : exportButton.top() > canvas.bottom();
        })) << width;
    }
}

TEST_F(ManualEditorScreenTest, WindowsFromElevenHundredEightyPixelsGetTheWideArrangement) {
    open({});
    // The limit is checked on both sides, then the window is widened again, so the same screen has
    // to switch in both directions.
    for (const auto& [width, wide] : {std::pair{1180, true}, {1179, false}, {1432, true}}) {
        screen.resize(width, 900);
        EXPECT_EQ(screen.isWideArrangement(), wide) << width;
        EXPECT_EQ(screen.handle(0) != nullptr, wide) << width;
        // The height of 270 px belongs to the stacked arrangement, so it must appear there and
        // must not be left over in the wide one.
        EXPECT_EQ(screen.timeline()->height() == 270, !wide) << width;
    }
}

// A finished export offers its file for publishing; the offer's action is
// there only when a publish panel can be made.
TEST_F(ManualEditorScreenTest, TheFinishedExportsSnackBarHasAnActionOnlyWithAPublishPanel) {
    open({longClip("clip", 0, 5)});
    // The screen is its parent and deletes it. The screen shows messages only through the host it
    // has been given.
    auto* toasts = new ToastHost(&screen);
    screen.setToastHost(toasts);
    screen.state().setOutputPathField(QStringLiteral("/out/cut.mp4"));
    // Runs one export from start to end and returns the message then showing. Every call begins a
    // new job, so the processor's last job is the one to complete and then close.
    auto finishExport = [&] {
        screen.state().exportTimeline();
        stage.processor.last()->send(
            RenderProgress::completed("Timeline export complete.", "/out/cut.mp4"));
        stage.processor.last()->end();
        return toasts->current();
    };
    QFrame* offer = finishExport();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->findChild<QLabel*>(QStringLiteral("toastMessage"))->text(),
              QString::fromLatin1(ManualEditorScreenState::kPublishOfferText));
    EXPECT_EQ(offer->findChild<QPushButton*>(QStringLiteral("toastAction")), nullptr);

    // Clears the first offer, so the one looked at next can only come from the second export.
    toasts->clear();
    // The maker returns null, which is enough here: the offer depends on there being a maker, and
    // it is not called unless the action is pressed.
    screen.setPublishPanelMaker(
        [](const QString&, const QString&, QWidget*) -> PublishPanel* { return nullptr; });
    offer = finishExport();
    ASSERT_NE(offer, nullptr);
    auto* action = offer->findChild<QPushButton*>(QStringLiteral("toastAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(action)->text(QAccessible::Name),
              QString::fromLatin1(ManualEditorScreenState::kPublishOfferAction));
}

}  // namespace
}  // namespace orvella
