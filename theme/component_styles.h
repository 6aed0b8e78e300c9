#pragma once

#include <QColor>
#include <QFont>

#include "theme/text_theme.h"

namespace orvella {

// The look of each component a theme styles. The style sheet (StyleSheetBuilder),
// the studio style's painted indicators (StudioStyle) and the few custom
// widgets that style sheets cannot express all read these values, so a theme is
// described once. Lengths are device-independent pixels.

// Push buttons in their four variants. `overlay` is laid over the background at
// `overlayOpacity` while the button is hovered or pressed.
struct ButtonStyle {
    QColor background = Qt::transparent;
    QColor foreground;
    QColor border = Qt::transparent;
    double borderWidth = 0;
    QColor overlay;
    double overlayOpacity = 0.08;
    int minWidth = 0;
    int minHeight = 40;
    int paddingHorizontal = 16;
    int paddingVertical = 10;
    int radius = 6;
    int fontWeight = QFont::Medium;
    double letterSpacing = 0.1;
    QColor disabledBackground = Qt::transparent;
    QColor disabledForeground;
    QColor disabledBorder = Qt::transparent;

    friend bool operator==(const ButtonStyle&, const ButtonStyle&) = default;
};

// Text fields: `label` colours the label, the hint and the prefix icon.
struct FieldStyle {
    QColor fill;
    QColor text;
    QColor label;
    QColor border;
    QColor focusBorder;
    QColor errorBorder;
    double borderWidth = 1;
    double focusBorderWidth = 2;
    int paddingHorizontal = 14;
    int paddingVertical = 16;
    int radius = 6;
    bool floatingLabel = true;  // the label rises when the field has content or focus

    friend bool operator==(const FieldStyle&, const FieldStyle&) = default;
};

struct ChipStyle {
    QColor background;
    QColor selectedBackground;
    QColor border;
    QColor label;
    QColor icon;
    int radius = 8;
    int iconSize = 18;
    int labelWeight = QFont::Medium;

    friend bool operator==(const ChipStyle&, const ChipStyle&) = default;
};

struct SegmentedButtonStyle {
    QColor background;
    QColor selectedBackground;
    QColor foreground;
    QColor selectedForeground;
    QColor border;
    int radius = 20;
    int height = 40;
    int fontWeight = QFont::Medium;

    friend bool operator==(const SegmentedButtonStyle&, const SegmentedButtonStyle&) = default;
};

struct SwitchStyle {
    QColor thumbOn;
    QColor thumbOff;
    QColor trackOn;
    QColor trackOff;
    QColor outlineOn;
    QColor outlineOff;

    friend bool operator==(const SwitchStyle&, const SwitchStyle&) = default;
};

struct CheckboxStyle {
    QColor fill;  // when checked; transparent otherwise
    QColor check;
    QColor border;
    double borderWidth = 2;

    friend bool operator==(const CheckboxStyle&, const CheckboxStyle&) = default;
};

struct ProgressStyle {
    QColor indicator;
    QColor track;

    friend bool operator==(const ProgressStyle&, const ProgressStyle&) = default;
};

struct SliderStyle {
    QColor activeTrack;
    QColor inactiveTrack;
    QColor thumb;
    QColor pressOverlay;  // carries its own opacity

    friend bool operator==(const SliderStyle&, const SliderStyle&) = default;
};

struct ScrollbarStyle {
    QColor thumb;
    QColor track;
    int radius = 4;
    int thickness = 12;

    friend bool operator==(const ScrollbarStyle&, const ScrollbarStyle&) = default;
};

// Cards, menus, dialogs and toasts: a rounded box.
struct SurfaceStyle {
    QColor background;
    QColor border = Qt::transparent;
    int radius = 8;

    friend bool operator==(const SurfaceStyle&, const SurfaceStyle&) = default;
};

struct TooltipStyle {
    QColor background;
    QColor border = Qt::transparent;
    QColor text;
    int radius = 4;
    int fontSize = 12;

    friend bool operator==(const TooltipStyle&, const TooltipStyle&) = default;
};

struct AppBarStyle {
    QColor background;
    QColor foreground;
    QColor bottomBorder = Qt::transparent;  // a 1-pixel line under the bar
    int height = 56;
    TextStyleSpec title;

    friend bool operator==(const AppBarStyle&, const AppBarStyle&) = default;
};

struct DialogStyle {
    SurfaceStyle surface;
    TextStyleSpec title;

    friend bool operator==(const DialogStyle&, const DialogStyle&) = default;
};

struct ToastStyle {
    SurfaceStyle surface;
    QColor text;
    QColor action;
    bool floating = true;

    friend bool operator==(const ToastStyle&, const ToastStyle&) = default;
};

struct ComponentStyles {
    AppBarStyle appBar;
    SurfaceStyle card;
    ButtonStyle filledButton;
    ButtonStyle outlinedButton;
    ButtonStyle textButton;
    ButtonStyle iconButton;
    // An icon button on a soft accent fill, for actions that stand out less
    // than a filled button and more than a plain icon ("Add video", play).
    ButtonStyle tonalIconButton;
    FieldStyle field;
    ChipStyle chip;
    SegmentedButtonStyle segmentedButton;
    SwitchStyle switchStyle;
    CheckboxStyle checkbox;
    ProgressStyle progress;
    SliderStyle slider;
    ScrollbarStyle scrollbar;
    TooltipStyle tooltip;
    SurfaceStyle menu;
    DialogStyle dialog;
    ToastStyle toast;

    friend bool operator==(const ComponentStyles&, const ComponentStyles&) = default;
};

}  // namespace orvella
