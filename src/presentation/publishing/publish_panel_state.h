#pragma once

// The publish panel's state: one rendered video, the destinations chosen for
// it with their accounts, the details typed for it, and one progress entry
// per destination of the publishes started from here.
//
//   refreshConnections  asks each destination in turn whether it is
//                       connected; a store failure puts a banner up and the
//                       next destination is asked all the same.
//   connectAccount      runs the destination's sign-in (a spinner
//   disconnectAccount   meanwhile) or deletes its credentials. Once either
//                       succeeds, a banner about accounts goes: it spoke of
//                       an earlier attempt.
//   publish             the main button. Does nothing unless canPublish();
//                       publishes to the chosen destinations whose last event
//                       is not `completed` (so pressing again retries only
//                       what failed or did not finish), each entry first set
//                       back to "Queued". A file that is gone or cannot be
//                       read is reported in the banner and nothing starts.
//   setVideoPath        the panel shown for another file: the entries go,
//                       and a publish still running goes on unseen.
//
// Each destination's final event is announced once, on the desktop and as an
// on-screen message (`announced`), the moment it replaces a non-final entry.
// While a publish runs, the choices and details are refused (the widgets are
// disabled) and no sign-in starts. Everything that goes wrong ends as text:
// in the banner, the progress entries or the announcements.
//
// A publish still running when the state goes is not stopped: it ends
// unseen, and credentials it obtains are stored.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QObject>
#include <QString>

#include "application/platform/desktop_notifications.h"
#include "application/platform/url_launcher.h"
#include "application/publishing/manage_accounts.h"
#include "application/publishing/publish_export.h"
#include "application/publishing/publishing_services.h"
#include "domain/common/clock.h"
#include "domain/publishing/publish_metadata.h"
#include "domain/publishing/publish_progress.h"
#include "presentation/publishing/rendered_file_check.h"

namespace orvella {

// What the panel reaches besides the publishing services; everything given
// must outlive the panel and any publish it starts.
struct PublishPanelPlatform {
    const Clock& clock;  // judges whether stored credentials have expired
    DesktopNotifications& notifications;
    UrlLauncher& urlLauncher;
    RenderedFileChecker checkFile = checkRenderedFile;
    // Where the Instagram hand-off shows the file (FileRevealer::placeName).
    QString revealPlace = QStringLiteral("Explorer");
};

class PublishPanelState : public QObject {
    Q_OBJECT

public:
    // The line under a chosen destination, and the control at its right.
    enum class ConnectionLine { none, connected, notConnected, manualHandOff };
    enum class Action { none, spinner, connect, disconnect };
    enum class StatusTone { neutral, completed, failed };

    struct DestinationRow {
        PublishTarget target = PublishTarget::youtubeShort;
        QString label;
        bool selected = false;
        ConnectionLine line = ConnectionLine::none;
        Action action = Action::none;

        friend bool operator==(const DestinationRow&, const DestinationRow&) = default;
    };

    struct ProgressRow {
        PublishTarget target = PublishTarget::youtubeShort;
        QString label;
        QString statusWord;  // the status value's name: "uploading"
        StatusTone tone = StatusTone::neutral;
        bool showsBar = false;           // until the final event
        std::optional<double> progress;  // none: the bar runs indeterminate
        QString message;
        std::optional<QString> link;

        friend bool operator==(const ProgressRow&, const ProgressRow&) = default;
    };

    // An on-screen message; with a link it offers "Open" and stays until
    // dismissed.
    struct Announcement {
        QString message;
        std::optional<QString> link;

        friend bool operator==(const Announcement&, const Announcement&) = default;
    };

    static constexpr int kMaxTitleLength = int(PublishMetadata::kMaxTitleLength);

    PublishPanelState(PublishingServices services, PublishPanelPlatform platform, QString videoPath,
                      QString initialTitle, QObject* parent = nullptr);
    ~PublishPanelState() override;

    // Hashtags as typed: split at runs of blanks and commas, every leading
    // "#" removed, empty words dropped; order and repeats kept.
    static std::vector<std::string> parseHashtags(const QString& text);
    // Whether publishing to `target` is done by the studio (not a hand-off).
    static bool isAutomated(PublishTarget target);

    void refreshConnections();
    void connectAccount(PublishTarget target);
    void disconnectAccount(PublishTarget target);
    void publish();
    // Opens an http(s) link in the browser; anything else is ignored.
    void openUrl(const QString& link);
    void setVideoPath(const QString& path);

    void setTargetSelected(PublishTarget target, bool selected);
    // Cut to kMaxTitleLength UTF-16 code units, as the field is, but never
    // through a character.
    void setTitle(const QString& title);
    void setDescription(const QString& description);
    void setHashtags(const QString& hashtags);
    void setPrivacy(PublishPrivacy privacy);
    void setMadeForKids(bool madeForKids);

    const QString& videoPath() const { return videoPath_; }
    const QString& title() const { return title_; }
    const QString& description() const { return description_; }
    const QString& hashtags() const { return hashtags_; }
    PublishPrivacy privacy() const { return privacy_; }
    bool madeForKids() const { return madeForKids_; }
    bool isSelected(PublishTarget target) const { return selectedTargets_.contains(target); }
    bool isPublishing() const { return isPublishing_; }
    const std::optional<QString>& bannerMessage() const { return bannerMessage_; }
    const std::map<PublishTarget, PublishProgress>& progressByTarget() const {
        return progressByTarget_;
    }

    PublishMetadata buildMetadata() const;
    bool canPublish() const;
    QString mainButtonLabel() const;
    std::vector<DestinationRow> destinationRows() const;
    std::vector<ProgressRow> progressRows() const;
    // One line per chosen destination this build cannot publish to.
    std::vector<QString> unconfiguredNotices() const;
    // What the choice of Instagram and of TikTok means, when chosen.
    std::vector<QString> destinationNotices() const;
    bool showsMadeForKids() const { return isSelected(PublishTarget::youtubeShort); }

signals:
    void changed();
    void announced(const orvella::PublishPanelState::Announcement& announcement);

private:
    enum class BannerKind { accounts, publishing };

    void setBanner(QString message, BannerKind kind);
    void clearAccountsBanner();
    void record(const PublishProgress& event);
    void endPublish();
    void notifyPublishResult(const PublishProgress& event);
    // Lets a running publish go on by itself, unseen.
    void releaseRun();

    PublishingServices services_;
    PublishPanelPlatform platform_;
    ManageAccounts accounts_;
    PublishExport publishExport_;
    QString videoPath_;
    QString title_;
    QString description_;
    QString hashtags_;
    std::set<PublishTarget> selectedTargets_{PublishTarget::youtubeShort};
    std::map<PublishTarget, bool> connections_;
    std::map<PublishTarget, PublishProgress> progressByTarget_;
    std::set<PublishTarget> connectingTargets_;
    PublishPrivacy privacy_ = PublishPrivacy::private_;
    bool madeForKids_ = false;
    bool isPublishing_ = false;
    std::optional<QString> bannerMessage_;
    BannerKind bannerKind_ = BannerKind::publishing;
    std::unique_ptr<PublishRun> run_;
    std::vector<PublishTarget> runTargets_;
};

}  // namespace orvella
