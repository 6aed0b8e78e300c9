/*
 * Gives widgets their role in the design by setting dynamic properties that style sheet rules can
 * select on, together with what is set directly: fonts, icon sizes, cursors and tinted icons. Each
 * setter reads the theme in force at the widget where it needs one, sets its values, then stores
 * the property and polishes the widget again. For buttons the order matters: setButtonVariant
 * comes first, because setButtonIcon reads the stored variant and the icon size.
 */
#include "theme/style_roles.h"

#include <optional>

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QStyle>

#include "theme/app_theme.h"
#include "theme/icon_provider.h"

namespace orvella {
namespace {

constexpr int kIconTextGap = 8;
constexpr int kQtIconTextGap = 4;  // what QPushButton leaves by itself

// Qt does not match style sheet rules again when a dynamic property changes; unpolishing and
// polishing forces it. The new rules may change padding or font, so the layout is told as well.
void repolish(QWidget* widget) {
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->updateGeometry();
    widget->update();
}

void setProperty(QWidget* widget, const char* name, const QVariant& value) {
    widget->setProperty(name, value);
    repolish(widget);
}

const char* variantName(ButtonVariant variant) {
    switch (variant) {
        // Outlined is the unnamed default: setButtonIcon also uses the outlined colour for a
        // button with an empty or unset variant.
        case ButtonVariant::outlined:
            return "";
        case ButtonVariant::filled:
            return "filled";
        case ButtonVariant::text:
            return "text";
        case ButtonVariant::icon:
            return "icon";
        case ButtonVariant::tonalIcon:
            return "tonalIcon";
        case ButtonVariant::chip:
            return "chip";
        case ButtonVariant::segment:
            return "segment";
        case ButtonVariant::toastAction:
            return "toastAction";
    }
    return "";
}

const ButtonStyle* buttonStyle(const ComponentStyles& c, ButtonVariant variant) {
    switch (variant) {
        case ButtonVariant::outlined:
            return &c.outlinedButton;
        case ButtonVariant::filled:
            return &c.filledButton;
        case ButtonVariant::text:
            return &c.textButton;
        case ButtonVariant::icon:
            return &c.iconButton;
        case ButtonVariant::tonalIcon:
            return &c.tonalIconButton;
        // Chip, segment and toast action have no ButtonStyle. The caller handles the first two
        // itself, and a toast action keeps the font it has.
        default:
            return nullptr;
    }
}

void applyTextStyle(QLabel* label, const TextStyleSpec& spec, const QString& name) {
    // The font is set before the property, so the polish that follows sees both.
    label->setFont(spec.font());
    setProperty(label, "textStyle", name);
}

}  // namespace

void setButtonVariant(QAbstractButton* button, ButtonVariant variant) {
    const auto theme = AppTheme::of(button);
    // Starting from the button's own font keeps its family and size; only weight and letter
    // spacing are changed.
    QFont font = button->font();
    if (const ButtonStyle* style = buttonStyle(theme->components, variant)) {
        font.setWeight(static_cast<QFont::Weight>(style->fontWeight));
        font.setLetterSpacing(QFont::AbsoluteSpacing, style->letterSpacing);
    } else if (variant == ButtonVariant::chip) {
        font.setWeight(static_cast<QFont::Weight>(theme->components.chip.labelWeight));
        button->setIconSize(
            QSize(theme->components.chip.iconSize, theme->components.chip.iconSize));
    } else if (variant == ButtonVariant::segment) {
        font.setWeight(static_cast<QFont::Weight>(theme->components.segmentedButton.fontWeight));
    }
    // A separate test, because the icon variant has already gone through the ButtonStyle branch
    // above for its font.
    if (variant == ButtonVariant::icon) {
        button->setIconSize(QSize(24, 24));
    }
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    setProperty(button, "variant", QString::fromLatin1(variantName(variant)));
}

// The colours are fixed in the icon when it is made, so after a theme change this must be called
// again. The button's text must be set beforehand, since it decides the gap.
void setButtonIcon(QAbstractButton* button, const QString& iconName) {
    const auto theme = AppTheme::of(button);
    const ComponentStyles& c = theme->components;
    const QString variant = button->property("variant").toString();
    QColor color = c.outlinedButton.foreground;
    std::optional<QColor> checked;
    // The height is read because the width may include the gap from an earlier call; repeated
    // calls therefore do not widen the icon.
    int side = button->iconSize().height();
    if (variant == "filled") {
        color = c.filledButton.foreground;
    } else if (variant == "text") {
        color = c.textButton.foreground;
    } else if (variant == "icon") {
        color = c.iconButton.foreground;
    } else if (variant == "tonalIcon") {
        color = c.tonalIconButton.foreground;
    } else if (variant == "chip") {
        color = c.chip.icon;
        side = c.chip.iconSize;
    } else if (variant == "segment") {
        color = c.segmentedButton.foreground;
        // Shown while the button is checked; the other variants keep one colour in both states.
        checked = c.segmentedButton.selectedForeground;
    } else if (variant == "toastAction") {
        color = c.toast.action;
    }
    button->setIcon(IconProvider::shared().icon(iconName, color, checked));
    // With text, the icon is made 8 - 4 = 4 wider than high. An 18 icon becomes 22x18 with the
    // symbol at the left, and the 4 empty pixels plus Qt's own 4 make the gap of 8.
    const int gap = button->text().isEmpty() ? 0 : kIconTextGap - kQtIconTextGap;
    button->setIconSize(QSize(side + gap, side));
}

void setSegmentPosition(QAbstractButton* button, SegmentPosition position) {
    // Indexed by the enum's numeric value, so the names must stay in the order of the enumerators;
    // the same holds for the tables in setTextTone and setSurface.
    static constexpr const char* names[] = {"only", "first", "middle", "last"};
    setProperty(button, "segment", QString::fromLatin1(names[static_cast<int>(position)]));
}

void setTextStyle(QLabel* label, TextStyle style) {
    applyTextStyle(label, AppTheme::of(label)->text[style], textStyleName(style));
}

void setDialogTitle(QLabel* label) {
    applyTextStyle(label, AppTheme::of(label)->components.dialog.title, "dialogTitle");
}

void setAppBarTitle(QLabel* label) {
    applyTextStyle(label, AppTheme::of(label)->components.appBar.title, "appBarTitle");
}

void setTextTone(QLabel* label, TextTone tone) {
    // The empty first entry removes an earlier tone, so a label can go back to its normal colour.
    static constexpr const char* names[] = {"", "muted", "accent", "danger"};
    setProperty(label, "tone", QString::fromLatin1(names[static_cast<int>(tone)]));
}

void setSurface(QFrame* frame, Surface surface) {
    static constexpr const char* names[] = {"",       "card",    "dialog",         "toast",
                                            "appBar", "divider", "verticalDivider"};
    if (surface == Surface::divider || surface == Surface::verticalDivider) {
        // Without a frame shape QFrame draws no line of its own beside the styled divider.
        frame->setFrameShape(QFrame::NoFrame);
    }
    setProperty(frame, "surface", QString::fromLatin1(names[static_cast<int>(surface)]));
}

void setFieldError(QWidget* editor, bool error) {
    // Stored as a bool; passing false clears the mark, and the polish in setProperty updates the
    // look either way.
    setProperty(editor, "error", error);
}

}  // namespace orvella
