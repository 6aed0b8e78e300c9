/*
 * Builds and paints the card that guides a user through the tour. The constructor creates the
 * child widgets once; setContent then refills them for each step and chooses between the main
 * button and the hint row. The accent stored there also colours the border in paintEvent. Clicks
 * leave the card only as its two signals, so moving to another step is up to whoever is connected
 * to them.
 */
#include "presentation/tour/tour_coach_card.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/live_text.h"
#include "theme/style_roles.h"

namespace orvella {

namespace {

const QColor kCardFill(0xFF, 0xFF, 0xFF);
const QColor kTitleInk(0x1D, 0x24, 0x20);
const QColor kBodyInk(0x60, 0x67, 0x5F);

}  // namespace

TourCoachCard::TourCoachCard(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("tourCoachCard"));
    setAccessibleName(QStringLiteral("Guided tour"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 90));
    shadow->setBlurRadius(40);
    shadow->setOffset(0, 14);
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 20);
    column->setSpacing(10);

    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    // The white text needs the accent background that setContent puts behind it, since the card
    // itself is white.
    badge_ = makeLabel(QString(), LabelLook::text(11, QFont::ExtraBold, Qt::white), this);
    badge_->setObjectName(QStringLiteral("tourStepBadge"));
    badge_->setContentsMargins(9, 4, 9, 4);
    top->addWidget(badge_, 0, Qt::AlignVCenter);
    top->addStretch(1);
    skip_ = new QPushButton(QStringLiteral("Skip tour"), this);
    skip_->setObjectName(QStringLiteral("tourSkipButton"));
    setButtonVariant(skip_, ButtonVariant::text);
    connect(skip_, &QPushButton::clicked, this, &TourCoachCard::skipClicked);
    top->addWidget(skip_);
    column->addLayout(top);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("tourTitle"));
    setTextStyle(title_, TextStyle::titleLarge);
    title_->setWordWrap(true);
    // A copy of the palette is changed and set back, which leaves the label's other colour roles
    // as they were.
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, kTitleInk);
    title_->setPalette(titlePalette);
    column->addWidget(title_);

    body_ = makeLabel(QString(), LabelLook::text(14, QFont::Normal, kBodyInk), this);
    body_->setObjectName(QStringLiteral("tourBody"));
    body_->setWordWrap(true);
    // Needed for the line-height markup that setContent wraps around the body.
    body_->setTextFormat(Qt::RichText);
    column->addWidget(body_);
    column->addSpacing(4);

    main_ = new QPushButton(this);
    main_->setObjectName(QStringLiteral("tourMainButton"));
    setButtonVariant(main_, ButtonVariant::filled);
    setButtonIcon(main_, QStringLiteral("arrow_forward"));
    connect(main_, &QPushButton::clicked, this, &TourCoachCard::mainClicked);
    // The alignment keeps the button at its own width instead of stretching it across the column.
    column->addWidget(main_, 0, Qt::AlignRight);

    // Icon and text share one parent so that a single setVisible call switches both. A hidden
    // widget takes no room in the layout, so the hint row and the main button replace each other.
    hintRow_ = new QWidget(this);
    auto* hintLayout = new QHBoxLayout(hintRow_);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->setSpacing(8);
    // Black is only a starting colour for the icon and the hint text; setContent gives both the
    // accent.
    hintIcon_ = new IconView(QStringLiteral("touch_app"), Qt::black, 20, hintRow_);
    hintLayout->addWidget(hintIcon_);
    hint_ = makeLabel(QStringLiteral("Use the highlighted control to continue."),
                      LabelLook::text(14, QFont::DemiBold, Qt::black), hintRow_);
    hint_->setObjectName(QStringLiteral("tourHint"));
    hint_->setWordWrap(true);
    hintLayout->addWidget(hint_, 1);
    column->addWidget(hintRow_);
}

// The accent is stored first because the badge, the button and the hint below all read it. For
// step 3 of 13 the badge reads "STEP 3 OF 13".
void TourCoachCard::setContent(const TourCardContent& content) {
    accent_ = content.accent;
    badge_->setText(QStringLiteral("STEP %1 OF %2").arg(content.step).arg(content.totalSteps));
    badge_->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 6px;").arg(accent_.name()));
    // The title and the body are what a screen reader reads for a new step.
    setLiveText(title_, content.title);
    setLiveText(body_, content.body);
    // Shown with the body's looser line height; the name stays plain.
    body_->setText(QStringLiteral("<div style=\"line-height: 145%\">%1</div>")
                       .arg(content.body.toHtmlEscaped()));
    setAccessibleDescription(content.body);

    // Either an action label or `hasNext` is enough for a button, and the label wins over "Next".
    // With neither, the button is hidden and the hint row takes its place.
    const bool hasButton = !content.actionLabel.isEmpty() || content.hasNext;
    main_->setVisible(hasButton);
    hintRow_->setVisible(!hasButton);
    if (hasButton) {
        const QString label =
            content.actionLabel.isEmpty() ? QStringLiteral("Next") : content.actionLabel;
        main_->setText(label);
        main_->setAccessibleName(label);
        main_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; }")
                                 .arg(accent_.name()));
    }
    hintIcon_->setColor(accent_);
    applyLook(hint_, LabelLook::text(14, QFont::DemiBold, accent_));
    // The border is drawn by the card itself in accent_, so the card has to ask for its own
    // repaint.
    update();
}

// Asks isHidden, not isVisible: a button that setContent has turned on is returned even while the
// card around it is not on screen.
QPushButton* TourCoachCard::mainButton() const {
    return main_->isHidden() ? nullptr : main_;
}

// A push button outside a dialog takes only Space and passes Enter on to
// its parent; the card is dialog-like, so Enter presses the focused button.
void TourCoachCard::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, which is masked out so that both Enter keys work
    // alike. With Ctrl, Shift or Alt held the event goes to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    QWidget* focused = focusWidget();
    if (enter && modifiers == Qt::NoModifier && (focused == skip_ || focused == main_) &&
        focused->isVisible()) {
        // The cast holds because `focused` was just found equal to one of the two push buttons.
        // The click is emitted by the button, so it takes the same signal path as a mouse click.
        static_cast<QPushButton*>(focused)->animateClick();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TourCoachCard::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half of the 1.5 pen width is kept free on each side. On a
    // card 300 wide the box runs from 0.75 to 299.25 and the stroke from 0 to 300, with nothing
    // cut off.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(accent_, 1.5));
    painter.setBrush(kCardFill);
    painter.drawRoundedRect(box, kRadius, kRadius);
}

}  // namespace orvella
