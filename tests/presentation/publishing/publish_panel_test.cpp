/*
 * Presses the real widgets of PublishPanel and checks that they follow its state. Widgets are
 * looked up by object name, where per-destination names end in the destination, as in
 * `connectButton_tiktok`, so renaming one in the panel breaks these tests. The usual path is to
 * script the fakes, open the panel, click, wait for the state or a label to change, and then read
 * texts, visibility and enabled flags. What assistive technology is told is checked through Qt's
 * accessibility interface.
 */
#include "presentation/publishing/publish_panel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include "presentation/publishing/publish_button.h"
#include "presentation/shared/circular_progress_indicator.h"
#include "presentation/shared/text_field.h"
#include "presentation/shared/toast_host.h"
#include "publish_panel_fixture.h"
#include "support/qt_printers.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using namespace test;
using Status = PublishJobStatus;

QString accessibleName(QWidget* widget) {
    // May be null when Qt has no interface for the widget. The empty name returned then makes the
    // caller's comparison fail instead of crashing the run.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? QString() : face->text(QAccessible::Name);
}

class PublishPanelTest : public PublishPanelFixture {
protected:
    std::unique_ptr<PublishPanel> open() {
        auto panel = std::make_unique<PublishPanel>(services, platform(), videoPath, "Beach day");
        panel->resize(520, 900);
        panel->show();
        // Runs what the panel queued while opening. Account answers may still be outstanding
        // afterwards, so tests that depend on one wait for its line or button.
        drainEvents();
        return panel;
    }

    template <typename W = QWidget>
    static W* find(QWidget& panel, const QString& name) {
        // Searches the whole tree below the panel. A missing widget is recorded as a failure but
        // does not stop the test, so a caller that uses the result directly would go on with a
        // null pointer.
        auto* widget = panel.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Asks whether the widget would be visible with the panel on screen, so hiding it or a parent
    // in between counts. It must exist even when hidden: EXPECT_FALSE(shows(...)) on an unknown
    // name fails inside find().
    static bool shows(QWidget& panel, const QString& name) {
        QWidget* widget = find(panel, name);
        return widget != nullptr && widget->isVisibleTo(&panel);
    }
    static QString text(QWidget& panel, const QString& name) {
        auto* label = find<QLabel>(panel, name);
        return label == nullptr ? QString() : label->text();
    }
    static PublishButton* button(QWidget& panel) {
        return find<PublishButton>(panel, "publishButton");
    }

    // Saves the panel, at the height it asks for, as a picture when
    // ORVELLA_SCREENSHOT_DIR names a folder.
    static void picture(QWidget& panel, const char* name) {
        const QString folder = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            // heightForWidth() is -1 for a widget whose height does not depend on its width, and
            // sizeHint() is used in that case.
            panel.resize(panel.width(), panel.heightForWidth(panel.width()) > 0
                                            ? panel.heightForWidth(panel.width())
                                            : panel.sizeHint().height());
            render(&panel).save(QDir(folder).filePath(QString(name) + ".png"));
        }
    }
};

TEST_F(PublishPanelTest, OpensReadyToPublishToYouTube) {
    keychain.remove("oauth_tiktok");
    const auto panel = open();
    EXPECT_EQ(text(*panel, "publishTitle"), "Publish");
    // The account is read asynchronously, so the line has to be awaited before the checks that
    // build on it.
    ASSERT_TRUE(
        waitUntil([&] { return text(*panel, "connectionLine_youtubeShort") == "Connected"; }));
    EXPECT_TRUE(find<QCheckBox>(*panel, "destinationCheck_youtubeShort")->isChecked());
    EXPECT_TRUE(shows(*panel, "disconnectButton_youtubeShort"));
    EXPECT_FALSE(shows(*panel, "connectionLine_tiktok")) << "not chosen";
    EXPECT_FALSE(shows(*panel, "connectButton_tiktok"));
    EXPECT_TRUE(shows(*panel, "madeForKidsSwitch"));

    auto* title = find<TextField>(*panel, "publishTitleField");
    EXPECT_EQ(title->text(), "Beach day");
    // "Beach day" has nine characters, counting the blank.
    EXPECT_EQ(text(*panel, "publishTitleCounter"), "9/100");
    EXPECT_EQ(find<QComboBox>(*panel, "publishVisibility")->currentText(), "Private");
    EXPECT_EQ(button(*panel)->text(), "Publish now");
    EXPECT_TRUE(button(*panel)->isEnabled());
    EXPECT_FALSE(shows(*panel, "publishBannerFrame"));
    EXPECT_FALSE(shows(*panel, "publishProgressList"));

    // Controls go by their visible labels.
    EXPECT_EQ(accessibleName(find(*panel, "destinationCheck_tiktok")), "TikTok");
    EXPECT_EQ(accessibleName(title->editor()), "Title / caption");
    EXPECT_EQ(accessibleName(find(*panel, "publishDescriptionField")), "Description");
    // Qt names a drop-down by its value on Linux (and by its label through a
    // relation); elsewhere by its accessible name.
    QWidget* visibility = find(*panel, "publishVisibility");
    EXPECT_EQ(visibility->accessibleName(), "Visibility");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(visibility)->text(QAccessible::Value),
              "Private");
    EXPECT_EQ(accessibleName(find(*panel, "madeForKidsSwitch")), "Made for kids (YouTube)");
    EXPECT_EQ(accessibleName(button(*panel)), "Publish now");
    picture(*panel, "publish_panel_idle");

    find<QCheckBox>(*panel, "destinationCheck_tiktok")->click();
    // The line is right immediately after the click, with no wait, because the missing account was
    // already found when the panel opened.
    EXPECT_EQ(text(*panel, "connectionLine_tiktok"), "Not connected");
    EXPECT_TRUE(shows(*panel, "connectButton_tiktok"));
    EXPECT_TRUE(shows(*panel, "destinationNotice0Frame")) << "what choosing TikTok means";
}

TEST_F(PublishPanelTest, TheTitleFieldStopsAt100AndABlankTitleDisablesTheButton) {
    const auto panel = open();
    QLineEdit* title = find<TextField>(*panel, "publishTitleField")->editor();
    // QLineEdit::setText() emits textChanged but not textEdited, so the counter, the button and
    // the state must not depend on textEdited alone.
    title->setText(QString(101, 'x'));
    EXPECT_EQ(title->text().size(), 100);
    EXPECT_EQ(text(*panel, "publishTitleCounter"), "100/100");
    title->setText("   ");
    EXPECT_FALSE(button(*panel)->isEnabled());
    title->setText("Sunset");
    EXPECT_TRUE(button(*panel)->isEnabled());
    EXPECT_EQ(panel->state().title(), "Sunset");
}

TEST_F(PublishPanelTest, AnUnconfiguredChoiceShowsItsNoticeAndHoldsTheButton) {
    services.configuredTargets = {kYoutube};
    const auto panel = open();
    find<QCheckBox>(*panel, "destinationCheck_tiktok")->click();
    EXPECT_TRUE(shows(*panel, "unconfiguredNotice0Frame"));
    EXPECT_EQ(text(*panel, "unconfiguredNotice0"),
              "TikTok publishing is not configured in this build. Deselect it to publish to "
              "other channels.");
    EXPECT_FALSE(button(*panel)->isEnabled());
    // click() acts on any enabled button, shown or not, so this checks what a press does and not
    // whether the button can be seen. The banner is read straight afterwards, so the refusal has
    // to come without waiting.
    find<QPushButton>(*panel, "connectButton_tiktok")->click();
    EXPECT_EQ(text(*panel, "publishBanner"),
              "TikTok connection is unavailable in this build. Choose another destination or use "
              "the exported file.");
    find<QCheckBox>(*panel, "destinationCheck_tiktok")->click();
    EXPECT_FALSE(shows(*panel, "unconfiguredNotice0Frame"));
    EXPECT_TRUE(button(*panel)->isEnabled());
}

// Both destinations must be caught in the middle of their work at once. YouTube uploads between 1
// s and 2 s while TikTok's sign-in lasts until 3 s, which leaves about a second in which the wait
// below can succeed. Shortening either time narrows that window.
TEST_F(PublishPanelTest, PublishingShowsARowPerDestinationAndHoldsTheControls) {
    keychain.remove("oauth_tiktok");
    authenticators[kTiktok]->delay = 3s;  // the browser sign-in waits
    authenticators[kTiktok]->signIns = {OAuthCredentials{.accessToken = "act"}};
    script(kYoutube, {event(kYoutube, Status::uploading, "Uploading to YouTube.", 0.4),
                      finalEvent(kYoutube, Status::completed, "Published to YouTube.")});
    publishers[kYoutube]->spacing = 1s;  // uploading from 1 s to 2 s
    const auto panel = open();
    find<QCheckBox>(*panel, "destinationCheck_tiktok")->click();
    button(*panel)->click();
    ASSERT_TRUE(waitUntil([&] {
        return text(*panel, "progressStatus_youtubeShort") == "uploading" &&
               text(*panel, "progressStatus_tiktok") == "authorizing";
    }));
    EXPECT_EQ(button(*panel)->text(), "Publishing");
    EXPECT_FALSE(button(*panel)->isEnabled());
    EXPECT_TRUE(shows(*panel, "publishProgressList"));
    EXPECT_FALSE(shows(*panel, "progressRow_instagramReel"));
    auto* youtubeBar = find<QProgressBar>(*panel, "progressBar_youtubeShort");
    // The bar counts in thousandths: 0.4 × 1000 = 400.
    EXPECT_EQ(youtubeBar->value(), 400);
    auto* tiktokBar = find<QProgressBar>(*panel, "progressBar_tiktok");
    // Qt draws a bar whose minimum and maximum are both 0 as a busy indicator.
    EXPECT_EQ(tiktokBar->maximum(), 0) << "a sign-in has no amount done: indeterminate";
    EXPECT_EQ(text(*panel, "progressMessage_tiktok"),
              "Waiting for TikTok sign-in in your browser.");
    for (const char* name : {"destinationCheck_instagramReel", "publishTitleField",
                             "publishDescriptionField", "publishVisibility", "madeForKidsSwitch",
                             "disconnectButton_youtubeShort", "connectButton_tiktok"}) {
        // isEnabled() is also false when a parent is disabled, so the panel may hold the controls
        // one by one or as a group.
        EXPECT_FALSE(find(*panel, name)->isEnabled()) << name;
    }
    picture(*panel, "publish_panel_publishing");
    // Lets the sign-in and the remaining job finish, and shows that the publish does come to an
    // end after the controls were held.
    EXPECT_TRUE(waitUntil([&] { return !panel->state().isPublishing(); }));
}

TEST_F(PublishPanelTest, ResultsShowTheirToneLinkAndAnnouncement) {
    script(kYoutube, {finalEvent(kYoutube, Status::completed, "Published to YouTube.",
                                 "https://youtube.com/shorts/abc123")});
    // TikTok plays two events and YouTube one, at the same spacing, so TikTok's result comes last
    // and its toast is the one left on screen.
    script(kTiktok, {event(kTiktok, Status::uploading, "Uploading to TikTok.", 0.5),
                     finalEvent(kTiktok, Status::failed,
                                "TikTok reported the upload failed: <b>spam_risk</b>")});
    const auto panel = open();
    find<QCheckBox>(*panel, "destinationCheck_tiktok")->click();
    find<TextField>(*panel, "publishHashtagsField")->editor()->setText("#beach, #sun");
    button(*panel)->click();
    ASSERT_TRUE(waitUntil([&] { return !panel->state().isPublishing(); }));

    EXPECT_EQ(text(*panel, "progressStatus_youtubeShort"), "completed");
    EXPECT_EQ(text(*panel, "progressStatus_tiktok"), "failed");
    EXPECT_FALSE(shows(*panel, "progressBar_youtubeShort"));
    EXPECT_TRUE(shows(*panel, "progressLink_youtubeShort"));
    EXPECT_FALSE(shows(*panel, "progressLink_tiktok"));
    EXPECT_EQ(button(*panel)->text(), "Retry failed destinations");
    // The server's words are shown as they are, markup and all.
    EXPECT_EQ(accessibleName(find(*panel, "progressMessage_tiktok")),
              "TikTok reported the upload failed: <b>spam_risk</b>");

    find<QPushButton>(*panel, "progressLink_youtubeShort")->click();
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://youtube.com/shorts/abc123")});

    // The last announcement is on screen; YouTube's, with its link, came first.
    auto* toast = find<QLabel>(*panel, "toastMessage");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(accessibleName(toast), "TikTok: TikTok reported the upload failed: <b>spam_risk</b>");
    EXPECT_EQ(notifications.shown.size(), 2u);
    // Takes the toast away first, so that it does not cover part of the picture.
    panel->findChild<ToastHost*>()->clear();
    picture(*panel, "publish_panel_failed");
}

TEST_F(PublishPanelTest, ACompletedLinkIsOfferedOnScreenUntilOpened) {
    script(kYoutube, {finalEvent(kYoutube, Status::completed, "Published to YouTube.",
                                 "https://youtube.com/shorts/abc123")});
    const auto panel = open();
    button(*panel)->click();
    ASSERT_TRUE(
        waitUntil([&] { return panel->findChild<QPushButton*>("toastAction") != nullptr; }));
    EXPECT_EQ(text(*panel, "toastMessage"), "YouTube Short: upload complete.");
    auto* open = find<QPushButton>(*panel, "toastAction");
    EXPECT_EQ(open->text(), "Open");
    open->click();
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://youtube.com/shorts/abc123")});
    // The toast may appear before the publish as a whole has ended, so the button's final text is
    // awaited separately.
    ASSERT_TRUE(waitUntil([&] { return !panel->state().isPublishing(); }));
    EXPECT_EQ(button(*panel)->text(), "Upload complete");
    EXPECT_FALSE(button(*panel)->isEnabled());
}

TEST_F(PublishPanelTest, OutsideTextInTheBannerIsPlainText) {
    keychain.remove("oauth_youtube");
    authenticators[kYoutube]->signIns = {AuthResult<OAuthCredentials>::oauth(
        "YouTube authorization failed: <a href=\"https://evil.example\">Sign in again</a>")};
    const auto panel = open();
    // Shown once the store has answered that there is no account, so the sign-in starts from a
    // settled row.
    ASSERT_TRUE(waitUntil([&] { return shows(*panel, "connectButton_youtubeShort"); }));
    find<QPushButton>(*panel, "connectButton_youtubeShort")->click();
    ASSERT_TRUE(waitUntil([&] { return shows(*panel, "publishBannerFrame"); }));
    // The link markup must survive in the accessible name. If the banner rendered it, the name
    // would hold only the words and the user would see a link supplied from outside.
    EXPECT_EQ(accessibleName(find(*panel, "publishBanner")),
              "YouTube authorization failed: <a href=\"https://evil.example\">Sign in again</a>");
}

TEST_F(PublishPanelTest, ShownForAnotherFileTheRowsGo) {
    script(kYoutube, {finalEvent(kYoutube, Status::completed, "Published to YouTube.")});
    const auto panel = open();
    button(*panel)->click();
    ASSERT_TRUE(waitUntil([&] { return !panel->state().isPublishing(); }));
    // Makes sure the list was visible beforehand, or its absence after the change would prove
    // nothing.
    ASSERT_TRUE(shows(*panel, "publishProgressList"));
    // No such file is created in the folder. Changing the path only resets the rows and the
    // button's label, and needs nothing on disk.
    panel->setVideoPath(folder.filePath("Sunset.mp4"));
    EXPECT_FALSE(shows(*panel, "publishProgressList"));
    EXPECT_EQ(button(*panel)->text(), "Publish now");
}

}  // namespace
}  // namespace orvella
