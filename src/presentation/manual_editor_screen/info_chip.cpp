/*
 * Shows an icon beside a label in a rounded box whose colours come from the current theme. The
 * label holds the text, setText() keeps the accessible name equal to it, and applyColors() runs at
 * construction and again on each style or palette change.
 */
#include "presentation/manual_editor_screen/info_chip.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "presentation/shared/icon_view.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {

InfoChip::InfoChip(const QString& icon, const QString& text, QWidget* parent)
    : RoundedBox(parent),
      icon_(new IconView(icon, Qt::black, 16, this)),
      text_(new QLabel(text, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 10, 4);
    row->setSpacing(6);
    row->addWidget(icon_);
    setTextStyle(text_, TextStyle::labelMedium);
    row->addWidget(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    applyColors();
}

void InfoChip::setText(const QString& text) {
    // An unchanged text returns early, so assistive technologies hear only of real changes.
    if (text == text_->text()) {
        return;
    }
    text_->setText(text);
    setAccessibleName(text);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString InfoChip::text() const {
    return text_->text();
}

void InfoChip::setIcon(const QString& icon) {
    icon_->setIcon(icon);
}

void InfoChip::applyColors() {
    const StudioTheme theme = StudioTheme::of(this);
    setFill(theme.surfaceMuted);
    setBorder(theme.line);
    setRadius(8);
    icon_->setColor(theme.inkMuted);
}

void InfoChip::changeEvent(QEvent* event) {
    // The colours are copied into the box and the icon, so a new theme shows only after they are
    // read again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        applyColors();
    }
    RoundedBox::changeEvent(event);
}

}  // namespace orvella
