#pragma once

#include <vector>

#include <QWidget>

class QBoxLayout;
class QScrollArea;
class QSpacerItem;

namespace orvella {

class AccessPanel;
class BrandEntrance;
class LoginState;
class LoginStory;

// The login screen: the story beside the access panel on wide windows (at
// least 980), the compact story above a panel of at most 520 on narrow ones,
// on a soft gradient, scrolling when it does not fit. Both rise in with the
// brand entrance, the panel 100 ms after the story. It loads the state when
// it is created.
class LoginScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideBreakpoint = 980;

    // Takes ownership of `state`.
    explicit LoginScreen(LoginState* state, QWidget* parent = nullptr);

    LoginState& state() const { return *state_; }
    AccessPanel* accessPanel() const { return panel_; }
    bool isWide() const { return wide_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Slot {
        QBoxLayout* layout;
        QWidget* entrance;
        QSpacerItem* before;
        QSpacerItem* after;
    };

    void addSlot(QWidget* entrance, int stretch);
    void applyWidth(int width);

    LoginState* state_;
    QScrollArea* scroll_;
    QWidget* content_;
    QBoxLayout* split_;
    LoginStory* story_;
    AccessPanel* panel_;
    BrandEntrance* storyEntrance_;
    BrandEntrance* panelEntrance_;
    bool wide_ = true;
    std::vector<Slot> slots_;
    bool modeApplied_ = false;
};

}  // namespace orvella
