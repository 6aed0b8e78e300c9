/*
 * Builds a row of checkable buttons and keeps one selected index in step with them. User clicks
 * come through the button group and calls from code come directly, but both end in
 * setSelectedIndex, which checks the button, redraws the icons and announces a real change. Icons
 * are tinted when they are made, so they are rebuilt after a change of selection, check mark
 * setting, style or palette.
 */
#include "presentation/shared/segmented_button.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "theme/app_theme.h"
#include "theme/icon_provider.h"
#include "theme/style_roles.h"

namespace orvella {

SegmentedButton::SegmentedButton(QList<Segment> segments, QWidget* parent)
    : QWidget(parent), segments_(std::move(segments)), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    group_->setExclusive(true);
    // Counts the stored segments_, since the constructor parameter has already been moved from.
    const int n = count();
    for (int i = 0; i < n; ++i) {
        auto* button = new QPushButton(segments_[i].label, this);
        button->setCheckable(true);
        button->setObjectName(segments_[i].objectName);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setButtonVariant(button, ButtonVariant::segment);
        // The single-segment case is tested first, because index 0 of one segment would otherwise
        // be styled as the first of several. Three segments give first, middle, last.
        const SegmentPosition position = n == 1       ? SegmentPosition::only
                                         : i == 0     ? SegmentPosition::first
                                         : i == n - 1 ? SegmentPosition::last
                                                      : SegmentPosition::middle;
        setSegmentPosition(button, position);
        button->setIconSize(QSize(22, 18));  // an 18-pixel icon and the gap before the label
        // The group id equals the segment index, which lets idClicked feed setSelectedIndex
        // directly.
        group_->addButton(button, i);
        row->addWidget(button);
        buttons_.push_back(button);
    }
    // idClicked fires for user clicks but not for setChecked, so the setChecked call in
    // setSelectedIndex does not come back here.
    connect(group_, &QButtonGroup::idClicked, this, &SegmentedButton::setSelectedIndex);
    refreshIcons();
}

void SegmentedButton::setShowsCheckmark(bool shows) {
    if (shows != showsCheckmark_) {
        showsCheckmark_ = shows;
        refreshIcons();
    }
}

void SegmentedButton::setSelectedIndex(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    buttons_[index]->setChecked(true);
    // Clicking the selected segment again stops here without a signal. The first selection counts
    // as a change, because selected_ starts at -1.
    if (index != selected_) {
        selected_ = index;
        refreshIcons();
        emit selectionChanged(index);
    }
}

QPushButton* SegmentedButton::segmentButton(int index) const {
    return index >= 0 && index < count() ? buttons_[index] : nullptr;
}

void SegmentedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        refreshIcons();
    }
    QWidget::changeEvent(event);
}

void SegmentedButton::refreshIcons() {
    const SegmentedButtonStyle& style = AppTheme::of(this)->components.segmentedButton;
    IconProvider& icons = IconProvider::shared();
    for (int i = 0; i < count(); ++i) {
        const bool selected = i == selected_;
        const QString name =
            selected && showsCheckmark_ ? QStringLiteral("check") : segments_[i].icon;
        const QColor color = selected ? style.selectedForeground : style.foreground;
        // An empty name sets a null icon, which also clears a check mark left from an earlier
        // selection.
        buttons_[i]->setIcon(name.isEmpty() ? QIcon() : icons.icon(name, color));
    }
}

}  // namespace orvella
