/*
 * Lays out a profile's avatar, texts and buttons as children of one clickable tile and paints only
 * the tile's background and border itself. Hover changes move an animated value between 0 and 1;
 * each step of it requests a repaint, and paintEvent mixes the colours from the current value.
 */
#include "presentation/onboarding/profile_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "presentation/onboarding/profile_avatar.h"
#include "presentation/shared/animated_value.h"
#include "presentation/shared/icon_button.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "theme/studio_theme.h"

namespace orvella {

ProfileTile::ProfileTile(UserProfile profile, const QString& countLine, QWidget* parent)
    : TileButton(parent),
      profile_(std::move(profile)),
      hover_(new AnimatedValue(
          kHoverMilliseconds, [this](double) { update(); }, this)) {
    setObjectName(QStringLiteral("profileTile"));
    const StudioTheme theme = StudioTheme::of(this);
    const QString name = QString::fromStdString(profile_.name);
    // paintEvent does not draw this text; the visible name is the label below.
    setText(name);
    setAccessibleName(name);
    setAccessibleDescription(countLine);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(new ProfileAvatar(profileInitial(name, QStringLiteral("?")), 40, this));
    auto* text = new QVBoxLayout();
    text->setSpacing(2);
    auto* nameLabel = makeLabel(name, LabelLook::text(15, QFont::Bold, theme.ink), this);
    nameLabel->setObjectName(QStringLiteral("profileName"));
    // Profile names are typed by users, so a name containing markup such as <b> is shown as
    // written instead of being formatted.
    nameLabel->setTextFormat(Qt::PlainText);
    text->addWidget(nameLabel);
    auto* count = makeLabel(countLine, LabelLook::text(12, QFont::Normal, theme.inkMuted), this);
    count->setObjectName(QStringLiteral("profileCount"));
    text->addWidget(count);
    row->addLayout(text, 1);

    remove_ = makeIconButton(QStringLiteral("delete"), QStringLiteral("Remove profile"),
                             QStringLiteral("removeProfileButton"), this);
    // The signal carries the tile's own copy of the profile; the tile removes nothing and stays
    // until its owner acts.
    connect(remove_, &QToolButton::clicked, this, [this] { emit removeRequested(profile_); });
    row->addWidget(remove_);
    row->addWidget(new IconView(QStringLiteral("arrow_forward"), theme.accent, 20, this));
}

double ProfileTile::hoverProgress() const {
    return hover_->value();
}

void ProfileTile::hoverChanged(bool hovered) {
    hover_->moveTo(hovered ? 1 : 0);
}

// The fill and the unfocused border both follow the hover value, so at 0.5 each is halfway between
// its rest and accent colours. Keyboard focus overrides the border at once, with the full accent
// and a width of 2, so it shows without the pointer.
void ProfileTile::paintEvent(QPaintEvent*) {
    const StudioTheme theme = StudioTheme::of(this);
    const QColor restFill = theme.surfaceMuted;
    const QColor hoverFill = blendOver(theme.surface, theme.accent, 0.08);
    QColor border = lerpColor(theme.line, theme.accent, hover_->value());
    if (hasFocus()) {
        border = theme.accent;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, hasFocus() ? 2 : 1));
    painter.setBrush(lerpColor(restFill, hoverFill, hover_->value()));
    // The half-pixel inset centres a 1 px outline on the outermost pixels, which keeps its
    // straight edges sharp under antialiasing.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

}  // namespace orvella
