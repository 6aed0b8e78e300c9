#include "presentation/onboarding/profile_tile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "presentation/onboarding/profile_avatar.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/platform_accessibility.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"

namespace orvella {

ProfileTile::ProfileTile(UserProfile profile, const QString& countLine, QWidget* parent)
    : QAbstractButton(parent), profile_(std::move(profile)), motion_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("profileTile"));
    const StudioTheme theme = StudioTheme::of(this);
    const QString name = QString::fromStdString(profile_.name);
    setText(name);
    setAccessibleName(name);
    setAccessibleDescription(countLine);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(new ProfileAvatar(profileInitial(name, QStringLiteral("?")), 40, this));
    auto* text = new QVBoxLayout();
    text->setSpacing(2);
    auto* nameLabel = makeLabel(name, LabelLook::text(15, QFont::Bold, theme.ink), this);
    nameLabel->setObjectName(QStringLiteral("profileName"));
    nameLabel->setTextFormat(Qt::PlainText);
    text->addWidget(nameLabel);
    auto* count = makeLabel(countLine, LabelLook::text(12, QFont::Normal, theme.inkMuted), this);
    count->setObjectName(QStringLiteral("profileCount"));
    text->addWidget(count);
    row->addLayout(text, 1);

    remove_ = new QToolButton(this);
    remove_->setObjectName(QStringLiteral("removeProfileButton"));
    remove_->setToolTip(QStringLiteral("Remove profile"));
    remove_->setAccessibleName(QStringLiteral("Remove profile"));
    remove_->setIcon(IconProvider::shared().icon(QStringLiteral("delete"), theme.inkMuted));
    remove_->setIconSize(QSize(20, 20));
    remove_->setCursor(Qt::PointingHandCursor);
    connect(remove_, &QToolButton::clicked, this, [this] { emit removeRequested(profile_); });
    row->addWidget(remove_);
    row->addWidget(new IconView(QStringLiteral("arrow_forward"), theme.accent, 20, this));

    motion_->setDuration(kHoverMilliseconds);
    connect(motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        hover_ = value.toDouble();
        update();
    });
}

void ProfileTile::hoverTo(double target) {
    motion_->stop();
    if (reducedMotionRequested()) {
        hover_ = target;
        update();
        return;
    }
    motion_->setStartValue(hover_);
    motion_->setEndValue(target);
    motion_->start();
}

void ProfileTile::enterEvent(QEnterEvent* event) {
    hoverTo(1);
    QAbstractButton::enterEvent(event);
}

void ProfileTile::leaveEvent(QEvent* event) {
    hoverTo(0);
    QAbstractButton::leaveEvent(event);
}

void ProfileTile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ProfileTile::paintEvent(QPaintEvent*) {
    const StudioTheme theme = StudioTheme::of(this);
    const QColor restFill = theme.surfaceMuted;
    const QColor hoverFill = blendOver(theme.surface, theme.accent, 0.08);
    QColor border = lerpColor(theme.line, theme.accent, hover_);
    if (hasFocus()) {
        border = theme.accent;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, hasFocus() ? 2 : 1));
    painter.setBrush(lerpColor(restFill, hoverFill, hover_));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

}  // namespace orvella
