#pragma once

// The Custom Timeline editor's keys, decided in one place. While the editor is
// the visible workflow it sees every key press before the focused widget does
// and asks this map what the press means there; the screen and the timeline
// strip then carry the action out (ManualEditorScreen, TimelineView::act).
//
// A focused control gets its own keys first, whatever the modifiers: a text
// field every key; a button Space (it presses itself) and Enter or Return
// (the map answers pressButton, as a push button outside a dialog ignores
// them); a slider the arrows, Home, End, Page Up and Page Down; a list, combo
// box or tab bar the same and Space, Enter and Return; the canvas and the
// resize handles the arrows.
//
// The editor's keys, where the focused control leaves them (Ctrl stands for
// Ctrl or Meta):
//   Ctrl+Z undo; Ctrl+Shift+Z and Ctrl+Y redo;
//   Space (any modifiers) play or pause;
//   Delete, Backspace the selected clip (the screen skips a locked one);
//   Home, End the playhead to the timeline's start or end.
// With the timeline strip focused, also:
//   Up, Down (any modifiers) the previous or next clip;
//   Left, Right the playhead by 0.1 s, with Shift by 1 s;
//   Ctrl+Left, Ctrl+Right the selected clip by 0.5 s (smaller steps would
//     snap back);
//   + or = zoom in, - zoom out;
//   the Menu key or Shift+F10 the selected clip's menu at the playhead.
// A held key repeats the strip's selecting, nudging, moving and zooming;
// every other key acts once per press.
//
// A new key is a row in the map's table and a case where its action is
// carried out.

#include <QtCore/qnamespace.h>

class QWidget;

namespace orvella {

enum class EditorKeyAction {
    none,  // not the editor's: the key goes to the focused widget
    pressButton,
    undo,
    redo,
    togglePlayback,
    deleteSelectedClip,
    playheadToStart,
    playheadToEnd,
    // The timeline strip's.
    selectPreviousClip,
    selectNextClip,
    playheadBack,
    playheadForward,
    playheadBackSecond,
    playheadForwardSecond,
    moveClipBack,
    moveClipForward,
    zoomIn,
    zoomOut,
    openClipMenu,
};

// The focused widget, as far as keys go.
enum class FocusedControl {
    other,  // the editor itself, panels, anything without keys of its own
    textField,
    button,
    slider,
    list,
    arrows,  // the preview canvas, the resize handles
    timeline,
};

struct EditorKeyPress {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat = false;
};

EditorKeyAction editorKeyAction(const EditorKeyPress& press, FocusedControl focused);

// What kind of control `widget` is; other for none.
FocusedControl focusedControlOf(const QWidget* widget);

}  // namespace orvella
