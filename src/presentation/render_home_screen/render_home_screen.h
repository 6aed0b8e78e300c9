#pragma once

#include <QWidget>

#include "presentation/shared/screen_callbacks.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvella {

class BrandWordmark;
class ElidedLabel;
class RenderHomeState;
class SegmentedButton;

// The project workspace: a top bar (back to the studio, the wordmark, the
// project's name, the "LOCAL PROJECT" pill and the accounts control) and the
// switcher between Auto Render and the Custom Editor above the workflow in
// view. Windows narrower than 980 get the compact bar; the switcher's
// description moves under it below 860.
//
// The accounts control stays disabled until an OpenAccounts handler is set.
// Escape and Alt+Left go back to the studio, as "Back to studio" does.
class RenderHomeScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWideBarBreakpoint = 980;
    static constexpr int kTallSwitcherBreakpoint = 900;
    static constexpr int kDescriptionBesideBreakpoint = 860;

    // Takes ownership of `state`.
    explicit RenderHomeScreen(RenderHomeState* state, QWidget* parent = nullptr);

    RenderHomeState& state() const { return *state_; }
    SegmentedButton* switcher() const { return switcher_; }
    void setAccountsHandler(OpenAccounts handler);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildSwitcher();
    QWidget* buildBodies();
    void refresh();
    void applySize();

    RenderHomeState* state_;
    BrandWordmark* wideWordmark_;
    BrandWordmark* narrowWordmark_;
    QWidget* barDivider_;
    ElidedLabel* projectName_;
    QWidget* pill_;
    QPushButton* accounts_;
    QToolButton* accountsIcon_;
    QWidget* switcherArea_;
    QBoxLayout* switcherLayout_;
    SegmentedButton* switcher_;
    QLabel* description_;
    QStackedWidget* bodies_;
};

}  // namespace orvella
