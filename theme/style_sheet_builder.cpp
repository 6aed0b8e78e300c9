/*
 * Turns the values of one AppTheme into the text of a single Qt style sheet. build() hands one
 * string list to the section writers, which append finished rules to it, and joins the list at the
 * end. Small helpers turn widths, colours and fonts into declarations, so rounding and
 * transparency are handled in one place. Where several rules match a widget, Qt takes the one with
 * the more specific selector and, between equals, the later one; the order of the sections and of
 * the rules inside them depends on this.
 */
#include "theme/style_sheet_builder.h"

#include <algorithm>
#include <cmath>

#include "theme/app_theme.h"

namespace orvella {
namespace {

// A rule: selector and declarations, one per line.
QString rule(const QString& selector, const QStringList& declarations) {
    // The last declaration gets its semicolon here, so callers pass theirs without one. An entry
    // may hold several declarations, as the text from fontDeclarations does, as long as it
    // separates them itself.
    return selector + " {\n    " + declarations.join(";\n    ") + ";\n}";
}

// Rounds to the nearest whole pixel, halves away from zero: 5.4 gives "5px" and 5.5 gives "6px".
// Negative values pass through with their sign.
QString px(double value) {
    return QString::number(static_cast<int>(std::lround(value))) + "px";
}

// Whole-pixel border width: anything visible stays at least one pixel wide.
int borderPixels(double width) {
    // Plain rounding would make a 0.4 border vanish; here it becomes 1. 1.4 also gives 1, 1.5
    // gives 2, and zero or a negative width gives 0.
    return width <= 0 ? 0 : std::max(1, static_cast<int>(std::lround(width)));
}

QString border(double width, const QColor& color) {
    const int pixels = borderPixels(width);
    // A fully transparent colour counts as no border, so it takes no room in the box. Themes use
    // Qt::transparent in this way to switch a border off without touching its width.
    if (pixels == 0 || color.alpha() == 0) {
        return "border: none";
    }
    return QString("border: %1px solid %2").arg(pixels).arg(StyleSheetBuilder::color(color));
}

// Returns three declarations as one string and leaves the last without a semicolon, because rule()
// adds it. The family is quoted since a name may contain a space. Letter spacing and line height
// of the spec are not carried over.
QString fontDeclarations(const TextStyleSpec& style) {
    return QString("font-family: \"%1\";\n    font-size: %2px;\n    font-weight: %3")
        .arg(style.family)
        .arg(style.pixelSize)
        .arg(style.weight);
}

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// A button variant as a set of rules for `selector`.
void buttonRules(QStringList& out, const QString& selector, const ButtonStyle& style) {
    const int borderWidth = borderPixels(style.borderWidth);
    // min-height and min-width measure the content box, inside padding and border.
    const int contentHeight =
        std::max(0, style.minHeight - 2 * style.paddingVertical - 2 * borderWidth);
    // An outlined button 44 high with 12 of vertical padding and a 1 pixel border leaves 44 - 24 -
    // 2 = 18 for its content. At a minimum width of 40 with 20 of horizontal padding the sum is 40
    // - 40 - 2 = -2, which the clamp turns into 0, so padding and text then decide the width.
    const int contentWidth =
        std::max(0, style.minWidth - 2 * style.paddingHorizontal - 2 * borderWidth);
    // The sheet takes one background colour and has no layer for a state overlay, so the overlay
    // is mixed into the background beforehand.
    const QColor hover = blendOver(style.background, style.overlay, style.overlayOpacity);
    out << rule(
        selector,
        {
            "background-color: " + StyleSheetBuilder::color(style.background),
            "color: " + StyleSheetBuilder::color(style.foreground),
            border(style.borderWidth, style.border),
            "border-radius: " + px(style.radius),
            QString("padding: %1 %2").arg(px(style.paddingVertical), px(style.paddingHorizontal)),
            "min-height: " + px(contentHeight),
            "min-width: " + px(contentWidth),
            QString("font-weight: %1").arg(style.fontWeight),
        });
    // Keyboard focus shows as the studio style's focus ring, not as a hover.
    out << rule(selector + ":hover, " + selector + ":pressed",
                {"background-color: " + StyleSheetBuilder::color(hover)});
    out << rule(selector + ":disabled",
                {
                    "background-color: " + StyleSheetBuilder::color(style.disabledBackground),
                    "color: " + StyleSheetBuilder::color(style.disabledForeground),
                    border(style.borderWidth, style.disabledBorder),
                });
}

}  // namespace

QString StyleSheetBuilder::color(const QColor& color) {
    // The hex form carries no alpha, so it is used at full opacity alone. Anything else keeps its
    // alpha as an integer: a ring colour with alpha 0x22 ends in 34.
    if (color.alpha() == 255) {
        return color.name(QColor::HexRgb).toUpper();
    }
    return QString("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// buttons() has to run before chipsAndSegments() and surfaces(). QPushButton:disabled and
// QPushButton[variant="chip"] are equally specific, and the chip's own disabled rule sets no
// background, so in the reverse order a disabled chip would take on the outlined button's disabled
// background.
QString StyleSheetBuilder::build() const {
    QStringList out;
    buttons(out);
    fields(out);
    chipsAndSegments(out);
    toggles(out);
    rangeControls(out);
    popups(out);
    surfaces(out);
    text(out);
    return out.join("\n\n") + "\n";
}

void StyleSheetBuilder::buttons(QStringList& out) const {
    const ComponentStyles& c = theme_.components;
    // A push button without a variant is outlined: the quiet default for
    // dialogs and secondary actions. The primary action opts into "filled".
    buttonRules(out, "QPushButton", c.outlinedButton);
    // The bare QPushButton rule matches buttons of every variant too. A variant therefore has to
    // set again what it wants different, and its attribute makes its selector the more specific
    // one.
    buttonRules(out, "QPushButton[variant=\"filled\"]", c.filledButton);
    buttonRules(out, "QPushButton[variant=\"text\"]", c.textButton);
    buttonRules(out, "QPushButton[variant=\"icon\"], QToolButton", c.iconButton);
    buttonRules(out, "QPushButton[variant=\"tonalIcon\"], QToolButton[variant=\"tonalIcon\"]",
                c.tonalIconButton);
    // As specific as QToolButton:hover and written after it, so the checked fill stays while the
    // pointer is over the button. The 0.16 is a fixed overlay strength, independent of the style's
    // overlayOpacity.
    out << rule("QToolButton:checked",
                {"background-color: " +
                 color(blendOver(c.iconButton.background, c.iconButton.overlay, 0.16))});
    out << rule("QToolButton::menu-indicator", {"image: none", "width: 0px"});
}

void StyleSheetBuilder::fields(QStringList& out) const {
    const FieldStyle& f = theme_.components.field;
    // Combo boxes are painted by the studio style from the same field style (a
    // sheet rule would hand their arrow to an image file). Spin boxes are boxes
    // like line edits and step by keyboard and wheel: their arrow buttons are
    // not shown, for the same reason.
    const QString editors = "QLineEdit, QAbstractSpinBox, QTextEdit, QPlainTextEdit";
    // A field keeps a border of at least one pixel even if its style asks for zero, unless the
    // border colour is fully transparent.
    const int borderWidth = std::max(1, borderPixels(f.borderWidth));
    // The focus border is never thinner than the resting one, which keeps focusShift at zero or
    // above.
    const int focusWidth = std::max(borderWidth, borderPixels(f.focusBorderWidth));
    // The focused border is drawn inside the same box: the padding gives way so
    // the text does not move when the field takes the focus.
    const int focusShift = focusWidth - borderWidth;
    const QColor disabledText = withOpacity(f.text, 0.38);

    out << rule(editors, {
                             "background-color: " + color(f.fill),
                             "color: " + color(f.text),
                             border(borderWidth, f.border),
                             "border-radius: " + px(f.radius),
                             "selection-background-color: " + color(theme_.colors.primaryContainer),
                             "selection-color: " + color(theme_.colors.onPrimaryContainer),
                         });
    // Padding is kept out of the shared rule because single-line boxes follow the theme while the
    // multi-line editors below use fixed values.
    out << rule("QLineEdit, QAbstractSpinBox",
                {QString("padding: %1 %2").arg(px(f.paddingVertical), px(f.paddingHorizontal))});
    // With borders of 1 and 2 the shift is 1, so padding of 16 and 14 becomes 15 and 13 and the
    // text stays put. A focus width of 1.4 rounds to 1, the shift is 0, and focus shows by the
    // border's colour alone.
    out << rule(
        "QLineEdit:focus, QAbstractSpinBox:focus",
        {border(focusWidth, f.focusBorder),
         QString("padding: %1 %2")
             .arg(px(f.paddingVertical - focusShift), px(f.paddingHorizontal - focusShift))});
    out << rule("QTextEdit, QPlainTextEdit", {"padding: 6px 8px"});
    out << rule("QTextEdit:focus, QPlainTextEdit:focus", {border(focusWidth, f.focusBorder)});
    // One attribute weighs as much as one :focus, so the position after the focus rules is what
    // keeps the error colour visible while the user types.
    out << rule(
        "QLineEdit[error=\"true\"], QTextEdit[error=\"true\"], "
        "QPlainTextEdit[error=\"true\"]",
        {border(borderWidth, f.errorBorder)});
    // Written after the error rule with equal weight, so a disabled editor shows the faded normal
    // border even when it is marked as an error.
    out << rule(
        "QLineEdit:disabled, QAbstractSpinBox:disabled, QTextEdit:disabled, "
        "QPlainTextEdit:disabled",
        {"color: " + color(disabledText), border(borderWidth, withOpacity(f.border, 0.6))});

    // Editors inside other widgets (a TextField, an editable combo box, a spin
    // box): the owner paints the box around them.
    out << rule(
        "QLineEdit[embedded=\"true\"], QLineEdit[embedded=\"true\"]:focus, "
        "QLineEdit[embedded=\"true\"]:disabled, QComboBox QLineEdit, "
        "QComboBox QLineEdit:focus",
        {"background: transparent", "border: none", "padding: 0px"});
    out << rule("QAbstractSpinBox::up-button, QAbstractSpinBox::down-button",
                {"width: 0px", "border: none"});

    const SurfaceStyle& menu = theme_.components.menu;
    // The drop-down list of a combo box is an item view, not a QMenu, so the menu's colours have
    // to be given to it separately. "outline: none" removes the focus rectangle around the current
    // item.
    out << rule(
        "QComboBox QAbstractItemView",
        {"background-color: " + color(menu.background), border(1, menu.border), "padding: 4px",
         "outline: none", "selection-background-color: " + color(theme_.colors.primaryContainer),
         "selection-color: " + color(theme_.colors.onPrimaryContainer)});
}

void StyleSheetBuilder::chipsAndSegments(QStringList& out) const {
    const ChipStyle& chip = theme_.components.chip;
    const QString chipSelector = "QPushButton[variant=\"chip\"]";
    // Chips are QPushButtons, so the outlined button's rule applies to them as well. Each property
    // that rule sets is set again here; "min-width: 0px", for one, lifts the outlined button's
    // minimum so that a short chip can be narrow.
    out << rule(chipSelector, {
                                  "background-color: " + color(chip.background),
                                  "color: " + color(chip.label),
                                  border(1, chip.border),
                                  "border-radius: " + px(chip.radius),
                                  "padding: 6px 12px",
                                  "min-height: 18px",
                                  "min-width: 0px",
                                  QString("font-weight: %1").arg(chip.labelWeight),
                              });
    // The tint is made from the chip's label colour at a fixed 0.08, unlike the buttons, which
    // bring their own overlay colour and strength.
    out << rule(chipSelector + ":hover",
                {"background-color: " + color(blendOver(chip.background, chip.label, 0.08))});
    // Has the same weight as the :hover rule above and must follow it. The combined :checked:hover
    // rule is more specific than both and brings the pointer tint back for selected chips.
    out << rule(chipSelector + ":checked", {"background-color: " + color(chip.selectedBackground)});
    out << rule(
        chipSelector + ":checked:hover",
        {"background-color: " + color(blendOver(chip.selectedBackground, chip.label, 0.08))});
    // Sets text and border but no background, so a chip that is both checked and disabled still
    // shows its selected fill.
    out << rule(chipSelector + ":disabled", {"color: " + color(withOpacity(chip.label, 0.38)),
                                             border(1, withOpacity(chip.border, 0.6))});

    const SegmentedButtonStyle& seg = theme_.components.segmentedButton;
    const QString segment = "QPushButton[variant=\"segment\"]";
    const QString radius = px(seg.radius);
    // Square corners are the starting point, and the position rules below round the outer ones.
    // The height includes the top and bottom border lines, hence the minus 2: a 40 pixel control
    // gets a content height of 38, with no vertical padding.
    out << rule(segment, {
                             "background-color: " + color(seg.background),
                             "color: " + color(seg.foreground),
                             border(1, seg.border),
                             "border-radius: 0px",
                             "padding: 0px 14px",
                             "min-height: " + px(seg.height - 2),
                             "min-width: 0px",
                             QString("font-weight: %1").arg(seg.fontWeight),
                         });
    // Neighbours share one border line: every segment after the first drops its left one.
    out << rule(segment + "[segment=\"middle\"], " + segment + "[segment=\"last\"]",
                {"border-left: none"});
    // Only the two outer corners are rounded, so the edge towards the next segment stays straight
    // and the row reads as one shape. A lone segment gets all four corners from the "only" rule.
    out << rule(segment + "[segment=\"first\"]",
                {"border-top-left-radius: " + radius, "border-bottom-left-radius: " + radius});
    out << rule(segment + "[segment=\"last\"]",
                {"border-top-right-radius: " + radius, "border-bottom-right-radius: " + radius});
    out << rule(segment + "[segment=\"only\"]", {"border-radius: " + radius});
    out << rule(segment + ":hover",
                {"background-color: " + color(blendOver(seg.background, seg.foreground, 0.08))});
    // Selection changes the text colour as well as the fill, which is why the tint for
    // :checked:hover is mixed from the selected pair of colours.
    out << rule(segment + ":checked", {"background-color: " + color(seg.selectedBackground),
                                       "color: " + color(seg.selectedForeground)});
    out << rule(segment + ":checked:hover",
                {"background-color: " +
                 color(blendOver(seg.selectedBackground, seg.selectedForeground, 0.08))});
    // Follows :checked with equal weight, so a disabled segment fades its text even when selected,
    // while the selected fill remains.
    out << rule(segment + ":disabled", {"color: " + color(withOpacity(seg.foreground, 0.38))});
}

void StyleSheetBuilder::toggles(QStringList& out) const {
    // The boxes and dots are painted by the studio style (exact border widths,
    // the check mark in the theme's colour); the sheet sets the label.
    const QColor ink = theme_.colors.onSurface;
    out << rule("QCheckBox, QRadioButton", {"color: " + color(ink), "spacing: 10px"});
    out << rule("QCheckBox:disabled, QRadioButton:disabled",
                {"color: " + color(withOpacity(ink, 0.38))});
}

void StyleSheetBuilder::rangeControls(QStringList& out) const {
    const ComponentStyles& c = theme_.components;
    const SliderStyle& s = c.slider;
    // Both disabled colours derive from onSurface rather than from the slider's accent: the thumb
    // at 0.38, the whole track at a fainter 0.12.
    const QColor disabled = withOpacity(theme_.colors.onSurface, 0.38);
    const QColor disabledTrack = withOpacity(theme_.colors.onSurface, 0.12);

    // The pressed thumb with its ring is 20 + 2 * 10 = 40 across, so the slider needs that much
    // room across its track or the ring would be cut off.
    out << rule("QSlider:horizontal", {"min-height: 40px"});
    out << rule("QSlider:vertical", {"min-width: 40px"});
    out << rule("QSlider::groove:horizontal",
                {"height: 4px", "border-radius: 2px", "background: " + color(s.inactiveTrack)});
    out << rule("QSlider::groove:vertical",
                {"width: 4px", "border-radius: 2px", "background: " + color(s.inactiveTrack)});
    // A horizontal slider fills from the left, before the handle, which is its sub-page. A
    // vertical one has its minimum at the bottom, so the filled part lies below the handle, its
    // add-page. This is why the two orientations are paired crosswise here and in the next rule.
    out << rule("QSlider::sub-page:horizontal, QSlider::add-page:vertical",
                {"border-radius: 2px", "background: " + color(s.activeTrack)});
    out << rule("QSlider::add-page:horizontal, QSlider::sub-page:vertical",
                {"border-radius: 2px", "background: " + color(s.inactiveTrack)});
    // The thumb is 20 across; pressed, a translucent ring of the accent widens it
    // to 40 without moving its centre.
    out << rule("QSlider::handle",
                {"background: " + color(s.thumb), "border: 0px solid transparent", "width: 20px",
                 "height: 20px", "border-radius: 10px"});
    // The groove is 4 thick and the thumb 20, so the thumb has to overhang by (20 - 4) / 2 = 8 on
    // both sides. Without the negative margin it would be squeezed into the groove.
    out << rule("QSlider::handle:horizontal", {"margin: -8px 0px"});
    out << rule("QSlider::handle:vertical", {"margin: 0px -8px"});
    // "background-clip: padding" keeps the thumb's colour inside the border; otherwise it would
    // show through the translucent ring. The radius doubles to 20 because the outer shape is now
    // 40 across.
    out << rule("QSlider::handle:pressed", {"border: 10px solid " + color(s.pressOverlay),
                                            "background-clip: padding", "border-radius: 20px"});
    // Across the groove the overhang grows to (40 - 4) / 2 = 18. Along it, -10 cancels the ring's
    // own width, so the handle takes up no more length than before. Change these margins together
    // with the ring and thumb sizes.
    out << rule("QSlider::handle:horizontal:pressed", {"margin: -18px -10px"});
    out << rule("QSlider::handle:vertical:pressed", {"margin: -10px -18px"});
    // Has to follow the coloured page rules, which are equally specific. Both sides of the handle
    // take the same colour, so on a disabled slider the handle's position alone shows the value.
    out << rule(
        "QSlider::sub-page:disabled, QSlider::add-page:disabled, "
        "QSlider::groove:disabled",
        {"background: " + color(disabledTrack)});
    out << rule("QSlider::handle:disabled", {"background: " + color(disabled)});

    const ProgressStyle& p = c.progress;
    // The bar is held to 4 pixels, too low for the percentage text, which is hidden by a
    // transparent colour.
    out << rule("QProgressBar",
                {"background-color: " + color(p.track), "border: none", "border-radius: 2px",
                 "max-height: 4px", "color: transparent", "text-align: center"});
    out << rule("QProgressBar::chunk",
                {"background-color: " + color(p.indicator), "border-radius: 2px"});

    const ScrollbarStyle& sb = c.scrollbar;
    const QString thickness = px(sb.thickness);
    out << rule("QScrollBar:vertical", {"background: " + color(sb.track), "width: " + thickness,
                                        "margin: 0px", "border: none"});
    out << rule("QScrollBar:horizontal", {"background: " + color(sb.track), "height: " + thickness,
                                          "margin: 0px", "border: none"});
    // The margin insets the thumb from the track's edges: a bar 12 thick shows a thumb of 12 - 4 =
    // 8, and a radius of 4 then gives it fully round ends.
    out << rule("QScrollBar::handle", {"background: " + color(sb.thumb),
                                       "border-radius: " + px(sb.radius), "margin: 2px"});
    // Keeps the thumb long enough to grab when the content is far longer than the view.
    out << rule("QScrollBar::handle:vertical", {"min-height: 32px"});
    out << rule("QScrollBar::handle:horizontal", {"min-width: 32px"});
    // Zero size takes the arrow buttons out of the layout, so the thumb's range runs the full
    // length of the bar.
    out << rule("QScrollBar::add-line, QScrollBar::sub-line",
                {"width: 0px", "height: 0px", "border: none", "background: none"});
    // Nothing is painted before and after the thumb, which lets the track colour of the bar itself
    // show.
    out << rule("QScrollBar::add-page, QScrollBar::sub-page", {"background: none"});
}

void StyleSheetBuilder::popups(QStringList& out) const {
    const ComponentStyles& c = theme_.components;
    const TooltipStyle& tip = c.tooltip;
    out << rule("QToolTip",
                {"background-color: " + color(tip.background), "color: " + color(tip.text),
                 border(1, tip.border), "border-radius: " + px(tip.radius), "padding: 4px 8px",
                 "font-size: " + px(tip.fontSize)});

    const SurfaceStyle& menu = c.menu;
    const QColor ink = theme_.colors.onSurface;
    out << rule("QMenu", {"background-color: " + color(menu.background), border(1, menu.border),
                          "border-radius: " + px(menu.radius), "padding: 6px"});
    // Resting items are transparent and show the menu's fill. The highlight is therefore blended
    // over that same fill.
    out << rule("QMenu::item", {"color: " + color(ink), "background: transparent",
                                "padding: 8px 20px 8px 12px", "border-radius: 6px"});
    out << rule(
        "QMenu::item:selected",
        {"background-color: " + color(blendOver(menu.background, theme_.colors.primary, 0.08))});
    out << rule("QMenu::item:disabled", {"color: " + color(withOpacity(ink, 0.38))});
    out << rule("QMenu::separator",
                {"height: 1px", "background: " + color(theme_.divider), "margin: 6px 8px"});

    // A dialog window gets its fill alone. The border and radius of the dialog style go to frames
    // with the "dialog" surface, in surfaces().
    out << rule("QDialog", {"background-color: " + color(c.dialog.surface.background)});
}

void StyleSheetBuilder::surfaces(QStringList& out) const {
    const ComponentStyles& c = theme_.components;
    // Writes the rule for one value of the "surface" property. The 1 pixel border goes through
    // border(), so a style with a transparent border gets none. No rule is written for the plain
    // surface.
    const auto box = [&](const char* name, const SurfaceStyle& s) {
        out << rule(QString("QFrame[surface=\"%1\"]").arg(name),
                    {"background-color: " + color(s.background), border(1, s.border),
                     "border-radius: " + px(s.radius)});
    };
    box("card", c.card);
    box("dialog", c.dialog.surface);
    box("toast", c.toast.surface);

    const AppBarStyle& bar = c.appBar;
    // "border: none" must precede the bottom line, since the shorthand resets all four sides. The
    // visible line counts towards the bar's height: 64 with a line becomes a content height of 63
    // plus 1, while 56 without one stays 56.
    out << rule(
        "QFrame[surface=\"appBar\"]",
        {"background-color: " + color(bar.background), "border: none",
         bar.bottomBorder.alpha() == 0 ? QString("border-bottom: none")
                                       : "border-bottom: 1px solid " + color(bar.bottomBorder),
         "min-height: " + px(bar.height - (bar.bottomBorder.alpha() == 0 ? 0 : 1))});
    // Equal minimum and maximum pin the thickness at one pixel whatever the layout offers.
    out << rule("QFrame[surface=\"divider\"]",
                {"background-color: " + color(theme_.divider), "border: none", "min-height: 1px",
                 "max-height: 1px"});
    out << rule("QFrame[surface=\"verticalDivider\"]",
                {"background-color: " + color(theme_.divider), "border: none", "min-width: 1px",
                 "max-width: 1px"});

    const ToastStyle& toast = c.toast;
    // This selector names two types and one attribute, which makes it more specific than
    // QLabel[textStyle=...] or QLabel[tone=...]. The toast's text colour therefore holds for such
    // labels too, although text() writes its rules later.
    out << rule("QFrame[surface=\"toast\"] QLabel", {"color: " + color(toast.text)});
    // No min-width is set, so the one from the outlined button's rule carries over to toast
    // actions.
    out << rule("QPushButton[variant=\"toastAction\"]",
                {"background: transparent", "border: none", "border-radius: 6px",
                 "color: " + color(toast.action), "padding: 8px 12px", "min-height: 20px",
                 "font-weight: 600"});
    // The action itself is transparent, so the tint is mixed over the toast's background, the
    // colour actually seen behind it.
    out << rule(
        "QPushButton[variant=\"toastAction\"]:hover",
        {"background-color: " + color(blendOver(toast.surface.background, toast.action, 0.08))});
}

void StyleSheetBuilder::text(QStringList& out) const {
    // Casting the index back to TextStyle relies on the enumerators running from 0 to
    // kTextStyleCount - 1 without gaps. A style added to the enum needs the count raised, or it
    // gets no rule.
    for (std::size_t i = 0; i < kTextStyleCount; ++i) {
        const auto style = static_cast<TextStyle>(i);
        const TextStyleSpec& spec = theme_.text[style];
        out << rule(QString("QLabel[textStyle=\"%1\"]").arg(textStyleName(style)),
                    {fontDeclarations(spec), "color: " + color(spec.color)});
    }
    const ComponentStyles& c = theme_.components;
    // These two names are not TextStyle values; their fonts come from the component styles. They
    // share the "textStyle" property with the others, so a label carries either a title look or a
    // text style.
    out << rule("QLabel[textStyle=\"dialogTitle\"]",
                {fontDeclarations(c.dialog.title), "color: " + color(c.dialog.title.color)});
    out << rule("QLabel[textStyle=\"appBarTitle\"]",
                {fontDeclarations(c.appBar.title), "color: " + color(c.appBar.title.color)});
    // Tones come last so they win over a text style's own colour.
    out << rule("QLabel[tone=\"muted\"]", {"color: " + color(theme_.colors.onSurfaceVariant)});
    out << rule("QLabel[tone=\"accent\"]", {"color: " + color(theme_.colors.primary)});
    out << rule("QLabel[tone=\"danger\"]", {"color: " + color(theme_.colors.error)});
}

}  // namespace orvella
