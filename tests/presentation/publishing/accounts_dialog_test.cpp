/*
 * Checks the accounts dialog as a user meets it: labels, visible buttons, the spinner, the message
 * banner, and opening and closing. Widgets are found by object name, formed from a prefix and the
 * destination, and buttons are pressed with click(). The services are the same kind of scripted
 * set-up as for the state behind it, so tests prepare tokens and replies, show the dialog and wait
 * until the labels follow. With a folder set in the environment, some steps also save a picture.
 */
#include "presentation/publishing/accounts_dialog.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "application/publishing/secure_oauth_token_store.h"
#include "presentation/shared/circular_progress_indicator.h"
#include "support/publishing_fakes.h"
#include "support/qt_printers.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"
#include "testing/in_memory_key_value_store.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;

// YouTube and TikTok are configured and Instagram is not, so the dialog has a destination that
// cannot be connected without further set-up.
class AccountsDialogTest : public ::testing::Test {
protected:
    AccountsDialogTest() {
        for (PublishTarget target : kPublishTargets) {
            authenticators[target] = std::make_shared<test::FakeAuthenticator>();
            services.authenticators[target] = authenticators[target];
        }
        services.tokenStore = tokens;
        services.configuredTargets = {PublishTarget::youtubeShort, PublishTarget::tiktok};
    }

    template <typename W>
    W* find(QWidget& dialog, const QString& name) {
        // A missing widget is recorded as a failure but the null pointer is still returned. Only
        // shows() checks for it; the other callers need the name to exist.
        auto* widget = dialog.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // The target is the suffix of the object name: "tiktok" reads the label accountStatus_tiktok.
    QString status(QWidget& dialog, const char* target) {
        return find<QLabel>(dialog, QString("accountStatus_") + target)->text();
    }
    bool shows(QWidget& dialog, const QString& name) {
        QWidget* widget = find<QWidget>(dialog, name);
        // Asks about visibility relative to the dialog, so a widget hidden by its row counts as
        // hidden regardless of whether the dialog itself is on screen.
        return widget != nullptr && widget->isVisibleTo(&dialog);
    }

    // Saves the dialog as a picture when ORVELLA_SCREENSHOT_DIR names a folder.
    void picture(QWidget& dialog, const char* name) {
        const QString folder = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR");
        // An unset variable reads as empty text, so ordinary runs write no pictures.
        if (!folder.isEmpty()) {
            test::render(&dialog).save(QDir(folder).filePath(QString(name) + ".png"));
        }
    }

    // Declared before tokens, which is constructed from it, and therefore also destroyed after it.
    InMemoryKeyValueStore keychain;
    std::shared_ptr<SecureOAuthTokenStore> tokens =
        std::make_shared<SecureOAuthTokenStore>(keychain);
    std::map<PublishTarget, std::shared_ptr<test::FakeAuthenticator>> authenticators;
    PublishingServices services;
};

TEST_F(AccountsDialogTest, ListsTheDestinationsWithTheirStateAndAction) {
    keychain.write("oauth_youtube", R"({"accessToken":"ya29"})");
    AccountsDialog dialog(services);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Connected accounts");
    EXPECT_EQ(find<QLabel>(dialog, "accountsTitle")->text(), "Connected accounts");
    // The statuses are read after the dialog is shown, so the label has to be waited for before
    // the buttons are checked.
    ASSERT_TRUE(test::waitUntil([&] { return status(dialog, "youtubeShort") == "Connected"; }));

    EXPECT_TRUE(shows(dialog, "disconnectButton_youtubeShort"));
    // find() requires both buttons to exist in a row; the state decides which of them is visible.
    EXPECT_FALSE(shows(dialog, "connectButton_youtubeShort"));
    EXPECT_EQ(status(dialog, "tiktok"), "Not connected");
    EXPECT_TRUE(shows(dialog, "connectButton_tiktok"));
    EXPECT_TRUE(find<QPushButton>(dialog, "connectButton_tiktok")->isEnabled());
    EXPECT_EQ(status(dialog, "instagramReel"), "Connection unavailable in this build");
    EXPECT_FALSE(find<QPushButton>(dialog, "connectButton_instagramReel")->isEnabled())
        << "a destination this build cannot sign in to cannot be pressed";
    EXPECT_FALSE(shows(dialog, "accountsMessageBanner"));
    picture(dialog, "accounts_dialog_opened");
}

TEST_F(AccountsDialogTest, ConnectingShowsASpinnerThenConnected) {
    // Leaves time to check the spinner and take a picture before the sign-in answers.
    authenticators[PublishTarget::tiktok]->delay = 150ms;
    authenticators[PublishTarget::tiktok]->signIns = {OAuthCredentials{.accessToken = "act"}};
    AccountsDialog dialog(services);
    dialog.show();
    ASSERT_TRUE(test::waitUntil([&] { return shows(dialog, "connectButton_tiktok"); }));
    find<QPushButton>(dialog, "connectButton_tiktok")->click();
    // No waiting here: the click must swap the button for the spinner at once, or a second press
    // would be possible.
    EXPECT_TRUE(shows(dialog, "accountSpinner_tiktok"));
    EXPECT_FALSE(shows(dialog, "connectButton_tiktok"));
    picture(dialog, "accounts_dialog_connecting");
    ASSERT_TRUE(test::waitUntil([&] { return status(dialog, "tiktok") == "Connected"; }));
    EXPECT_FALSE(shows(dialog, "accountSpinner_tiktok"));
    EXPECT_TRUE(shows(dialog, "disconnectButton_tiktok"));

    // Continues with the account just connected, so the token removed here is the one that the
    // sign-in stored.
    find<QPushButton>(dialog, "disconnectButton_tiktok")->click();
    ASSERT_TRUE(test::waitUntil([&] { return status(dialog, "tiktok") == "Not connected"; }));
    EXPECT_FALSE(keychain.peek("oauth_tiktok").has_value());
}

TEST_F(AccountsDialogTest, AFailedSignInShowsItsMessage) {
    keychain.write("oauth_youtube", R"({"accessToken":"ya29"})");
    authenticators[PublishTarget::tiktok]->signIns = {AuthResult<OAuthCredentials>::oauth(
        "TikTok authorization failed: The user canceled the authorization.")};
    AccountsDialog dialog(services);
    dialog.show();
    // Lets the stored account show up first, so the message seen later belongs to the sign-in and
    // not to the first reading.
    ASSERT_TRUE(test::waitUntil([&] { return status(dialog, "youtubeShort") == "Connected"; }));
    find<QPushButton>(dialog, "connectButton_tiktok")->click();
    ASSERT_TRUE(test::waitUntil([&] { return shows(dialog, "accountsMessageBanner"); }));
    EXPECT_EQ(find<QLabel>(dialog, "accountsMessage")->text(),
              "TikTok authorization failed: The user canceled the authorization.");
    picture(dialog, "accounts_dialog_message");
}

// The dialog is created by openOver() and removes itself after closing, so the test holds it only
// through a QPointer, which turns null when the object is destroyed.
TEST_F(AccountsDialogTest, OpensModallyAndGoesWhenClosed) {
    QWidget window;
    window.resize(900, 600);
    window.show();
    int built = 0;
    // The services come from a function, and the count shows that it runs exactly once, before
    // openOver() returns.
    QPointer<AccountsDialog> dialog = AccountsDialog::openOver(&window, [&] {
        ++built;
        return services;
    });
    ASSERT_TRUE(dialog);
    EXPECT_EQ(built, 1) << "its services are built as it opens";
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(dialog->isVisible());
    // Shows that closing was announced; the deletion is a separate, later step.
    bool finished = false;
    QObject::connect(dialog, &QDialog::finished, [&finished] { finished = true; });
    find<QPushButton>(*dialog, "accountsCloseButton")->click();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(test::waitUntil([&] {
        // A deletion asked for with deleteLater() is a posted event that plain event processing
        // can leave in the queue, so it is delivered explicitly on each check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }));
}

}  // namespace
}  // namespace orvella
