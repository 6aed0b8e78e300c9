/*
 * Draws check boxes, radio buttons, arrows, the focus ring and combo boxes in the current theme's
 * colours, and leaves everything else to Fusion. Qt asks for sizes and rectangles through
 * sizeFromContents, pixelMetric and subControlRect, then paints through drawPrimitive and
 * drawComplexControl, which hand over to the private draw methods. The measuring and drawing sides
 * share the constants below, so a change to one must suit the other. No theme is stored here: each
 * method that needs one looks it up from the widget, so a repaint picks up the theme then in
 * force.
 */
#include "theme/studio_style.h"

#include <cmath>

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include "theme/app_theme.h"

namespace orvella {
namespace {

// Check boxes and radio buttons are drawn at this size whatever the option's rectangle is;
// pixelMetric reports the same number so that layouts reserve enough room.
constexpr int kIndicatorSize = 18;
constexpr int kArrowWidth = 20;  // combo and spin arrows
constexpr int kArrowMargin = 8;  // from the field's right edge

// Scales the alpha the colour already has: an opaque colour goes to 0.38, a half-transparent one
// to 0.19.
QColor disabled(QColor color) {
    color.setAlphaF(color.alphaF() * 0.38f);
    return color;
}

bool isEnabled(const QStyleOption* option) {
    return option->state & QStyle::State_Enabled;
}

}  // namespace

// The proxy style takes ownership of the Fusion style it is given.
StudioStyle::StudioStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void StudioStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_IndicatorCheckBox:
        // Check marks in item views come here as well, so lists and trees match the stand-alone
        // check box.
        case PE_IndicatorItemViewItemCheck:
            drawCheckBox(option, painter, widget);
            return;
        case PE_IndicatorRadioButton:
            drawRadioButton(option, painter, widget);
            return;
        case PE_IndicatorArrowDown:
        case PE_IndicatorArrowUp:
        case PE_IndicatorArrowLeft:
        case PE_IndicatorArrowRight:
        case PE_IndicatorSpinUp:
        case PE_IndicatorSpinDown:
        case PE_IndicatorSpinPlus:
        case PE_IndicatorSpinMinus:
            drawChevron(element, option, painter, widget);
            return;
        case PE_FrameFocusRect:
            drawFocusRing(option, painter, widget);
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

// Three looks share one box: filled with a tick, filled with a dash for the partial state, or only
// an outline. Partial is tested first when the mark is drawn, so it wins if both flags are set.
void StudioStyle::drawCheckBox(const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const CheckboxStyle& style = AppTheme::of(widget)->components.checkbox;
    const bool enabled = isEnabled(option);
    const bool on = option->state & State_On;
    const bool partial = option->state & State_NoChange;

    const QRectF box = QRectF(0, 0, kIndicatorSize, kIndicatorSize)
                           .translated(option->rect.center() - QPointF(kIndicatorSize / 2.0 - 0.5,
                                                                       kIndicatorSize / 2.0 - 0.5));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on || partial) {
        painter->setPen(Qt::NoPen);
        // A disabled filled box takes the faded border colour instead of the fill, and its mark
        // takes the surface colour so that it still stands out.
        painter->setBrush(enabled ? style.fill : disabled(style.border));
        painter->drawRoundedRect(box, 2, 2);
        QPen mark(enabled ? style.check : AppTheme::of(widget)->colors.surface, 2);
        mark.setCapStyle(Qt::RoundCap);
        mark.setJoinStyle(Qt::RoundJoin);
        painter->setPen(mark);
        painter->setBrush(Qt::NoBrush);
        if (partial) {
            painter->drawLine(QPointF(box.left() + 4.5, box.center().y()),
                              QPointF(box.right() - 4.5, box.center().y()));
        } else {
            QPainterPath tick;
            // The tick's points are fixed offsets in an 18x18 box: 3.4 right and down, then 6.2
            // right and 6.8 up. They do not follow kIndicatorSize, so a new size needs new points.
            tick.moveTo(box.left() + 4.2, box.top() + 9.2);
            tick.lineTo(box.left() + 7.6, box.top() + 12.6);
            tick.lineTo(box.left() + 13.8, box.top() + 5.8);
            painter->drawPath(tick);
        }
    } else {
        const double width = style.borderWidth;
        painter->setPen(QPen(enabled ? style.border : disabled(style.border), width));
        painter->setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half the width. With a border of 2
        // it moves in by 1 and the stroke's outer edge lies exactly on the box.
        painter->drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), 2, 2);
    }
    painter->restore();
}

void StudioStyle::drawFocusRing(const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    // Only keyboard focus is shown: a click also focuses, and a ring after
    // every click would look like a stuck state.
    if (!(option->state & State_KeyboardFocusChange)) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(AppTheme::of(widget)->colors.primary, 2));
    painter->setBrush(Qt::NoBrush);
    // The inset of 1 is half the pen's width and keeps the whole ring inside the rectangle, where
    // it is not clipped.
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 5, 5);
    painter->restore();
}

// Uses the check box colours, so the two controls always match. The ring takes the fill colour
// when selected and the border colour otherwise.
void StudioStyle::drawRadioButton(const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const CheckboxStyle& style = AppTheme::of(widget)->components.checkbox;
    const bool enabled = isEnabled(option);
    const bool on = option->state & State_On;
    const QColor ring = on ? style.fill : style.border;
    const QPointF centre = QRectF(option->rect).center();
    // A ring thinner than 1.5 is widened to 1.5, so a theme border of 1 affects check boxes but
    // not radio buttons.
    const double width = std::max(style.borderWidth, 1.5);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(enabled ? ring : disabled(ring), width));
    painter->setBrush(Qt::NoBrush);
    // The radius is cut by half the pen so that the outer edge stays 18 across: with width 1.5 the
    // path's radius is 8.25 and the stroke reaches 9.
    painter->drawEllipse(centre, kIndicatorSize / 2.0 - width / 2,
                         kIndicatorSize / 2.0 - width / 2);
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(enabled ? style.fill : disabled(style.fill));
        // The dot is 9 across. Inside a ring of width 1.5 this leaves a gap of 3 between dot and
        // ring.
        painter->drawEllipse(centre, 4.5, 4.5);
    }
    painter->restore();
}

// Draws an open two-stroke arrow centred in the option's rectangle. The element picks only the
// direction; colour and size come from the theme and the rectangle.
void StudioStyle::drawChevron(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    const auto theme = AppTheme::of(widget);
    const QColor color =
        isEnabled(option) ? theme->components.field.label : disabled(theme->components.field.label);
    const QRectF rect = option->rect;
    // The smaller side sets the size, with 12 as the upper limit. The combo arrow's 20-wide area
    // in a 40-high field gives half = 6, so a = 3.72 and b = 1.92: a chevron 7.44 wide and 3.84
    // deep.
    const double half = std::min({rect.width(), rect.height(), 12.0}) / 2.0;
    const QPointF c = rect.center();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->setPen(pen);
    const double a = half * 0.62;  // half the chevron's width
    const double b = half * 0.32;  // half its depth
    QPolygonF points;
    switch (element) {
        case PE_IndicatorArrowUp:
        case PE_IndicatorSpinUp:
        // Plus and minus spin buttons get arrows too: plus points up here, and minus falls to the
        // default case and points down.
        case PE_IndicatorSpinPlus:
            points << QPointF(c.x() - a, c.y() + b) << QPointF(c.x(), c.y() - b)
                   << QPointF(c.x() + a, c.y() + b);
            break;
        case PE_IndicatorArrowLeft:
            points << QPointF(c.x() + b, c.y() - a) << QPointF(c.x() - b, c.y())
                   << QPointF(c.x() + b, c.y() + a);
            break;
        case PE_IndicatorArrowRight:
            points << QPointF(c.x() - b, c.y() - a) << QPointF(c.x() + b, c.y())
                   << QPointF(c.x() - b, c.y() + a);
            break;
        // Covers the down arrow, spin down and spin minus, and gives any other element a downward
        // chevron.
        default:
            points << QPointF(c.x() - a, c.y() - b) << QPointF(c.x(), c.y() + b)
                   << QPointF(c.x() + a, c.y() - b);
    }
    painter->drawPolyline(points);
    painter->restore();
}

// Paints the filled, rounded background of a combo box. Focus changes both the border's colour and
// its width; the disabled state fades the border but leaves the fill as it is.
void StudioStyle::drawFieldBox(const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const FieldStyle& style = AppTheme::of(widget)->components.field;
    const bool focused = option->state & State_HasFocus;
    QColor border = focused ? style.focusBorder : style.border;
    const double width = focused ? style.focusBorderWidth : style.borderWidth;
    if (!isEnabled(option)) {
        border.setAlphaF(border.alphaF() * 0.6f);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(border, width));
    painter->setBrush(style.fill);
    // Moving the path in by half the border keeps the outer edge in place, so a thicker focus
    // border grows inwards and the field does not seem to change size.
    painter->drawRoundedRect(
        QRectF(option->rect).adjusted(width / 2, width / 2, -width / 2, -width / 2), style.radius,
        style.radius);
    painter->restore();
}

void StudioStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (control == CC_ComboBox) {
        drawFieldBox(option, painter, widget);
        // Copying into a plain QStyleOption keeps the state flags, so the arrow is dimmed with a
        // disabled field, while the rectangle can be replaced without touching the caller's
        // option.
        QStyleOption arrow(*option);
        arrow.rect = subControlRect(control, option, SC_ComboBoxArrow, widget);
        drawChevron(PE_IndicatorArrowDown, &arrow, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect StudioStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    const QRect r = option->rect;
    const FieldStyle& field = AppTheme::of(widget)->components.field;
    const int pad = field.paddingHorizontal;
    // QRect::right() is the last pixel inside, hence the + 1. A field 200 wide starting at 0 gives
    // 199 - 8 - 20 + 1 = 172: the arrow covers 172 to 191 and 8 pixels stay free.
    const int arrowLeft = r.right() - kArrowMargin - kArrowWidth + 1;
    if (control == CC_ComboBox) {
        switch (subControl) {
            case SC_ComboBoxArrow:
                return {arrowLeft, r.top(), kArrowWidth, r.height()};
            case SC_ComboBoxEditField:
                // The text runs from the left padding to 4 pixels before the arrow area. With a
                // padding of 12 and arrowLeft at 172 it is 156 wide.
                return QRect(r.left() + pad, r.top() + 1, arrowLeft - 4 - (r.left() + pad),
                             r.height() - 2);
            case SC_ComboBoxFrame:
            case SC_ComboBoxListBoxPopup:
                return r;
            default:
                break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

// Adds up the same parts that subControlRect takes away, so the text gets exactly the width it
// asked for. Contents of 100 with a padding of 12 give 144; there the arrow starts at 116 and the
// edit field is 116 - 4 - 12 = 100 wide. Change both methods together.
QSize StudioStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& contents, const QWidget* widget) const {
    if (type == CT_ComboBox) {
        const FieldStyle& field = AppTheme::of(widget)->components.field;
        // Rounded up so that a fractional border still fits: 1.5 reserves 2 pixels at the top and
        // bottom.
        const int border = static_cast<int>(std::ceil(field.borderWidth));
        const int text = option->fontMetrics.height();
        return {contents.width() + field.paddingHorizontal + 4 + kArrowWidth + kArrowMargin,
                text + 2 * field.paddingVertical + 2 * border};
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int StudioStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kIndicatorSize;
        // This is the default icon size of buttons, and setButtonIcon builds on it when no other
        // size has been set.
        case PM_ButtonIconSize:
        case PM_SmallIconSize:
            return 18;
        case PM_ToolBarIconSize:
            return 24;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int StudioStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    switch (hint) {
        case SH_DialogButtonBox_ButtonsHaveIcons:
            return 0;
        case SH_ComboBox_Popup:
            // A drop-down list under the field rather than a menu over it.
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void StudioStyle::polish(QWidget* widget) {
    // The base style polishes first, so the attribute set below is not undone by it.
    QProxyStyle::polish(widget);
    // Popups draw their own rounded box from the style sheet; the window behind
    // it must be see-through at the corners.
    const bool roundedPopup = qobject_cast<QMenu*>(widget) != nullptr ||
                              widget->inherits("QTipLabel") ||
                              widget->inherits("QComboBoxPrivateContainer");
    // Tooltips and the combo box's popup container are private Qt classes, so they are recognised
    // by class name; only QMenu can be tested with a cast.
    if (roundedPopup) {
        widget->setAttribute(Qt::WA_TranslucentBackground);
    }
}

}  // namespace orvella
