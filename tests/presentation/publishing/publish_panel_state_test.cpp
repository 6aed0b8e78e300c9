/*
 * Drives PublishPanelState without any widgets, from the opening read of the accounts through
 * choices, publishing, retries and sign-ins. A test prepares the fakes, calls open(), acts on the
 * state, and then compares its rows, labels and banner with what the fakes recorded. Work that
 * ends later is awaited with waitUntil, while refusals and the first effects of a call are checked
 * at once, before events run. Announcements gather in `announced` for the whole test, in the order
 * they were emitted.
 */
#include "presentation/publishing/publish_panel_state.h"

#include <gtest/gtest.h>

#include "publish_panel_fixture.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using namespace test;
using State = PublishPanelState;
using Status = PublishJobStatus;
using Line = State::ConnectionLine;
using Action = State::Action;

class PublishPanelStateTest : public PublishPanelFixture {
protected:
    // Opens the state as the panel does and waits for the three answers.
    std::unique_ptr<State> open(QString title = "Beach day") {
        auto state = std::make_unique<State>(services, platform(), videoPath, std::move(title));
        // Connected before anything is asked of the state, so no announcement is missed. This
        // connection stays for the life of the state, unlike the counter below.
        QObject::connect(state.get(), &State::announced,
                         [this](const State::Announcement& shown) { announced.push_back(shown); });
        int changes = 0;
        QObject::connect(state.get(), &State::changed, [&changes] { ++changes; });
        state->refreshConnections();
        EXPECT_TRUE(waitUntil([&] { return changes >= 3; }));
        // The counting lambda refers to the local `changes`, which is gone once this returns, so
        // it has to be disconnected here. Null for receiver and method drops whatever listens to
        // `changed`, but leaves `announced` connected.
        QObject::disconnect(state.get(), &State::changed, nullptr, nullptr);
        return state;
    }

    // Uses the enum's value as an index, so the rows must come in the order of the enum: YouTube,
    // TikTok, Instagram. at() throws if a row is lacking.
    static State::DestinationRow row(const State& state, PublishTarget target) {
        return state.destinationRows().at(std::size_t(target));
    }

    // Presses the main button and waits until the publish has ended.
    static void publishAndWait(State& state) {
        // publish() must have set isPublishing() by the time it returns, or the first assertion
        // fails. An ASSERT in a helper leaves only the helper, so the calling test still runs on
        // after a failure here.
        state.publish();
        ASSERT_TRUE(state.isPublishing());
        ASSERT_TRUE(waitUntil([&] { return !state.isPublishing(); }));
    }

    static PublishJobStatus statusOf(const State& state, PublishTarget target) {
        // at() throws for a target without progress. Call this only once a publish has put the
        // target in the map.
        return state.progressByTarget().at(target).status;
    }

    std::vector<State::Announcement> announced;
};

TEST_F(PublishPanelStateTest, OpensWithTheTitleYouTubeChosenAndEveryAccountRead) {
    keychain.remove("oauth_tiktok");
    const auto state = open();
    EXPECT_EQ(state->title(), "Beach day");
    EXPECT_EQ(state->privacy(), PublishPrivacy::private_);
    EXPECT_FALSE(state->madeForKids());
    // A destination that is not chosen shows neither a line nor an action, whatever its account.
    // TikTok's missing credentials therefore appear only after it is selected below.
    EXPECT_EQ(state->destinationRows(),
              (std::vector<State::DestinationRow>{
                  {kYoutube, "YouTube Short", true, Line::connected, Action::disconnect},
                  {kTiktok, "TikTok", false, Line::none, Action::none},
                  {kInstagram, "Instagram Reel", false, Line::none, Action::none}}));
    state->setTargetSelected(kTiktok, true);
    EXPECT_EQ(row(*state, kTiktok).line, Line::notConnected);
    EXPECT_EQ(row(*state, kTiktok).action, Action::connect);
    EXPECT_TRUE(state->showsMadeForKids());
    state->setTargetSelected(kYoutube, false);
    EXPECT_FALSE(state->showsMadeForKids());
    EXPECT_EQ(state->mainButtonLabel(), "Publish now");
    // Only TikTok is chosen at this point and it has no account, yet publishing is allowed: a
    // missing sign-in does not hold the button.
    EXPECT_TRUE(state->canPublish());
    EXPECT_EQ(state->bannerMessage(), std::nullopt);
}

TEST_F(PublishPanelStateTest, ADestinationWithoutSignInIsAManualHandOff) {
    // Removed before open(), so the state is built without an authenticator for Instagram. That
    // absence alone turns the line from a connection status into a hand-off.
    services.authenticators.erase(kInstagram);
    const auto state = open();
    state->setTargetSelected(kInstagram, true);
    EXPECT_EQ(row(*state, kInstagram).line, Line::manualHandOff);
    EXPECT_EQ(row(*state, kInstagram).action, Action::none);
}

TEST_F(PublishPanelStateTest, AStoreThatCannotBeReadPutsUpABannerAndGoesOn) {
    keychain.setUnavailable(QString("locked"));
    State state(services, platform(), videoPath, "Beach day");
    int changes = 0;
    QObject::connect(&state, &State::changed, [&changes] { ++changes; });
    state.refreshConnections();
    // A failed read must still count as an answer. If the first failure ended the refresh, fewer
    // than three changes would arrive and this wait would run out.
    ASSERT_TRUE(waitUntil([&] { return changes >= 3; })) << "every destination is asked";
    EXPECT_EQ(state.bannerMessage(),
              "Account status could not be read. Try connecting the channel again.");
    EXPECT_EQ(row(state, kYoutube).line, Line::notConnected);
}

TEST_F(PublishPanelStateTest, HashtagsSplitAtBlanksAndCommasWithoutTheirHashes) {
    struct Case {
        QString text;
        std::vector<std::string> words;
    };
    // In the first case the piece between the two commas is empty and is dropped, leaving a, b and
    // c. In the second, tab and newline separate words, both hashes of ##fun go, and the repeated
    // "fun" is kept. A piece made only of hashes leaves nothing, and letters outside ASCII come
    // through as UTF-8.
    const std::vector<Case> cases = {
        {"#a, b,,#c", {"a", "b", "c"}},
        {"  ##fun\tcats\n#fun ", {"fun", "cats", "fun"}},
        {"# , ## ,", {}},
        {"", {}},
        {"#été,#日本", {"été", "日本"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(State::parseHashtags(c.text), c.words) << c.text.toStdString();
    }
}

TEST_F(PublishPanelStateTest, TheMetadataIsTrimmedAndCarriesTheChoices) {
    const auto state = open("  Beach day  ");
    // The newlines at either end go along with the blanks, while the spaces between words stay.
    state->setDescription("\n Sun and sand \n");
    state->setHashtags("#a, b");
    state->setPrivacy(PublishPrivacy::unlisted);
    state->setMadeForKids(true);
    EXPECT_EQ(state->buildMetadata(), (PublishMetadata{.title = "Beach day",
                                                       .description = "Sun and sand",
                                                       .hashtags = {"a", "b"},
                                                       .privacy = PublishPrivacy::unlisted,
                                                       .selfDeclaredMadeForKids = true}));
}

TEST_F(PublishPanelStateTest, TheTitleDecidesWhetherThereIsAnythingToPublish) {
    const auto state = open();
    state->setTitle("   ");
    EXPECT_FALSE(state->canPublish()) << "a blank title";
    // publish() has to refuse by itself and not rely on a disabled button. The empty progress map
    // shows that no target was even queued.
    state->publish();
    EXPECT_FALSE(state->isPublishing());
    EXPECT_TRUE(state->progressByTarget().empty());

    state->setTitle(QString(101, 'x'));
    EXPECT_EQ(state->title(), QString(100, 'x')) << "the title stops at 100 characters";
    EXPECT_TRUE(state->canPublish());
    // A character outside the basic plane counts twice and is not cut in half.
    state->setTitle(QString(99, 'x') + QString::fromUtf8("😀"));
    // The emoji takes two UTF-16 units, so the text is 99 + 2 = 101 long. Cutting at 100 would
    // leave half a surrogate pair, so the whole character is dropped and 99 remain. With 98
    // letters in front, 98 + 2 = 100 just fits.
    EXPECT_EQ(state->title(), QString(99, 'x'));
    state->setTitle(QString(98, 'x') + QString::fromUtf8("😀"));
    EXPECT_EQ(state->title().size(), 100);
}

TEST_F(PublishPanelStateTest, AnUnconfiguredDestinationBlocksPublishingUntilItIsDeselected) {
    services.configuredTargets = {kYoutube};
    const auto state = open();
    state->setTargetSelected(kTiktok, true);
    EXPECT_EQ(state->unconfiguredNotices(),
              std::vector<QString>{"TikTok publishing is not configured in this build. Deselect "
                                   "it to publish to other channels."});
    EXPECT_FALSE(state->canPublish());
    state->setTargetSelected(kInstagram, true);
    // Instagram is missing from configuredTargets as well, but adds no notice, so the count stays
    // at TikTok's one.
    EXPECT_EQ(state->unconfiguredNotices().size(), 1u) << "Instagram is a hand-off";
    state->setTargetSelected(kTiktok, false);
    EXPECT_TRUE(state->unconfiguredNotices().empty());
    EXPECT_TRUE(state->canPublish());
}

TEST_F(PublishPanelStateTest, ChoosingInstagramOrTikTokExplainsWhatFollows) {
    const auto state = open();
    EXPECT_TRUE(state->destinationNotices().empty());
    state->setTargetSelected(kTiktok, true);
    state->setTargetSelected(kInstagram, true);
    // Instagram's notice comes first although TikTok was selected first, so the order does not
    // follow the clicks. YouTube is selected too and adds nothing.
    EXPECT_EQ(state->destinationNotices(),
              (std::vector<QString>{
                  "Instagram uses manual handoff in this app, including connected professional "
                  "accounts. The video opens in Explorer and the caption is copied. Complete the "
                  "post in Instagram.",
                  "TikTok posts privately until your developer app passes TikTok's "
                  "content-posting audit."}));
}

// Follows the button through a whole cycle: "Publishing" while jobs run, "Retry failed
// destinations" after a mixed result, and "Upload complete" once both targets are done. The second
// publish must leave YouTube's finished row and its single job as they were.
TEST_F(PublishPanelStateTest, RetryPublishesOnlyTheDestinationsThatDidNotComplete) {
    script(kYoutube, {event(kYoutube, Status::uploading, "Uploading to YouTube.", 0.5),
                      finalEvent(kYoutube, Status::completed, "Published to YouTube.",
                                 "https://youtube.com/shorts/abc")});
    script(kTiktok, {event(kTiktok, Status::uploading, "Starting TikTok upload.", 0.0),
                     finalEvent(kTiktok, Status::failed, "TikTok publish failed: spam_risk")});
    const auto state = open();
    state->setTargetSelected(kTiktok, true);
    state->setHashtags("#a, b");

    state->publish();
    EXPECT_EQ(state->mainButtonLabel(), "Publishing");
    EXPECT_FALSE(state->canPublish());
    EXPECT_EQ(state->progressRows().size(), 2u);
    // Read before the event loop has run, so no scripted event has arrived. The rows must already
    // be filled when publish() returns, or the panel would have nothing to show until the first
    // event.
    EXPECT_EQ(state->progressRows()[0].message, "Queued");
    EXPECT_EQ(state->progressRows()[0].statusWord, "queued");
    EXPECT_TRUE(state->progressRows()[0].showsBar);
    ASSERT_TRUE(waitUntil([&] { return !state->isPublishing(); }));

    EXPECT_EQ(publishers[kYoutube]->jobs.at(0).metadata.hashtags,
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(publishers[kYoutube]->jobs.at(0).videoPath, videoPath.toStdString());
    const std::vector<State::ProgressRow> rows = state->progressRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (State::ProgressRow{.target = kYoutube,
                                           .label = "YouTube Short",
                                           .statusWord = "completed",
                                           .tone = State::StatusTone::completed,
                                           .showsBar = false,
                                           .progress = 1.0,
                                           .message = "Published to YouTube.",
                                           .link = "https://youtube.com/shorts/abc"}));
    EXPECT_EQ(rows[1].statusWord, "failed");
    EXPECT_EQ(rows[1].tone, State::StatusTone::failed);
    EXPECT_EQ(state->mainButtonLabel(), "Retry failed destinations");
    EXPECT_TRUE(state->canPublish());

    // Takes the place of the failing script, so TikTok's second job completes.
    script(kTiktok, {finalEvent(kTiktok, Status::completed, "Published to TikTok.")});
    publishAndWait(*state);
    EXPECT_EQ(jobsOf(kYoutube), 1u) << "YouTube has its video already";
    EXPECT_EQ(jobsOf(kTiktok), 2u);
    EXPECT_EQ(statusOf(*state, kYoutube), Status::completed);
    EXPECT_EQ(statusOf(*state, kTiktok), Status::completed);
    EXPECT_EQ(state->mainButtonLabel(), "Upload complete");
    EXPECT_FALSE(state->canPublish()) << "nothing left to publish";

    // The first run gives two entries and the retry one, with nothing repeated for YouTube. A link
    // is written into the text of a completed upload, a completion without one gets the general
    // sentence, and a failure shows the publisher's own message.
    EXPECT_EQ(
        notifications.shown,
        (std::vector<std::pair<QString, QString>>{
            {"Upload complete — YouTube Short",
             "Upload complete. Visibility follows your selected setting: "
             "https://youtube.com/shorts/abc"},
            {"Upload failed — TikTok", "TikTok publish failed: spam_risk"},
            {"Upload complete — TikTok", "Your video is ready. Check the destination status."}}));
    // Here the link travels beside the message instead of inside it, so that the view can offer it
    // as an action. Failures are prefixed with the destination's label, hence "TikTok" twice.
    EXPECT_EQ(announced, (std::vector<State::Announcement>{
                             {"YouTube Short: upload complete.", "https://youtube.com/shorts/abc"},
                             {"TikTok: TikTok publish failed: spam_risk", std::nullopt},
                             {"TikTok: upload complete.", std::nullopt}}));
}

// The job ends with the same `completed` status as an upload, so the different wording comes from
// the destination and not from the status. The keychain holds nothing for Instagram, and its job
// still runs to the end.
TEST_F(PublishPanelStateTest, InstagramAloneIsPreparedAndAnnouncedAsAHandOff) {
    script(kInstagram, {event(kInstagram, Status::processing, "Copying your caption…", 0.3),
                        finalEvent(kInstagram, Status::completed, "Ready for Instagram.")});
    const auto state = open();
    state->setTargetSelected(kYoutube, false);
    state->setTargetSelected(kInstagram, true);
    EXPECT_EQ(state->mainButtonLabel(), "Prepare");
    publishAndWait(*state);
    EXPECT_EQ(jobsOf(kYoutube), 0u);
    ASSERT_EQ(notifications.shown.size(), 1u);
    EXPECT_EQ(notifications.shown[0].first, "Handoff ready — Instagram Reel");
    EXPECT_EQ(notifications.shown[0].second, "Your video is ready. Check the destination status.");
    EXPECT_EQ(announced, (std::vector<State::Announcement>{
                             {"Instagram Reel: ready for manual posting.", std::nullopt}}));
    EXPECT_EQ(state->mainButtonLabel(), "Prepare") << "no automated destination is chosen";
}

TEST_F(PublishPanelStateTest, AFailureAfterARetriedFailureIsAnnouncedAgain) {
    script(kYoutube, {finalEvent(kYoutube, Status::failed, "YouTube upload failed: quota")});
    const auto state = open();
    publishAndWait(*state);
    EXPECT_EQ(state->mainButtonLabel(), "Retry failed destinations");
    // The same script plays again and ends in the same status and message. Were results compared
    // with the previous run's, the second failure would look unchanged and go unannounced.
    publishAndWait(*state);
    EXPECT_EQ(jobsOf(kYoutube), 2u);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1].message, "YouTube Short: YouTube upload failed: quota");
    EXPECT_EQ(notifications.shown.size(), 2u);
}

TEST_F(PublishPanelStateTest, AFileThatIsGoneOrUnreadablePublishesNothing) {
    const auto state = open();
    QFile::remove(videoPath);
    state->publish();
    EXPECT_FALSE(state->isPublishing());
    EXPECT_EQ(state->bannerMessage(),
              "The exported video is missing. Render it again before publishing.");

    auto checked = platform();
    // The file is already gone, so the ordinary check would report it missing. The "could not be
    // read" banner below therefore shows that the verdict came from this replacement.
    checked.checkFile = [](const QString&) { return RenderedFileCheck::unreadable; };
    State locked(services, checked, videoPath, "Beach day");
    locked.publish();
    EXPECT_FALSE(locked.isPublishing());
    EXPECT_EQ(locked.bannerMessage(),
              "The exported video could not be read. Check file permissions and retry.");

    // Lets anything still queued run first. Without this, a job started late would slip past the
    // zero counts below.
    drainEvents();
    EXPECT_EQ(jobsOf(kYoutube), 0u);
    EXPECT_TRUE(state->progressByTarget().empty());
    EXPECT_TRUE(notifications.shown.empty());
}

TEST_F(PublishPanelStateTest, ASignInDuringThePublishShowsAsConnectedAfterwards) {
    keychain.remove("oauth_youtube");
    authenticators[kYoutube]->signIns = {OAuthCredentials{.accessToken = "fresh"}};
    script(kYoutube, {finalEvent(kYoutube, Status::completed, "Published to YouTube.")});
    const auto state = open();
    EXPECT_EQ(row(*state, kYoutube).line, Line::notConnected);
    std::vector<Status> seen;
    QObject::connect(state.get(), &State::changed, [&] {
        // The guard is needed because `changed` can be emitted while YouTube has no progress
        // entry, and statusOf() would throw then.
        if (state->progressByTarget().contains(kYoutube)) {
            seen.push_back(statusOf(*state, kYoutube));
        }
    });
    publishAndWait(*state);
    // Authorizing is a passing status that is over when publishAndWait returns, so it can be found
    // only in the statuses collected along the way.
    EXPECT_NE(std::find(seen.begin(), seen.end(), Status::authorizing), seen.end());
    // Awaited separately, as the account line may be updated later than the moment the publish
    // ends.
    EXPECT_TRUE(waitUntil([&] { return row(*state, kYoutube).line == Line::connected; }));
}

TEST_F(PublishPanelStateTest, ConnectingShowsASpinnerAndASuccessClearsAnAccountsBanner) {
    keychain.remove("oauth_youtube");
    keychain.setUnavailable(QString("locked"));
    const auto state = open();
    ASSERT_TRUE(state->bannerMessage().has_value());
    keychain.setUnavailable(std::nullopt);

    // Keeps the sign-in running long enough for the spinner and the blocked publish to be checked
    // before it succeeds.
    authenticators[kYoutube]->delay = 20ms;
    authenticators[kYoutube]->signIns = {OAuthCredentials{.accessToken = "fresh"}};
    state->connectAccount(kYoutube);
    EXPECT_EQ(row(*state, kYoutube).action, Action::spinner);
    EXPECT_FALSE(state->canPublish()) << "no publish while a sign-in runs";
    ASSERT_TRUE(waitUntil([&] { return row(*state, kYoutube).line == Line::connected; }));
    EXPECT_EQ(row(*state, kYoutube).action, Action::disconnect);
    EXPECT_EQ(state->bannerMessage(), std::nullopt) << "the read failure is no longer true";

    state->disconnectAccount(kYoutube);
    ASSERT_TRUE(waitUntil([&] { return row(*state, kYoutube).line == Line::notConnected; }));
    // Checks the keychain itself: the credentials must be gone from the store, not just from the
    // row.
    EXPECT_FALSE(keychain.peek("oauth_youtube").has_value());
}

TEST_F(PublishPanelStateTest, ASuccessfulConnectLeavesAPublishingBannerAlone) {
    keychain.remove("oauth_youtube");
    const auto state = open();
    QFile::remove(videoPath);
    state->publish();
    const auto missing = state->bannerMessage();
    ASSERT_TRUE(missing.has_value());
    authenticators[kYoutube]->signIns = {OAuthCredentials{.accessToken = "fresh"}};
    state->connectAccount(kYoutube);
    ASSERT_TRUE(waitUntil([&] { return row(*state, kYoutube).line == Line::connected; }));
    // The missing file is still missing after the sign-in, so its banner must stay. Only a banner
    // about accounts is cleared by a successful connect, as the test before this one shows.
    EXPECT_EQ(state->bannerMessage(), missing);
}

TEST_F(PublishPanelStateTest, AccountProblemsEndInTheBanner) {
    struct Case {
        const char* what;
        std::function<void(State&)> act;
        QString banner;
    };
    services.configuredTargets = {kYoutube, kInstagram};
    // An `oauth` failure carries wording that is shown as it stands, whereas the text of a plain
    // `error`, here "Host not found", is replaced by a general sentence. Each action runs after
    // open(), so the accounts have been read normally before things go wrong.
    const std::vector<Case> cases = {
        {"unconfigured", [](State& s) { s.connectAccount(kTiktok); },
         "TikTok connection is unavailable in this build. Choose another destination or use the "
         "exported file."},
        {"refused sign-in",
         [this](State& s) {
             authenticators[kYoutube]->signIns = {
                 AuthResult<OAuthCredentials>::oauth("YouTube sign-in was cancelled.")};
             s.connectAccount(kYoutube);
         },
         "YouTube sign-in was cancelled."},
        {"no network",
         [this](State& s) {
             authenticators[kYoutube]->signIns = {
                 AuthResult<OAuthCredentials>::error("Host not found")};
             s.connectAccount(kYoutube);
         },
         "Could not connect this channel. Check your connection and try Connect again."},
        {"store locked",
         [this](State& s) {
             // Locked only now. Locking it before open() would put up the banner for unreadable
             // accounts and end the wait before the disconnect had failed.
             keychain.setUnavailable(QString("locked"));
             s.disconnectAccount(kYoutube);
         },
         "Could not disconnect this channel. Please try again."},
    };
    for (const Case& c : cases) {
        // Undoes the lock a previous case may have left, since all cases share one keychain.
        keychain.setUnavailable(std::nullopt);
        const auto state = open();
        c.act(*state);
        EXPECT_TRUE(waitUntil([&] { return state->bannerMessage().has_value(); })) << c.what;
        EXPECT_EQ(state->bannerMessage(), c.banner) << c.what;
        // A failure must also end the spinner, or the row would offer no way to try again.
        EXPECT_TRUE(waitUntil([&] { return row(*state, kYoutube).action != Action::spinner; }));
        // TikTok is not configured, so its connect must be refused before the authenticator is
        // reached. The count stays at zero through all the cases.
        EXPECT_EQ(authenticators[kTiktok]->authorizeCalls, 0) << c.what;
    }
}

TEST_F(PublishPanelStateTest, ChoicesAreRefusedWhilePublishing) {
    script(kYoutube, {finalEvent(kYoutube, Status::completed, "Published to YouTube.")});
    const auto state = open();
    state->publish();
    state->setTargetSelected(kTiktok, true);
    state->setTitle("Other");
    state->connectAccount(kYoutube);
    EXPECT_FALSE(state->isSelected(kTiktok));
    EXPECT_EQ(state->title(), "Beach day");
    // A connect that had been accepted would show the spinner here.
    EXPECT_EQ(row(*state, kYoutube).action, Action::disconnect);
    ASSERT_TRUE(waitUntil([&] { return !state->isPublishing(); }));
    // YouTube has stored credentials, so the publish needs no sign-in of its own, and any call
    // counted here would come from the refused connect.
    EXPECT_EQ(authenticators[kYoutube]->authorizeCalls, 0);
}

TEST_F(PublishPanelStateTest, AnotherFileEmptiesTheRowsAndHearsNoMoreOfTheEarlierPublish) {
    script(kYoutube, {event(kYoutube, Status::uploading, "Uploading to YouTube.", 0.5),
                      finalEvent(kYoutube, Status::completed, "Published to YouTube.")});
    // Set after script(), which puts 5 ms. The wider gap leaves time to change the file between
    // the uploading event and the completed one.
    publishers[kYoutube]->spacing = 40ms;
    const auto state = open();
    state->publish();
    ASSERT_TRUE(waitUntil([&] { return statusOf(*state, kYoutube) == Status::uploading; }));

    state->setVideoPath(folder.filePath("Sunset.mp4"));
    EXPECT_TRUE(state->progressByTarget().empty());
    EXPECT_FALSE(state->isPublishing());
    EXPECT_EQ(state->mainButtonLabel(), "Publish now");
    ASSERT_TRUE(waitUntil([&] {
        // The run may be deleted once it has ended, so a null pointer counts as finished. QPointer
        // becomes null by itself when its object is deleted, which a raw pointer would not.
        const QPointer<PublishRun> upload = publishers[kYoutube]->runs.at(0);
        return upload.isNull() || upload->isFinished();
    })) << "the earlier upload goes on to its end, unseen";
    // Checked again after the upload's end, when a late `completed` event could have brought the
    // row back or caused an announcement.
    EXPECT_TRUE(state->progressByTarget().empty());
    EXPECT_TRUE(announced.empty());
}

TEST_F(PublishPanelStateTest, OnlyWebLinksAreOpened) {
    const auto state = open();
    for (const char* link : {"https://youtube.com/shorts/abc", "http://example.com/v?id=1"}) {
        state->openUrl(link);
    }
    for (const char* ignored :
         {"not a link", "", "file:///etc/passwd", "javascript:alert(1)", "https://"}) {
        state->openUrl(ignored);
    }
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl("https://youtube.com/shorts/abc"),
                                           QUrl("http://example.com/v?id=1")}));
}

}  // namespace
}  // namespace orvella
