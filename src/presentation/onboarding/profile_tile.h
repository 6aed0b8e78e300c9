#pragma once

#include "domain/library/user_profile.h"
#include "presentation/shared/tile_button.h"

class QToolButton;

namespace orvella {

class AnimatedValue;

// One profile on the login screen: its avatar, name, project count, a remove
// button and a forward arrow. A click anywhere but on the remove button
// enters the studio with the profile (clicked); the remove button asks for
// removal (removeRequested). Under the pointer it turns to the accent: the
// change takes 140 ms, none with reduced motion.
class ProfileTile : public TileButton {
    Q_OBJECT

public:
    static constexpr int kHoverMilliseconds = 140;

    ProfileTile(UserProfile profile, const QString& countLine, QWidget* parent = nullptr);

    const UserProfile& profile() const { return profile_; }
    QToolButton* removeButton() const { return remove_; }
    // 0 at rest, 1 under the pointer.
    double hoverProgress() const;

signals:
    void removeRequested(const UserProfile& profile);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hoverChanged(bool hovered) override;

private:
    UserProfile profile_;
    QToolButton* remove_;
    AnimatedValue* hover_;
};

}  // namespace orvella
