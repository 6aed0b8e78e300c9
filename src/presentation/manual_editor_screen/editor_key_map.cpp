/*
 * Turns a key press and the kind of control in focus into an editor action. focusedControlOf sorts
 * the widget into a kind; editorKeyAction then asks ownsKey whether that kind keeps the key, and
 * only if not scans the table, where the first matching row wins. Nothing is stored between calls,
 * so the answer depends on the arguments alone.
 */
#include "presentation/manual_editor_screen/editor_key_map.h"

#include <algorithm>
#include <initializer_list>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include "presentation/manual_editor_screen/preview_canvas_view.h"
#include "presentation/manual_editor_screen/resize_handle.h"
#include "presentation/manual_editor_screen/timeline_view.h"

namespace orvella {
namespace {

using Action = EditorKeyAction;

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// The modifiers the map looks at. As a row's ignored set, it makes the row match whichever of them
// are held.
constexpr Qt::KeyboardModifiers kAll = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// One row of the table. Ctrl+Shift+Y still redoes, because that row ignores Shift and Ctrl is what
// remains; Ctrl+Shift+Z misses the undo row, which ignores nothing, and reaches the redo row.
struct Binding {
    int key;
    Qt::KeyboardModifiers modifiers;  // exactly these, apart from `ignored`
    // Taken out of the held modifiers before the comparison, so a modifier listed both here and in
    // `modifiers` would keep the row from ever matching.
    Qt::KeyboardModifiers ignored;
    bool timelineOnly;
    // Whether the repeats of a held key match too. Without this check a held Space would switch
    // playback on and off over and over.
    bool repeats;
    Action action;
};

// clang-format off
const Binding kBindings[] = {
    {Qt::Key_Z,         kCtrl,          kNone,  false, false, Action::undo},
    {Qt::Key_Z,         kCtrl | kShift, kNone,  false, false, Action::redo},
    {Qt::Key_Y,         kCtrl,          kShift, false, false, Action::redo},
    {Qt::Key_Space,     kNone,          kAll,   false, false, Action::togglePlayback},
    {Qt::Key_Delete,    kNone,          kShift, false, false, Action::deleteSelectedClip},
    {Qt::Key_Backspace, kNone,          kShift, false, false, Action::deleteSelectedClip},
    {Qt::Key_Home,      kNone,          kShift, false, false, Action::playheadToStart},
    {Qt::Key_End,       kNone,          kShift, false, false, Action::playheadToEnd},

    {Qt::Key_Up,        kNone,          kAll,   true,  true,  Action::selectPreviousClip},
    {Qt::Key_Down,      kNone,          kAll,   true,  true,  Action::selectNextClip},
    {Qt::Key_Left,      kNone,          kNone,  true,  true,  Action::playheadBack},
    {Qt::Key_Right,     kNone,          kNone,  true,  true,  Action::playheadForward},
    {Qt::Key_Left,      kShift,         kNone,  true,  true,  Action::playheadBackSecond},
    {Qt::Key_Right,     kShift,         kNone,  true,  true,  Action::playheadForwardSecond},
    {Qt::Key_Left,      kCtrl,          kNone,  true,  true,  Action::moveClipBack},
    {Qt::Key_Right,     kCtrl,          kNone,  true,  true,  Action::moveClipForward},
    {Qt::Key_Plus,      kNone,          kShift, true,  true,  Action::zoomIn},
    {Qt::Key_Equal,     kNone,          kShift, true,  true,  Action::zoomIn},
    {Qt::Key_Minus,     kNone,          kShift, true,  true,  Action::zoomOut},
    {Qt::Key_Menu,      kNone,          kAll,   true,  false, Action::openClipMenu},
    {Qt::Key_F10,       kShift,         kNone,  true,  false, Action::openClipMenu},
};
// clang-format on

bool isOneOf(int key, std::initializer_list<int> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool isNavigation(int key) {
    return isOneOf(key, {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                         Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown});
}

bool isPress(int key) {
    // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so both are listed.
    return isOneOf(key, {Qt::Key_Space, Qt::Key_Select, Qt::Key_Enter, Qt::Key_Return});
}

// Looks at the key alone, without modifiers: Ctrl+Z in a text field stays with the field and does
// not reach the editor's undo.
bool ownsKey(FocusedControl control, int key) {
    switch (control) {
        case FocusedControl::textField:
            return true;
        case FocusedControl::button:
            return isPress(key);
        case FocusedControl::slider:
            return isNavigation(key);
        case FocusedControl::list:
            return isNavigation(key) || isPress(key);
        case FocusedControl::arrows:
            return isOneOf(key, {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down});
        case FocusedControl::other:
        case FocusedControl::timeline:
            return false;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind is not handled.
    return false;
}

// Shift, Ctrl and Alt; Meta counts as Ctrl, the keypad as the main keys.
Qt::KeyboardModifiers normalized(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::MetaModifier) {
        modifiers |= Qt::ControlModifier;
    }
    // Qt flags keypad presses with KeypadModifier. Left in, it would defeat the exact comparison
    // in the table, even for rows that ignore kAll.
    return modifiers & kAll;
}

}  // namespace

EditorKeyAction editorKeyAction(const EditorKeyPress& press, FocusedControl focused) {
    if (ownsKey(focused, press.key)) {
        // Just the first Enter of a held key presses the button; its repeats, like Space, fall
        // through to none and go to the widget.
        if (focused == FocusedControl::button && !press.autoRepeat &&
            (press.key == Qt::Key_Enter || press.key == Qt::Key_Return)) {
            return Action::pressButton;
        }
        return Action::none;
    }
    const Qt::KeyboardModifiers modifiers = normalized(press.modifiers);
    for (const Binding& binding : kBindings) {
        // Shift+Delete passes, as removing the ignored Shift leaves no modifier. Ctrl+Delete keeps
        // its Ctrl, matches no row and ends as none.
        if (binding.key == press.key && (modifiers & ~binding.ignored) == binding.modifiers &&
            (!binding.timelineOnly || focused == FocusedControl::timeline) &&
            (binding.repeats || !press.autoRepeat)) {
            return binding.action;
        }
    }
    return Action::none;
}

FocusedControl focusedControlOf(const QWidget* widget) {
    if (widget == nullptr) {
        return FocusedControl::other;
    }
    // Needed twice below: an editable combo box takes typed text and counts as a text field, a
    // fixed one counts as a list. The editable case must be tested first, since the list test
    // accepts both.
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    if (qobject_cast<const QLineEdit*>(widget) != nullptr ||
        qobject_cast<const QTextEdit*>(widget) != nullptr ||
        qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
        (combo != nullptr && combo->isEditable())) {
        return FocusedControl::textField;
    }
    // qobject_cast accepts subclasses, so push buttons, tool buttons and check boxes all land
    // here.
    if (qobject_cast<const QAbstractButton*>(widget) != nullptr) {
        return FocusedControl::button;
    }
    if (qobject_cast<const QAbstractSlider*>(widget) != nullptr) {
        return FocusedControl::slider;
    }
    if (combo != nullptr || qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
        qobject_cast<const QTabBar*>(widget) != nullptr) {
        return FocusedControl::list;
    }
    if (qobject_cast<const TimelineView*>(widget) != nullptr) {
        return FocusedControl::timeline;
    }
    if (qobject_cast<const PreviewCanvasView*>(widget) != nullptr ||
        qobject_cast<const ResizeHandle*>(widget) != nullptr) {
        return FocusedControl::arrows;
    }
    return FocusedControl::other;
}

}  // namespace orvella
