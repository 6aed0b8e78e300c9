#pragma once

#include <QString>

#include "theme/text_theme.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QWidget;

namespace orvella {

// How a widget opts into one of the theme's looks. Each setter records a
// dynamic property the style sheet matches on, sets what a style sheet cannot
// (letter spacing, icon size) from the theme in force at the widget, and
// re-polishes it so a change shows at once.

enum class ButtonVariant {
    outlined,     // the default of a plain QPushButton
    filled,       // the primary action
    text,         // quiet actions ("Switch profile", "Skip tour")
    icon,         // a push button that shows only an icon (QToolButton is one already)
    tonalIcon,    // an icon button on a soft accent fill
    chip,         // checkable choice and filter chips
    segment,      // one part of a SegmentedButton
    toastAction,  // the action of a toast ("Undo")
};
void setButtonVariant(QAbstractButton* button, ButtonVariant variant);

// Gives a button the icon `iconName` in its variant's text colour. Beside
// text, the icon keeps the design's 8-pixel gap (Qt's own is 4).
void setButtonIcon(QAbstractButton* button, const QString& iconName);

// Where a segment sits in its row: the ends are rounded, neighbours share a border.
enum class SegmentPosition { only, first, middle, last };
void setSegmentPosition(QAbstractButton* button, SegmentPosition position);

void setTextStyle(QLabel* label, TextStyle style);
void setDialogTitle(QLabel* label);
void setAppBarTitle(QLabel* label);

// A colour for a label other than its style's own.
enum class TextTone { normal, muted, accent, danger };
void setTextTone(QLabel* label, TextTone tone);

enum class Surface { plain, card, dialog, toast, appBar, divider, verticalDivider };
void setSurface(QFrame* frame, Surface surface);

// Marks an editor (QLineEdit, QTextEdit, QPlainTextEdit) as holding an error.
void setFieldError(QWidget* editor, bool error);

}  // namespace orvella
