#pragma once

#include <QAbstractButton>

#include "domain/library/user_profile.h"

class QToolButton;
class QVariantAnimation;

namespace orvella {

// One profile on the login screen: its avatar, name, project count, a remove
// button and a forward arrow. A click anywhere but on the remove button
// enters the studio with the profile (clicked); the remove button asks for
// removal (removeRequested). Under the pointer it turns to the accent: the
// change takes 140 ms, none with reduced motion.
class ProfileTile : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kHoverMilliseconds = 140;

    ProfileTile(UserProfile profile, const QString& countLine, QWidget* parent = nullptr);

    const UserProfile& profile() const { return profile_; }
    QToolButton* removeButton() const { return remove_; }
    // 0 at rest, 1 under the pointer.
    double hoverProgress() const { return hover_; }

signals:
    void removeRequested(const UserProfile& profile);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void hoverTo(double target);

    UserProfile profile_;
    QToolButton* remove_;
    QVariantAnimation* motion_;
    double hover_ = 0;
};

}  // namespace orvella
