#pragma once

// The card where one rendered video is published: the destinations with
// their accounts, the details (title, description, hashtags, visibility,
// the made-for-kids declaration), the main button, and one progress row per
// destination of the publishes started here. Results are announced on the
// desktop and as on-screen messages over the panel's window ("Open" for a
// link). It builds its own publishing services when it is made and reads the
// accounts at once.
//
// Text from outside (server messages, links) is always shown as plain text.

#include <array>
#include <functional>
#include <map>

#include <QFrame>

#include "presentation/publishing/publish_panel_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace orvella {

class AccountAction;
class ElidedLabel;
class PublishButton;
class StudioSwitch;
class TextField;

class PublishPanel : public QFrame {
    Q_OBJECT

public:
    PublishPanel(PublishingServices services, PublishPanelPlatform platform,
                 const QString& videoPath, const QString& initialTitle, QWidget* parent = nullptr);

    PublishPanelState& state() { return state_; }

    // Shows the panel for another file; its progress rows go.
    void setVideoPath(const QString& path);

private:
    struct DestinationWidgets {
        QCheckBox* check = nullptr;
        QLabel* line = nullptr;
        AccountAction* action = nullptr;
    };
    struct ProgressWidgets {
        QFrame* row = nullptr;
        QLabel* status = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* message = nullptr;
        QPushButton* link = nullptr;
        ElidedLabel* linkText = nullptr;
        QString shownStatus;
    };

    QWidget* buildHeader();
    QWidget* buildDestination(PublishTarget target);
    QWidget* buildDetails();
    QWidget* buildMadeForKids();
    QWidget* buildProgressRow(PublishTarget target);
    void render();
    void renderDestinations();
    void renderDetails();
    void renderProgress();
    void showAnnouncement(const PublishPanelState::Announcement& announcement);

    PublishPanelState state_;
    QLabel* bannerText_ = nullptr;
    std::array<QLabel*, 2> unconfigured_{};
    std::array<QLabel*, 2> notices_{};
    std::map<PublishTarget, DestinationWidgets> destinations_;
    TextField* title_ = nullptr;
    QLabel* titleCounter_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    TextField* hashtags_ = nullptr;
    QComboBox* visibility_ = nullptr;
    QWidget* madeForKidsRow_ = nullptr;
    StudioSwitch* madeForKids_ = nullptr;
    PublishButton* publishButton_ = nullptr;
    QWidget* progressList_ = nullptr;
    std::map<PublishTarget, ProgressWidgets> progress_;
};

// Makes a publish panel for a rendered file; how screens that show finished
// renders get one. Empty when publishing is not wired (the screen shows none).
using MakePublishPanel = std::function<PublishPanel*(const QString& videoPath,
                                                     const QString& initialTitle, QWidget* parent)>;

}  // namespace orvella
