/*
 * Holds what the user has chosen and typed for one video, decides from it whether publishing may
 * start, and turns the running publish's events into rows, banners and announcements. Setters and
 * slots write the members and emit `changed`; a listener then reads everything back through the
 * const methods, which compute their answers afresh. A publish passes from publish() through
 * record() for each event to endPublish(), with `isPublishing_` refusing edits in between. Sign-in
 * results arrive later through callbacks bound to this object, and they share the single banner
 * with publishing errors, told apart by its kind.
 */
#include "presentation/publishing/publish_panel_state.h"

#include <algorithm>

#include <QRegularExpression>
#include <QUrl>

#include "application/async/retire_job.h"
#include "application/async/when_finished.h"
#include "presentation/publishing/account_connections.h"
#include "presentation/publishing/publish_target_display.h"

namespace orvella {
namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// At most the title's length in UTF-16 code units, never half a character.
QString cutTitle(const QString& title) {
    int length = std::min<int>(int(title.size()), PublishPanelState::kMaxTitleLength);
    // Only a title that was really cut is checked. If an emoji takes the last unit within the
    // limit and the first one beyond it, the last kept unit is a high surrogate, so one unit fewer
    // is kept and the emoji goes whole.
    if (length < title.size() && length > 0 && title.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return title.left(length);
}

QString statusWord(PublishJobStatus status) {
    const std::string_view name = enumName(status);
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

}  // namespace

// Members are initialised in the order they are declared, so `services_` and `platform_` must stay
// declared before `accounts_` and `publishExport_`, which are built from them. The parameters have
// been moved from by then and must not be read. No account is asked about here; until
// refreshConnections() gets an answer, a destination that signs in shows as not connected.
PublishPanelState::PublishPanelState(PublishingServices services, PublishPanelPlatform platform,
                                     QString videoPath, QString initialTitle, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      platform_(std::move(platform)),
      accounts_(services_.authenticators, services_.tokenStore),
      publishExport_(services_, platform_.clock),
      videoPath_(std::move(videoPath)),
      title_(cutTitle(initialTitle)) {}

// Runs while `run_` still exists. Left to the unique_ptr, a publish in progress would be destroyed
// together with the state.
PublishPanelState::~PublishPanelState() {
    releaseRun();
}

// "#cats, ##dogs # cats" gives cats, dogs, cats: the lone "#" becomes empty and is dropped. A "#"
// inside a word stays, so "a#b" is one word.
std::vector<std::string> PublishPanelState::parseHashtags(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    std::vector<std::string> words;
    for (QString piece : text.split(separators, Qt::SkipEmptyParts)) {
        while (piece.startsWith(QLatin1Char('#'))) {
            piece.remove(0, 1);
        }
        // The pattern has no Unicode option, so `\s` splits at ASCII blanks only. A no-break space
        // can still cling to a word, and trimmed() takes it off the ends.
        piece = piece.trimmed();
        if (!piece.isEmpty()) {
            words.push_back(piece.toStdString());
        }
    }
    return words;
}

// A target not listed here counts as a hand-off: canPublish() does not ask whether it is
// configured, and a choice of such targets alone makes the main button read "Prepare".
bool PublishPanelState::isAutomated(PublishTarget target) {
    return target == PublishTarget::youtubeShort || target == PublishTarget::tiktok;
}

void PublishPanelState::refreshConnections() {
    readConnections(accounts_, this, [this](PublishTarget target, const Result<bool>& connected) {
        if (connected) {
            // Stored only on success. After a failed read the earlier answer, if there was one,
            // stays on show beside the banner.
            connections_[target] = connected.value();
            emit changed();
        } else {
            setBanner(tr("Account status could not be read. Try connecting the channel again."),
                      BannerKind::accounts);
        }
    });
}

// Refused for a target whose sign-in is already pending, so a second press cannot start another.
// Sign-ins for different targets may overlap.
void PublishPanelState::connectAccount(PublishTarget target) {
    if (isPublishing_ || connectingTargets_.contains(target)) {
        return;
    }
    if (!services_.isConfigured(target)) {
        setBanner(targetLabel(target) +
                      tr(" connection is unavailable in this build. Choose another destination "
                         "or use the exported file."),
                  BannerKind::accounts);
        return;
    }
    // Marked before the sign-in starts, so the row shows its spinner at once and canPublish()
    // refuses until the callback removes the mark.
    connectingTargets_.insert(target);
    emit changed();
    whenFinished(accounts_.connect(target), this, [this, target](const AuthStatus& connected) {
        // Comes before the branches because setBanner() emits `changed` at once, and the rows read
        // then must no longer show the spinner.
        connectingTargets_.erase(target);
        if (connected) {
            connections_[target] = true;
            clearAccountsBanner();
        } else if (connected.isOAuthException()) {
            // An OAuth failure brings its own message, which is shown as it is; other failures get
            // the fixed text below.
            setBanner(fromStd(connected.message()), BannerKind::accounts);
        } else {
            setBanner(tr("Could not connect this channel. Check your connection and try Connect "
                         "again."),
                      BannerKind::accounts);
        }
        emit changed();
    });
}

void PublishPanelState::disconnectAccount(PublishTarget target) {
    if (isPublishing_) {
        return;
    }
    // The row keeps showing the account as connected until the removal has succeeded, and still
    // does if it fails.
    whenFinished(accounts_.disconnect(target), this, [this, target](const Status& removed) {
        if (removed) {
            connections_[target] = false;
            clearAccountsBanner();
            emit changed();
        } else {
            setBanner(tr("Could not disconnect this channel. Please try again."),
                      BannerKind::accounts);
        }
    });
}

// Title and description are trimmed only here; the members keep what was typed. The made-for-kids
// value is passed on even when YouTube is not chosen.
PublishMetadata PublishPanelState::buildMetadata() const {
    return {.title = title_.trimmed().toStdString(),
            .description = description_.trimmed().toStdString(),
            .hashtags = parseHashtags(hashtags_),
            .privacy = privacy_,
            .selfDeclaredMadeForKids = madeForKids_};
}

// A pending sign-in blocks publishing even if its destination is not chosen, and one chosen
// automated destination without configuration blocks all the others. With YouTube completed and
// TikTok failed the answer is true; with both completed, or nothing chosen, it is false.
bool PublishPanelState::canPublish() const {
    if (isPublishing_ || !connectingTargets_.empty() || title_.trimmed().isEmpty()) {
        return false;
    }
    bool anythingLeft = false;
    for (PublishTarget target : selectedTargets_) {
        if (isAutomated(target) && !services_.isConfigured(target)) {
            return false;
        }
        auto entry = progressByTarget_.find(target);
        anythingLeft = anythingLeft || entry == progressByTarget_.end() ||
                       entry->second.status != PublishJobStatus::completed;
    }
    return anythingLeft;
}

// The order of the tests matters. An empty choice satisfies none_of and returns "Prepare" here, so
// the all_of further down never sees an empty set, for which it would be true. A failure outranks
// completed entries: one of each reads "Retry failed destinations".
QString PublishPanelState::mainButtonLabel() const {
    if (isPublishing_) {
        return tr("Publishing");
    }
    if (std::none_of(selectedTargets_.begin(), selectedTargets_.end(), isAutomated)) {
        return tr("Prepare");
    }
    const bool anyFailed = std::any_of(
        progressByTarget_.begin(), progressByTarget_.end(),
        [](const auto& entry) { return entry.second.status == PublishJobStatus::failed; });
    if (anyFailed) {
        return tr("Retry failed destinations");
    }
    const bool allCompleted =
        std::all_of(selectedTargets_.begin(), selectedTargets_.end(), [this](PublishTarget target) {
            auto entry = progressByTarget_.find(target);
            return entry != progressByTarget_.end() &&
                   entry->second.status == PublishJobStatus::completed;
        });
    return allCompleted ? tr("Upload complete") : tr("Publish now");
}

void PublishPanelState::publish() {
    if (!canPublish()) {
        return;
    }
    const PublishMetadata metadata = buildMetadata();
    if (auto problem = metadata.validate()) {
        setBanner(fromStd(*problem), BannerKind::publishing);
        return;
    }
    // Never empty, since canPublish() found something left to do. With YouTube completed and
    // TikTok failed, only TikTok goes in, and YouTube's entry keeps its result and link.
    std::vector<PublishTarget> targets;
    for (PublishTarget target : selectedTargets_) {
        auto entry = progressByTarget_.find(target);
        if (entry == progressByTarget_.end() ||
            entry->second.status != PublishJobStatus::completed) {
            targets.push_back(target);
        }
    }

    isPublishing_ = true;
    // Emits nothing by itself; either setBanner() in a failing case or the `changed` at the end of
    // this method brings the panel up to date.
    bannerMessage_.reset();
    switch (platform_.checkFile(videoPath_)) {
        case RenderedFileCheck::present:
            break;
        case RenderedFileCheck::missing:
            // Reset before setBanner(), whose `changed` makes listeners ask canPublish() and the
            // button label again.
            isPublishing_ = false;
            setBanner(tr("The exported video is missing. Render it again before publishing."),
                      BannerKind::publishing);
            return;
        case RenderedFileCheck::unreadable:
            isPublishing_ = false;
            setBanner(tr("The exported video could not be read. Check file permissions and "
                         "retry."),
                      BannerKind::publishing);
            return;
    }

    std::vector<PublishJob> jobs;
    for (PublishTarget target : targets) {
        jobs.push_back(
            {.videoPath = videoPath_.toStdString(), .target = target, .metadata = metadata});
    }
    run_.reset();  // an earlier publish has ended by now; this only lets it go
    // Replacing an old "failed" entry also lets the retry be announced: record() stays silent when
    // a final event follows a final entry.
    for (PublishTarget target : targets) {
        progressByTarget_[target] = {
            .target = target, .status = PublishJobStatus::queued, .message = "Queued"};
    }
    // Kept so that endPublish() judges only this run's destinations, not entries left from earlier
    // ones.
    runTargets_ = targets;
    // The signals are connected after call() has returned, so this relies on the run emitting
    // nothing before then.
    run_ = publishExport_.call(std::move(jobs));
    connect(run_.get(), &PublishRun::progressed, this, &PublishPanelState::record);
    connect(run_.get(), &PublishRun::finished, this, &PublishPanelState::endPublish);
    emit changed();
}

void PublishPanelState::record(const PublishProgress& event) {
    auto previous = progressByTarget_.find(event.target);
    // Must be worked out before the assignment below, which overwrites the very entry `previous`
    // points to. Uploading followed by completed is announced; a second completed is not.
    const bool wasFinal = previous != progressByTarget_.end() && previous->second.isFinal();
    progressByTarget_[event.target] = event;
    emit changed();
    if (event.isFinal() && !wasFinal) {
        notifyPublishResult(event);
    }
}

void PublishPanelState::endPublish() {
    // `run_` is the object whose `finished` signal leads here, and a sender should not be
    // destroyed inside its own slot, so it is handed over instead of being reset.
    retireJob(std::move(run_), this);
    isPublishing_ = false;
    // A run ends with a final event for each destination unless it was cut
    // short; then the destinations left without one need another go.
    const bool interrupted =
        std::any_of(runTargets_.begin(), runTargets_.end(), [this](PublishTarget target) {
            auto entry = progressByTarget_.find(target);
            return entry == progressByTarget_.end() || !entry->second.isFinal();
        });
    runTargets_.clear();
    if (interrupted) {
        // setBanner() emits `changed` itself, so only the other branch has to.
        setBanner(tr("Publishing was interrupted. Check your connection and retry failed "
                     "destinations."),
                  BannerKind::publishing);
    } else {
        emit changed();
    }
    // A sign-in during the publish may have connected an account.
    refreshConnections();
}

// Expects a final event: whatever is not completed is worded as a failure.
void PublishPanelState::notifyPublishResult(const PublishProgress& event) {
    const QString label = targetLabel(event.target);
    const QString ready = tr("Your video is ready. Check the destination status.");
    const std::optional<QString> link =
        event.url ? std::optional<QString>(fromStd(*event.url)) : std::nullopt;
    QString title;
    QString body;
    Announcement shown;
    if (event.status == PublishJobStatus::completed) {
        if (event.target == PublishTarget::instagramReel) {
            title = tr("Handoff ready") + QStringLiteral(" — ") + label;
            body = ready;
            shown.message = label + QStringLiteral(": ") + tr("ready for manual posting") + '.';
        } else {
            title = tr("Upload complete") + QStringLiteral(" — ") + label;
            // The desktop notification carries the link inside its text, while the on-screen
            // message gets it separately in `shown.link`. A failure passes on no link.
            body = link ? tr("Upload complete. Visibility follows your selected setting: ") + *link
                        : ready;
            shown.message = label + QStringLiteral(": ") + tr("upload complete") + '.';
        }
        shown.link = link;
    } else {
        title = tr("Upload failed — ") + label;
        body = fromStd(event.message);
        shown.message = label + QStringLiteral(": ") + body;
    }
    platform_.notifications.show(title, body);
    emit announced(shown);
}

void PublishPanelState::openUrl(const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    // Links come from the platforms' answers: only web pages are opened,
    // never a local file or a program's own scheme.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        return;
    }
    platform_.urlLauncher.openUrl(url);
}

// The same path again changes nothing, so the entries and a running publish stay. For a new path
// the title, details, choices and banner are kept.
void PublishPanelState::setVideoPath(const QString& path) {
    if (path == videoPath_) {
        return;
    }
    releaseRun();
    // The released run goes on unseen, so endPublish() cannot be counted on to clear this; left
    // set, it would keep every choice and the main button locked.
    isPublishing_ = false;
    runTargets_.clear();
    progressByTarget_.clear();
    videoPath_ = path;
    emit changed();
}

// Also called when no publish is running, so retireJob() may be given an empty pointer. The
// hand-off mode is what sets this apart from endPublish(), where the run has already ended.
void PublishPanelState::releaseRun() {
    retireJob(std::move(run_), this, JobRetirement::handOff);
}

// Like the setters below, emits only on a real change, so a listener that writes the shown value
// back causes no further signal.
void PublishPanelState::setTargetSelected(PublishTarget target, bool selected) {
    if (isPublishing_ || isSelected(target) == selected) {
        return;
    }
    if (selected) {
        selectedTargets_.insert(target);
    } else {
        selectedTargets_.erase(target);
    }
    emit changed();
}

void PublishPanelState::setTitle(const QString& title) {
    // Compared after the cut: text added beyond a full title gives the same result and emits
    // nothing.
    const QString cut = cutTitle(title);
    if (isPublishing_ || cut == title_) {
        return;
    }
    title_ = cut;
    emit changed();
}

void PublishPanelState::setDescription(const QString& description) {
    if (isPublishing_ || description == description_) {
        return;
    }
    description_ = description;
    emit changed();
}

void PublishPanelState::setHashtags(const QString& hashtags) {
    if (isPublishing_ || hashtags == hashtags_) {
        return;
    }
    hashtags_ = hashtags;
    emit changed();
}

void PublishPanelState::setPrivacy(PublishPrivacy privacy) {
    if (isPublishing_ || privacy == privacy_) {
        return;
    }
    privacy_ = privacy;
    emit changed();
}

void PublishPanelState::setMadeForKids(bool madeForKids) {
    if (isPublishing_ || madeForKids == madeForKids_) {
        return;
    }
    madeForKids_ = madeForKids;
    emit changed();
}

// There is one banner, and a later message replaces the earlier one whatever its kind.
void PublishPanelState::setBanner(QString message, BannerKind kind) {
    bannerMessage_ = std::move(message);
    bannerKind_ = kind;
    emit changed();
}

// Leaves a publishing error standing when an account connects. It emits nothing, so callers must
// emit `changed` themselves.
void PublishPanelState::clearAccountsBanner() {
    if (bannerMessage_ && bannerKind_ == BannerKind::accounts) {
        bannerMessage_.reset();
    }
}

// Gives a row for each known target. One that is not chosen keeps the defaults: no line and no
// action.
std::vector<PublishPanelState::DestinationRow> PublishPanelState::destinationRows() const {
    std::vector<DestinationRow> rows;
    for (PublishTarget target : kPublishTargets) {
        DestinationRow row{.target = target, .label = targetLabel(target)};
        row.selected = isSelected(target);
        auto authenticator = services_.authenticators.find(target);
        // An authenticator entry holding null counts as none, which makes a chosen destination a
        // manual hand-off without a connect control.
        const bool signsIn =
            authenticator != services_.authenticators.end() && authenticator->second != nullptr;
        if (row.selected && !signsIn) {
            row.line = ConnectionLine::manualHandOff;
        } else if (row.selected) {
            auto known = connections_.find(target);
            // A target not yet answered for has no entry and reads as not connected.
            const bool connected = known != connections_.end() && known->second;
            row.line = connected ? ConnectionLine::connected : ConnectionLine::notConnected;
            if (connectingTargets_.contains(target)) {
                row.action = Action::spinner;
            } else {
                row.action = connected ? Action::disconnect : Action::connect;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PublishPanelState::ProgressRow> PublishPanelState::progressRows() const {
    std::vector<ProgressRow> rows;
    for (const auto& [target, event] : progressByTarget_) {  // PublishTarget order
        ProgressRow row{.target = target,
                        .label = targetLabel(target),
                        .statusWord = statusWord(event.status),
                        .showsBar = !event.isFinal(),
                        .progress = event.progress,
                        .message = fromStd(event.message)};
        if (event.status == PublishJobStatus::completed) {
            row.tone = StatusTone::completed;
        } else if (event.status == PublishJobStatus::failed) {
            row.tone = StatusTone::failed;
        }
        // Any event with a link shows it here, unlike the announcements, which offer one only on
        // completion.
        if (event.url) {
            row.link = fromStd(*event.url);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Uses the same test as canPublish(), so each line names a destination that holds the main button
// back. isAutomated() accepts two targets, hence at most two lines; a third would also need room
// in the panel's two-label array.
std::vector<QString> PublishPanelState::unconfiguredNotices() const {
    std::vector<QString> notices;
    for (PublishTarget target : selectedTargets_) {
        if (isAutomated(target) && !services_.isConfigured(target)) {
            notices.push_back(targetLabel(target) +
                              tr(" publishing is not configured in this build. Deselect it to "
                                 "publish to other channels."));
        }
    }
    return notices;
}

// At most two lines, Instagram's first, matching the two labels the panel keeps for them.
std::vector<QString> PublishPanelState::destinationNotices() const {
    std::vector<QString> notices;
    if (isSelected(PublishTarget::instagramReel)) {
        notices.push_back(
            tr("Instagram uses manual handoff in this app, including connected professional "
               "accounts. The video opens in %1 and the caption is copied. Complete the post in "
               "Instagram.")
                .arg(platform_.revealPlace));
    }
    if (isSelected(PublishTarget::tiktok)) {
        notices.push_back(
            tr("TikTok posts privately until your developer app passes TikTok's content-posting "
               "audit."));
    }
    return notices;
}

}  // namespace orvella
