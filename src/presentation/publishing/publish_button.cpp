/*
 * A push button that paints its own label so that a child widget, either the icon or the spinner,
 * can sit beside the text. The size hints reserve room for that mark, paintEvent shifts the text
 * by the same amount, and placeMark computes where the mark goes; the three must agree on
 * kMarkSize and kGap.
 */
#include "presentation/publishing/publish_button.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "presentation/shared/circular_progress_indicator.h"
#include "presentation/shared/icon_view.h"
#include "theme/app_theme.h"
#include "theme/style_roles.h"

namespace orvella {

// The icon starts without a real colour; colourMark at the end supplies it.
PublishButton::PublishButton(QWidget* parent) : QPushButton(parent) {
    icon_ = new IconView(QStringLiteral("rocket_launch"), QColor(), kMarkSize, this);
    spinner_ = new CircularProgressIndicator(this, kMarkSize);
    spinner_->setAccessibleName(tr("Publishing"));
    spinner_->hide();
    for (QWidget* mark : {static_cast<QWidget*>(icon_), static_cast<QWidget*>(spinner_)}) {
        // Lets clicks on the mark reach the button beneath it.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setButtonVariant(this, ButtonVariant::filled);
    colourMark();
}

void PublishButton::setLabel(const QString& label) {
    if (label == text()) {
        return;
    }
    setText(label);
    // A new text need not resize the button, so the mark is moved here as well as on resize.
    placeMark();
}

void PublishButton::setBusy(bool busy) {
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    icon_->setVisible(!busy);
    spinner_->setVisible(busy);
}

QSize PublishButton::sizeHint() const {
    return QPushButton::sizeHint() + QSize(kMarkSize + kGap, 0);
}

QSize PublishButton::minimumSizeHint() const {
    return QPushButton::minimumSizeHint() + QSize(kMarkSize + kGap, 0);
}

void PublishButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString text = option.text;
    option.text.clear();
    option.icon = QIcon();
    // With text and icon emptied this draws just the button's body; the label follows in a second
    // pass.
    painter.drawControl(QStyle::CE_PushButton, option);
    // The text moves right by half the mark's room, so mark and text are
    // centred together.
    option.text = text;
    // Moving only the left edge by 26 shifts the centre by 13.
    option.rect.adjust(kMarkSize + kGap, 0, 0, 0);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

void PublishButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    placeMark();
}

void PublishButton::changeEvent(QEvent* event) {
    // The base class goes first, so the metrics and state read below are up to date.
    QPushButton::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            placeMark();
            colourMark();
            break;
        case QEvent::EnabledChange:
        case QEvent::PaletteChange:
            colourMark();
            break;
        default:
            break;
    }
}

// Centres mark, gap and text as one group. In a button 200 wide with text 74 wide, left is (200 -
// 100) / 2 = 50, so the mark ends at 68 and the text starts at 76, just where paintEvent's shifted
// rectangle centres it.
void PublishButton::placeMark() {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int left = (width() - (kMarkSize + kGap + textWidth)) / 2;
    const QRect mark(left, (height() - kMarkSize) / 2, kMarkSize, kMarkSize);
    icon_->setGeometry(mark);
    spinner_->setGeometry(mark);
}

void PublishButton::colourMark() {
    const ButtonStyle& style = AppTheme::of(this)->components.filledButton;
    icon_->setColor(isEnabled() ? style.foreground : style.disabledForeground);
}

}  // namespace orvella
