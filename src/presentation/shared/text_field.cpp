/*
 * Wraps a line editor in a painted box with a label that moves between two places. Text and focus
 * changes lead to updateLabel, which picks the label's target and sets or animates lift_, and
 * painting derives the label's size and position from that number. The layout margins reserve
 * space for the icon and the raised label, and both the size hints and the label rectangle are
 * read from them, so updateMargins must run whenever the label, icon or theme changes.
 */
#include "presentation/shared/text_field.h"

#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QVariantAnimation>

#include "presentation/shared/platform_accessibility.h"
#include "theme/app_theme.h"
#include "theme/icon_provider.h"

namespace orvella {
namespace {

constexpr int kIconSize = 20;
constexpr int kIconGap = 12;
constexpr int kLabelRestSize = 16;  // the resting label reads like the text
constexpr int kLabelRaisedSize = 12;
constexpr int kTextHeight = 20;
constexpr int kLabelRoom = 14;  // extra height that makes room for the raised label

// Blends the two label sizes and rounds, as pixel sizes are whole numbers: a lift of 0.5 gives 16
// - 4 × 0.5 = 14.
QFont labelFont(const QFont& base, double lift) {
    QFont font = base;
    font.setPixelSize(
        static_cast<int>(std::lround(kLabelRestSize + (kLabelRaisedSize - kLabelRestSize) * lift)));
    return font;
}

}  // namespace

TextField::TextField(QWidget* parent)
    : QWidget(parent), editor_(new QLineEdit(this)), liftMotion_(new QVariantAnimation(this)) {
    // Focus given to this widget goes to the editor, which is why the code asks
    // editor_->hasFocus() and not its own.
    setFocusProxy(editor_);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    editor_->setProperty("embedded", true);
    editor_->setFrame(false);
    QFont font = editor_->font();
    font.setPixelSize(kLabelRestSize);
    editor_->setFont(font);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(editor_);
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
        updateLabel(true);
        // The label follows each text change, but only those made outside setText are passed on as
        // edits.
        if (!showing_) {
            emit edited(text);
        }
    });

    liftMotion_->setDuration(150);
    liftMotion_->setEasingCurve(QEasingCurve::OutCubic);
    connect(liftMotion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        lift_ = value.toDouble();
        update();
    });
    updateMargins();
}

QString TextField::text() const {
    return editor_->text();
}
void TextField::setText(const QString& text) {
    // The editor emits textChanged during its setText call, so the flag is still set when the
    // handler runs. The rollback then restores the former value on leaving the scope.
    const QScopedValueRollback showing(showing_, true);
    editor_->setText(text);
}

void TextField::setLabel(const QString& label) {
    label_ = label;
    setAccessibleName(label);
    editor_->setAccessibleName(label);
    updateMargins();
    // A new label takes its place at once, without animation.
    updateLabel(false);
}

void TextField::setHint(const QString& hint) {
    hint_ = hint;
    updateLabel(false);
}

void TextField::setPrefixIcon(const QString& iconName) {
    prefixIcon_ = iconName;
    updateMargins();
    update();
}

void TextField::setError(bool error) {
    if (error != error_) {
        error_ = error;
        update();
    }
}

bool TextField::labelRaised() const {
    // Without a floating label in the theme, or with no label text, this counts as raised, so the
    // hint is not held back.
    return !AppTheme::of(this)->components.field.floatingLabel || label_.isEmpty() ||
           editor_->hasFocus() || !editor_->text().isEmpty();
}

void TextField::updateLabel(bool animate) {
    const bool raised = labelRaised();
    // The hint only shows once the label is out of the way.
    editor_->setPlaceholderText(raised ? hint_ : QString());
    const double target = raised ? 1.0 : 0.0;
    liftMotion_->stop();
    // A lift already at its target still needs the repaint: focusing a field that has text leaves
    // the label where it is but changes the border colour.
    if (!animate || !isVisible() || reducedMotionRequested() || lift_ == target) {
        lift_ = target;
        update();
        return;
    }
    liftMotion_->setStartValue(lift_);
    liftMotion_->setEndValue(target);
    liftMotion_->start();
}

void TextField::updateMargins() {
    const FieldStyle& style = AppTheme::of(this)->components.field;
    // A prefix icon moves the text right by 20 + 12 = 32 pixels.
    const int left = style.paddingHorizontal + (prefixIcon_.isEmpty() ? 0 : kIconSize + kIconGap);
    const int extraTop = label_.isEmpty() ? 0 : kLabelRoom;
    layout()->setContentsMargins(left, style.paddingVertical + extraTop, style.paddingHorizontal,
                                 style.paddingVertical);
    // The size hints are computed from these margins, so the parent layout has to be told to ask
    // again.
    updateGeometry();
}

QSize TextField::sizeHint() const {
    const QMargins m = layout()->contentsMargins();
    return {240, m.top() + kTextHeight + m.bottom()};
}

QSize TextField::minimumSizeHint() const {
    const QMargins m = layout()->contentsMargins();
    return {m.left() + 40 + m.right(), m.top() + kTextHeight + m.bottom()};
}

QRectF TextField::labelRect(double lift) const {
    const QMargins m = layout()->contentsMargins();
    const QRectF resting(m.left(), m.top(), width() - m.left() - m.right(), kTextHeight);
    // The raised label sits 16 pixels above the text's top and is 16 high, so it ends exactly
    // where the text begins. Halfway, at a lift of 0.5, it starts 8 pixels above and is 18 high.
    const QRectF raised(m.left(), m.top() - kLabelRoom - 2, resting.width(), 16);
    return QRectF(resting.left(), resting.top() + (raised.top() - resting.top()) * lift,
                  resting.width(), resting.height() + (raised.height() - resting.height()) * lift);
}

void TextField::paintEvent(QPaintEvent*) {
    const FieldStyle& style = AppTheme::of(this)->components.field;
    const bool focused = editor_->hasFocus();
    const bool enabled = isEnabled();
    // An error takes precedence over focus in the colour, and either one selects the focus width.
    // The margins do not depend on the border width, so the text stays put when it changes.
    QColor border = error_ ? style.errorBorder : focused ? style.focusBorder : style.border;
    const double borderWidth = focused || error_ ? style.focusBorderWidth : style.borderWidth;
    if (!enabled) {
        border.setAlphaF(border.alphaF() * 0.6f);
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half the pen width keeps the whole border inside the widget, where it would
    // otherwise be cut off at the edges.
    const QRectF box = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2,
                                               -borderWidth / 2);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(style.fill);
    painter.drawRoundedRect(box, style.radius, style.radius);

    QColor labelColor = error_ ? style.errorBorder : focused ? style.focusBorder : style.label;
    if (!enabled) {
        labelColor.setAlphaF(0.38f);
    }
    if (!prefixIcon_.isEmpty()) {
        const QColor iconColor = enabled ? style.label : labelColor;
        const QRect iconRect(style.paddingHorizontal, (height() - kIconSize) / 2, kIconSize,
                             kIconSize);
        IconProvider::shared()
            .icon(prefixIcon_, iconColor)
            .paint(&painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    }
    if (!label_.isEmpty()) {
        painter.setFont(labelFont(font(), lift_));
        painter.setPen(labelColor);
        const QRectF area = labelRect(lift_);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(label_, Qt::ElideRight,
                                                          static_cast<int>(area.width())));
    }
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Focus events go to the editor, so this filter is how the field learns of them. It only
        // observes: the result comes from the base class, and the editor still handles the event.
        updateLabel(true);
    }
    return QWidget::eventFilter(watched, event);
}

void TextField::mousePressEvent(QMouseEvent* event) {
    // Presses on the padding, icon or raised label land on this widget, not the editor, and should
    // still start editing.
    editor_->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TextField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        // The paddings come from the theme, so a new style can change the margins and the field's
        // height.
        updateMargins();
    }
    QWidget::changeEvent(event);
}

}  // namespace orvella
