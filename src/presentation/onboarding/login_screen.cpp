/*
 * Arranges the story and the access panel in a scrolling page and switches between two
 * arrangements as the window's width changes. The constructor builds the widgets once and puts
 * each of the two in a slot with a spacer on either side; applyWidth then changes directions,
 * margins, stretches and spacers without rebuilding anything. Resizing drives it through
 * resizeEvent. The state is loaded last, when the panel is already listening to it.
 */
#include "presentation/onboarding/login_screen.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

#include "presentation/onboarding/access_panel.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/login_story.h"
#include "presentation/shared/brand_entrance.h"

namespace orvella {
namespace {

constexpr int kMaxContentWidth = 1240;
constexpr int kNarrowPanelWidth = 520;

}  // namespace

LoginScreen::LoginScreen(LoginState* state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("loginScreen"));
    state_->setParent(this);
    // The gradient covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("loginScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The gradient behind shows through.
    scroll_->setAttribute(Qt::WA_TranslucentBackground);
    scroll_->viewport()->setAutoFillBackground(false);

    // Created without a parent, since setWidget hands it to the scroll area further down, once its
    // layout is in place.
    auto* page = new QWidget();
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(56, 48, 56, 48);
    pageColumn->addStretch(1);
    content_ = new QWidget(page);
    content_->setMaximumWidth(kMaxContentWidth);
    // Without an alignment the content fills the width up to its maximum and
    // stays centred beyond it.
    pageColumn->addWidget(content_);
    pageColumn->addStretch(1);
    content_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    story_ = new LoginStory();
    storyEntrance_ = new BrandEntrance(story_, BrandEntrance::Timing{}, content_);
    panel_ = new AccessPanel(*state_);
    // The card's shadow needs room around it inside the entrance, which fades
    // it in as a whole.
    auto* panelHolder = new QWidget();
    auto* holderLayout = new QVBoxLayout(panelHolder);
    // The side margins of 24 add up to the 48 that applyWidth allows on top of the card's own
    // width.
    holderLayout->setContentsMargins(24, 8, 24, 40);
    holderLayout->addWidget(panel_);
    panelEntrance_ = new BrandEntrance(
        panelHolder, BrandEntrance::Timing{.delay = std::chrono::milliseconds(100)}, content_);

    split_ = new QBoxLayout(QBoxLayout::LeftToRight, content_);
    split_->setContentsMargins(0, 0, 0, 0);
    // The order matters: applyWidth addresses the story as item 0 and the panel as item 1 of
    // split_.
    addSlot(storyEntrance_, 6);
    addSlot(panelEntrance_, 5);
    scroll_->setWidget(page);
    page->setAutoFillBackground(false);  // setWidget turns it on

    // Needs both slots, so it comes after addSlot. It is not skipped although wide_ starts as
    // true, because modeApplied_ is still false.
    applyWidth(width());
    state_->load();
}

void LoginScreen::addSlot(QWidget* entrance, int stretch) {
    // Narrow, the spaces either side centre the entrance at its maximum width.
    auto* slot = new QHBoxLayout();
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(0);
    auto* before = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    auto* after = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    slot->addSpacerItem(before);
    slot->addWidget(entrance, 1);
    slot->addSpacerItem(after);
    split_->addLayout(slot, stretch);
    // The slot borrows these pointers: the layouts own the spacers, and applyWidth changes them in
    // place.
    slots_.push_back({slot, entrance, before, after});
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
    // The scroll area is in no layout, so it has to be fitted to the screen by hand.
    scroll_->setGeometry(rect());
    applyWidth(event->size().width());
    QWidget::resizeEvent(event);
}

// Does work only when the mode changes: going from 1200 to 1100 returns early, going from 980 to
// 979 switches to narrow.
void LoginScreen::applyWidth(int width) {
    const bool wide = width >= kWideBreakpoint;
    if (wide == wide_ && modeApplied_) {
        return;
    }
    wide_ = wide;
    modeApplied_ = true;
    story_->setCompact(!wide);
    // Read after setCompact, so that it is the maximum for the mode just chosen.
    storyEntrance_->setMaximumWidth(story_->maximumWidth());
    // The cast relies on the constructor giving the page a QVBoxLayout.
    auto* pageColumn = static_cast<QBoxLayout*>(content_->parentWidget()->layout());
    if (wide) {
        pageColumn->setContentsMargins(56, 48, 56, 48);
        split_->setDirection(QBoxLayout::LeftToRight);
        split_->setSpacing(40);
        split_->setStretch(0, 6);
        split_->setStretch(1, 5);
        panelEntrance_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        pageColumn->setContentsMargins(20, 32, 20, 32);
        split_->setDirection(QBoxLayout::TopToBottom);
        split_->setSpacing(28);
        split_->setStretch(0, 0);
        split_->setStretch(1, 0);
        // 520 for the card, plus the room its shadow takes.
        panelEntrance_->setMaximumWidth(kNarrowPanelWidth + 48);
    }
    // Expanding spacers share what the entrance cannot use. A screen 800 wide without a scroll bar
    // leaves 760 inside the margins; the panel stops at 568 and each side gets 96.
    const QSizePolicy::Policy side = wide ? QSizePolicy::Fixed : QSizePolicy::Expanding;
    for (const Slot& slot : slots_) {
        slot.before->changeSize(0, 0, side, QSizePolicy::Minimum);
        slot.after->changeSize(0, 0, side, QSizePolicy::Minimum);
        slot.layout->setAlignment(slot.entrance, wide ? Qt::AlignVCenter : Qt::Alignment());
        // A spacer's changeSize does not notify its layout, which would go on using the old sizes.
        slot.layout->invalidate();
    }
}

void LoginScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0.0, QColor(0xF7, 0xF7, 0xF2));
    gradient.setColorAt(0.5, QColor(0xFF, 0xFF, 0xFF));
    gradient.setColorAt(1.0, QColor(0xED, 0xEE, 0xE7));
    painter.fillRect(rect(), gradient);
}

}  // namespace orvella
