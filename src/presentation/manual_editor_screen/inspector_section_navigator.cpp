/*
 * Lets the user step through named sections with a tab bar between two chevron buttons. The tab
 * bar holds the only record of the current section: chevrons and outside callers go through
 * setCurrentIndex(), and the bar's own change signal then updates icons and buttons, scrolls the
 * tab into view and emits currentChanged(). Tabs are added in the order of sections_, so one index
 * serves both.
 */
#include "presentation/manual_editor_screen/inspector_section_navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>

#include "presentation/shared/icon_button.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"

namespace orvella {

InspectorSectionNavigator::InspectorSectionNavigator(const QList<Section>& sections,
                                                     QWidget* parent)
    : QWidget(parent),
      sections_(sections),
      previous_(makeIconButton(QStringLiteral("chevron_left"),
                               QStringLiteral("Previous inspector section"),
                               QStringLiteral("previousInspectorSection"), this)),
      tabs_(new QTabBar(this)),
      next_(makeIconButton(QStringLiteral("chevron_right"),
                           QStringLiteral("Next inspector section"),
                           QStringLiteral("nextInspectorSection"), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    tabs_->setObjectName(QStringLiteral("inspectorSections"));
    tabs_->setAccessibleName(QStringLiteral("Inspector sections"));
    // The bar scrolls inside its own strip; the chevrons beside it are its
    // buttons, so it shows none of its own.
    tabs_->setUsesScrollButtons(false);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setIconSize(QSize(16, 16));
    for (const Section& section : sections_) {
        tabs_->addTab(section.label);
    }
    strip_ = new QScrollArea(this);
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area does not resize its widget here, so the bar keeps its full width and
    // refresh() has to size it.
    strip_->setWidget(tabs_);
    tabs_->setAutoFillBackground(false);  // after setWidget, which turns it on
    strip_->viewport()->setAutoFillBackground(false);
    row->addWidget(previous_);
    row->addWidget(strip_, 1);
    row->addWidget(next_);
    connect(previous_, &QToolButton::clicked, this,
            [this] { setCurrentIndex(currentIndex() - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { setCurrentIndex(currentIndex() + 1); });
    // Connected after the tabs are added, because adding the first tab already makes it current
    // and would emit from inside the constructor. The refresh() at the end covers that first
    // state.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // Runs before the tab's rectangle is read, since it may change the bar's size.
        refresh();
        const QRect tab = tabs_->tabRect(index);
        // The margin is half the tab plus 8 pixels around its centre: a tab 100 wide gives 58, so
        // the whole tab and a sliver of its neighbour come into view.
        strip_->ensureVisible(tab.center().x(), tab.center().y(), tab.width() / 2 + 8, 0);
        emit currentChanged(index);
    });
    refresh();
}

int InspectorSectionNavigator::currentIndex() const {
    return tabs_->currentIndex();
}

void InspectorSectionNavigator::setCurrentIndex(int index) {
    // An index out of range is ignored, so stepping past either end does nothing.
    if (index >= 0 && index < tabs_->count()) {
        tabs_->setCurrentIndex(index);
    }
}

void InspectorSectionNavigator::refresh() {
    const int index = currentIndex();
    // With no tabs the index is -1 and the count 0, and both chevrons end up disabled.
    previous_->setEnabled(index > 0);
    next_->setEnabled(index < tabs_->count() - 1);
    const StudioTheme theme = StudioTheme::of(this);
    for (int i = 0; i < tabs_->count(); ++i) {
        // The colour is part of the icon, so the icons are made again whenever the selection or
        // the theme changes.
        tabs_->setTabIcon(i, IconProvider::shared().icon(
                                 sections_[i].icon, i == index ? theme.accent : theme.inkMuted));
    }
    // Icons and style affect the preferred size, so the bar and the strip's height are fitted
    // after the icons are set.
    tabs_->resize(tabs_->sizeHint());
    if (strip_ != nullptr) {
        strip_->setFixedHeight(tabs_->sizeHint().height());
    }
}

void InspectorSectionNavigator::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        refresh();
    }
    QWidget::changeEvent(event);
}

}  // namespace orvella
