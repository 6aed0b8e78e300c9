/*
 * Checks the two decisions behind the editor's keyboard shortcuts: focusedControlOf sorts a widget
 * into a kind by the keys it uses itself, and editorKeyAction turns a key press plus that kind
 * into one action or none. The key table is split into suites by theme that run through a single
 * parameterised test, so a new shortcut needs only a new row. Rows that expect none matter as much
 * as the others, since they leave a key to the control that needs it. The last test ties real
 * widgets to the kinds used in the table.
 */
#include "presentation/manual_editor_screen/editor_key_map.h"

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "presentation/manual_editor/editor_stage.h"
#include "presentation/manual_editor_screen/resize_handle.h"
#include "presentation/manual_editor_screen/timeline_view.h"

namespace orvella {
namespace {

using Action = EditorKeyAction;
using Focus = FocusedControl;

// One row of the table: a key press, the kind of control in focus and the action expected.
// autoRepeat comes last and has a default, so only rows for a held key need to state it.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    Focus focus;
    Action action;
    bool autoRepeat = false;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kMeta = Qt::MetaModifier;
// Qt sets this flag for keys of the numeric keypad, so keypad Enter and minus arrive with a
// modifier although none is held down. The rows using it check that the flag does not spoil the
// match.
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

class EditorKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditorKeyMapTest, DecidesByTheKeyAndTheFocusedControl) {
    const KeyCase& c = GetParam();
    // GoogleTest numbers the generated tests by default, so the row's name is printed to tell
    // which case failed.
    EXPECT_EQ(editorKeyAction({.key = c.key, .modifiers = c.modifiers, .autoRepeat = c.autoRepeat},
                              c.focus),
              c.action)
        << c.name;
}

// Ctrl and Meta both undo with Z, and adding Shift to Ctrl turns it into redo. The held row gives
// none, so keeping the keys down does not run back through the history.
INSTANTIATE_TEST_SUITE_P(
    History, EditorKeyMapTest,
    ::testing::Values(KeyCase{"Ctrl+Z", Qt::Key_Z, kCtrl, Focus::other, Action::undo},
                      KeyCase{"Meta+Z", Qt::Key_Z, kMeta, Focus::timeline, Action::undo},
                      KeyCase{"Ctrl+Shift+Z", Qt::Key_Z, kCtrl | kShift, Focus::other,
                              Action::redo},
                      KeyCase{"Ctrl+Y", Qt::Key_Y, kCtrl, Focus::slider, Action::redo},
                      KeyCase{"Z alone", Qt::Key_Z, kNone, Focus::other, Action::none},
                      KeyCase{"Ctrl+Z on a button", Qt::Key_Z, kCtrl, Focus::button, Action::undo},
                      KeyCase{"Ctrl+Z in a text field (its own undo)", Qt::Key_Z, kCtrl,
                              Focus::textField, Action::none},
                      KeyCase{"Ctrl+Z held", Qt::Key_Z, kCtrl, Focus::other, Action::none, true}));

// Space toggles playback except where the focused control uses it: text fields, buttons and lists.
// A slider has no use for it, so playback wins there. For Return on a button the map supplies the
// press itself, once per key press, since a held Return gives none.
INSTANTIATE_TEST_SUITE_P(
    SpaceAndEnter, EditorKeyMapTest,
    ::testing::Values(
        KeyCase{"Space", Qt::Key_Space, kNone, Focus::other, Action::togglePlayback},
        KeyCase{"Shift+Space", Qt::Key_Space, kShift, Focus::timeline, Action::togglePlayback},
        KeyCase{"Space on a slider", Qt::Key_Space, kNone, Focus::slider, Action::togglePlayback},
        KeyCase{"Space held", Qt::Key_Space, kNone, Focus::other, Action::none, true},
        KeyCase{"Space typed", Qt::Key_Space, kNone, Focus::textField, Action::none},
        KeyCase{"Space presses a button itself", Qt::Key_Space, kNone, Focus::button, Action::none},
        KeyCase{"Space in a list", Qt::Key_Space, kNone, Focus::list, Action::none},
        KeyCase{"Return on a button", Qt::Key_Return, kNone, Focus::button, Action::pressButton},
        KeyCase{"keypad Enter on a button", Qt::Key_Enter, kKeypad, Focus::button,
                Action::pressButton},
        KeyCase{"Return held on a button", Qt::Key_Return, kNone, Focus::button, Action::none,
                true},
        KeyCase{"Return in a list (activates)", Qt::Key_Return, kNone, Focus::list, Action::none},
        KeyCase{"Return elsewhere", Qt::Key_Return, kNone, Focus::other, Action::none}));

// Home and End move the playhead even from a button, which has no use for them, but stay with a
// slider or a list, where they jump to the first or last value or entry. Ctrl+Delete must not
// delete the clip.
INSTANTIATE_TEST_SUITE_P(
    DeleteHomeEnd, EditorKeyMapTest,
    ::testing::Values(
        KeyCase{"Delete", Qt::Key_Delete, kNone, Focus::other, Action::deleteSelectedClip},
        KeyCase{"Backspace", Qt::Key_Backspace, kNone, Focus::timeline, Action::deleteSelectedClip},
        KeyCase{"Ctrl+Delete", Qt::Key_Delete, kCtrl, Focus::other, Action::none},
        KeyCase{"Delete in a text field", Qt::Key_Delete, kNone, Focus::textField, Action::none},
        KeyCase{"Home", Qt::Key_Home, kNone, Focus::timeline, Action::playheadToStart},
        KeyCase{"End on a button", Qt::Key_End, kNone, Focus::button, Action::playheadToEnd},
        KeyCase{"Home on a slider", Qt::Key_Home, kNone, Focus::slider, Action::none},
        KeyCase{"End on a slider", Qt::Key_End, kNone, Focus::slider, Action::none},
        KeyCase{"Home in a list", Qt::Key_Home, kNone, Focus::list, Action::none},
        KeyCase{"Home held", Qt::Key_Home, kNone, Focus::other, Action::none, true}));

// These keys need the focus on the strip; the last three rows press Right, Up and plus elsewhere
// and expect nothing. The modifier decides what a sideways arrow does: none steps the playhead,
// Shift moves it by a second, and Ctrl or Meta moves the clip. Down and Right also work while
// held, unlike Space or Home, so a held arrow keeps stepping.
INSTANTIATE_TEST_SUITE_P(
    TheStrip, EditorKeyMapTest,
    ::testing::Values(
        KeyCase{"Up", Qt::Key_Up, kNone, Focus::timeline, Action::selectPreviousClip},
        KeyCase{"Down held", Qt::Key_Down, kNone, Focus::timeline, Action::selectNextClip, true},
        KeyCase{"Left", Qt::Key_Left, kNone, Focus::timeline, Action::playheadBack},
        KeyCase{"Right held", Qt::Key_Right, kNone, Focus::timeline, Action::playheadForward, true},
        KeyCase{"Shift+Left", Qt::Key_Left, kShift, Focus::timeline, Action::playheadBackSecond},
        KeyCase{"Shift+Right", Qt::Key_Right, kShift, Focus::timeline,
                Action::playheadForwardSecond},
        KeyCase{"Ctrl+Left", Qt::Key_Left, kCtrl, Focus::timeline, Action::moveClipBack},
        KeyCase{"Meta+Right", Qt::Key_Right, kMeta, Focus::timeline, Action::moveClipForward},
        KeyCase{"+ (typed with Shift)", Qt::Key_Plus, kShift, Focus::timeline, Action::zoomIn},
        KeyCase{"=", Qt::Key_Equal, kNone, Focus::timeline, Action::zoomIn},
        KeyCase{"keypad -", Qt::Key_Minus, kKeypad, Focus::timeline, Action::zoomOut},
        KeyCase{"Menu", Qt::Key_Menu, kNone, Focus::timeline, Action::openClipMenu},
        KeyCase{"Shift+F10", Qt::Key_F10, kShift, Focus::timeline, Action::openClipMenu},
        KeyCase{"F10", Qt::Key_F10, kNone, Focus::timeline, Action::none},
        KeyCase{"Right off the strip", Qt::Key_Right, kNone, Focus::other, Action::none},
        KeyCase{"Up on the canvas (moves its clip)", Qt::Key_Up, kNone, Focus::arrows,
                Action::none},
        KeyCase{"+ off the strip", Qt::Key_Plus, kNone, Focus::button, Action::none}));

TEST(EditorFocusedControlTest, TellsControlsByWhatKeysTheyTake) {
    test::EditorStage stage;
    // The state is built from the stage's services and the timeline strip below from the state.
    // Declared in this order, each is destroyed before what it was built from.
    ManualEditorScreenState state(stage.services());
    auto editable = std::make_unique<QComboBox>();
    // This flag alone moves a combo box from the list kind to the text kind, because letters and
    // Space are then typed into it.
    editable->setEditable(true);
    // Owns its widget, which has no parent to delete it, so the widgets live until the test ends.
    struct Case {
        const char* name;
        std::unique_ptr<QWidget> widget;
        Focus expected;
    };
    // A spin box counts as a text field because digits are typed into it, and a check box as a
    // button because Space presses it. The resize handle has the arrows kind, for which the table
    // above expects Up to give no action.
    Case cases[] = {
        {"line edit", std::make_unique<QLineEdit>(), Focus::textField},
        {"text box", std::make_unique<QPlainTextEdit>(), Focus::textField},
        {"spin box", std::make_unique<QSpinBox>(), Focus::textField},
        {"editable combo box", std::move(editable), Focus::textField},
        {"combo box", std::make_unique<QComboBox>(), Focus::list},
        {"list", std::make_unique<QListView>(), Focus::list},
        {"tab bar", std::make_unique<QTabBar>(), Focus::list},
        {"push button", std::make_unique<QPushButton>(), Focus::button},
        {"tool button", std::make_unique<QToolButton>(), Focus::button},
        {"check box", std::make_unique<QCheckBox>(), Focus::button},
        {"slider", std::make_unique<QSlider>(), Focus::slider},
        {"timeline strip", std::make_unique<TimelineView>(state), Focus::timeline},
        {"resize handle", std::make_unique<ResizeHandle>(Qt::Vertical, QStringLiteral("Resize")),
         Focus::arrows},
        {"plain widget", std::make_unique<QWidget>(), Focus::other},
    };
    // The widgets are never shown or given the focus: the sorting goes by the widget passed in,
    // not by the application's state.
    for (const Case& c : cases) {
        EXPECT_EQ(focusedControlOf(c.widget.get()), c.expected) << c.name;
    }
    // Qt reports a null focus widget when nothing has the focus. It is sorted like a plain widget,
    // so shortcuts such as Space and Ctrl+Z still work then.
    EXPECT_EQ(focusedControlOf(nullptr), Focus::other);
}

}  // namespace
}  // namespace orvella
