/*
 * Checks the state behind the accounts dialog: which status and action each publishing destination
 * gets, and how connecting, disconnecting and failures change them. A real token store runs over
 * an in-memory keychain, while scripted authenticators stand in for the sign-in. Tests arrange the
 * keychain, the configured targets and the replies first, then open a state, which asks for the
 * connections. Answers arrive later, so tests wait for the changed signal or for the expected row
 * or message before checking the rest.
 */
#include "presentation/publishing/accounts_dialog_state.h"

#include <gtest/gtest.h>

#include "application/publishing/secure_oauth_token_store.h"
#include "support/publishing_fakes.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"
#include "testing/in_memory_key_value_store.h"

namespace orvella {
namespace {

using namespace std::chrono_literals;
using Action = AccountsDialogState::Action;
using Row = AccountsDialogState::Row;

constexpr PublishTarget kYoutube = PublishTarget::youtubeShort;
constexpr PublishTarget kTiktok = PublishTarget::tiktok;
constexpr PublishTarget kInstagram = PublishTarget::instagramReel;

// Wires one scripted authenticator per destination to a token store over an in-memory keychain.
// Tests change these objects before or after opening a state.
class AccountsDialogStateTest : public ::testing::Test {
protected:
    AccountsDialogStateTest() {
        for (PublishTarget target : kPublishTargets) {
            // The same object is kept here and handed to the services, so a test can script its
            // replies and read its call count later.
            authenticators[target] = std::make_shared<test::FakeAuthenticator>();
            services.authenticators[target] = authenticators[target];
        }
        services.tokenStore = tokens;
    }

    // Opens the state as the dialog does and waits for the three answers.
    std::unique_ptr<AccountsDialogState> open() {
        auto state = std::make_unique<AccountsDialogState>(services);
        // A local counter captured by reference, which is why the connection has to be removed
        // before this function returns.
        int changes = 0;
        QObject::connect(state.get(), &AccountsDialogState::changed, [&changes] { ++changes; });
        state->refreshConnections();
        // One change is expected for each of the three destinations. EXPECT is used because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(test::waitUntil([&] { return changes >= 3; }));
        QObject::disconnect(state.get(), &AccountsDialogState::changed, nullptr, nullptr);
        return state;
    }

    // Uses the enum value as the index, so it relies on rows following the order of PublishTarget.
    // A value beyond the list throws from at().
    Row row(const AccountsDialogState& state, PublishTarget target) const {
        return state.rows().at(static_cast<std::size_t>(target));
    }

    // Has to stay above tokens, whose initializer uses it. Values a test writes here are what the
    // token store reads, and peek() shows what it saved.
    InMemoryKeyValueStore keychain;
    std::shared_ptr<SecureOAuthTokenStore> tokens =
        std::make_shared<SecureOAuthTokenStore>(keychain);
    std::map<PublishTarget, std::shared_ptr<test::FakeAuthenticator>> authenticators;
    PublishingServices services;
};

// A row is decided by two facts: whether a token is stored and whether the destination is
// configured. A stored token wins, so such an account can still be disconnected when it is not
// configured.
TEST_F(AccountsDialogStateTest, RowsTellEachDestinationsState) {
    services.configuredTargets = {kYoutube, kInstagram};
    keychain.write("oauth_youtube", R"({"accessToken":"ya29"})");
    const auto state = open();
    // YouTube has a token, TikTok is not configured, and Instagram is configured without a token.
    // Instagram's text for that last case differs from the "Not connected" the others get.
    EXPECT_EQ(state->rows(),
              (std::vector<Row>{{kYoutube, "YouTube Short", "Connected", true, Action::disconnect},
                                {kTiktok, "TikTok", "Connection unavailable in this build", false,
                                 Action::connectDisabled},
                                {kInstagram, "Instagram Reel", "Professional account required",
                                 false, Action::connect}}));
    EXPECT_EQ(state->message(), std::nullopt);

    // Reverses the situation: TikTok is now configured without a token, while Instagram has a
    // token but is not configured.
    services.configuredTargets = {kTiktok};
    keychain.write("oauth_instagram", R"({"accessToken":"IG"})");
    const auto other = open();
    EXPECT_EQ(row(*other, kTiktok).status, "Not connected");
    EXPECT_EQ(row(*other, kTiktok).action, Action::connect);
    EXPECT_EQ(row(*other, kInstagram).status, "Connected") << "connected outranks not configured";
    EXPECT_EQ(row(*other, kInstagram).action, Action::disconnect);
}

TEST_F(AccountsDialogStateTest, AStoreThatCannotBeReadSaysSoAndShowsNotConnected) {
    services.configuredTargets = {kYoutube, kTiktok};
    // Makes each read fail. One failure must not end the round, so three changes are still
    // expected below.
    keychain.setUnavailable(QString("locked"));
    AccountsDialogState state(services);
    int changes = 0;
    QObject::connect(&state, &AccountsDialogState::changed, [&changes] { ++changes; });
    state.refreshConnections();
    ASSERT_TRUE(test::waitUntil([&] { return changes >= 3; }))
        << "every destination is asked in turn";
    EXPECT_EQ(state.message(), "Account status could not be read. Close this panel and retry.");
    // The problem is told once in the shared message; the row itself falls back to the same text
    // as an account without a token.
    EXPECT_EQ(row(state, kYoutube).status, "Not connected");
}

TEST_F(AccountsDialogStateTest, ConnectShowsASpinnerThenTheConnection) {
    services.configuredTargets = {kYoutube, kTiktok};
    // Keeps the sign-in open long enough for the spinner and the second press to be seen before
    // the answer.
    authenticators[kTiktok]->delay = 50ms;
    authenticators[kTiktok]->signIns = {OAuthCredentials{.accessToken = "act"}};
    const auto state = open();
    state->connectAccount(kTiktok);
    // The spinner appears within the call, while the status text waits for the outcome.
    EXPECT_EQ(row(*state, kTiktok).action, Action::spinner);
    EXPECT_EQ(row(*state, kTiktok).status, "Not connected");
    state->connectAccount(kTiktok);  // a second press while signing in does nothing
    // The row is fetched anew on each check, because row() returns a copy that would not change.
    ASSERT_TRUE(test::waitUntil([&] { return row(*state, kTiktok).connected; }));
    EXPECT_EQ(row(*state, kTiktok).action, Action::disconnect);
    // One call for two presses: the second was ignored, not queued.
    EXPECT_EQ(authenticators[kTiktok]->authorizeCalls, 1);
    EXPECT_TRUE(keychain.peek("oauth_tiktok").has_value());
}

// One failing sign-in and the message it must lead to. The label becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct ConnectFailureCase {
    const char* label;
    AuthResult<OAuthCredentials> signIn;
    QString message;
};

class AccountsDialogConnectFailureTest : public AccountsDialogStateTest,
                                         public ::testing::WithParamInterface<ConnectFailureCase> {
};

// A failure has to end the spinner as well as show its text, so the row offers connecting again
// and a retry is possible.
TEST_P(AccountsDialogConnectFailureTest, ShowsWhatWentWrong) {
    services.configuredTargets = {kYoutube};
    authenticators[kYoutube]->signIns = {GetParam().signIn};
    const auto state = open();
    state->connectAccount(kYoutube);
    ASSERT_TRUE(test::waitUntil([&] { return state->message().has_value(); }));
    EXPECT_EQ(state->message(), GetParam().message);
    EXPECT_EQ(row(*state, kYoutube).action, Action::connect) << "the spinner is gone";
    EXPECT_FALSE(row(*state, kYoutube).connected);
}

// The two kinds of failure are treated differently: the text of an oauth problem is shown word for
// word, while an ordinary error such as "Host not found" is replaced by general advice.
INSTANTIATE_TEST_SUITE_P(
    Failures, AccountsDialogConnectFailureTest,
    ::testing::Values(
        ConnectFailureCase{"SignInProblemAsItIs",
                           AuthResult<OAuthCredentials>::oauth("Authorization state mismatch."),
                           "Authorization state mismatch."},
        ConnectFailureCase{"AnythingElse", AuthResult<OAuthCredentials>::error("Host not found"),
                           "Could not connect this channel. Check your connection and try again."}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(AccountsDialogStateTest, DisconnectForgetsTheAccount) {
    services.configuredTargets = {kYoutube};
    keychain.write("oauth_youtube", R"({"accessToken":"ya29"})");
    const auto state = open();
    state->disconnectAccount(kYoutube);
    // The row changes only after the store has answered, so this waits instead of checking at
    // once.
    ASSERT_TRUE(test::waitUntil([&] { return !row(*state, kYoutube).connected; }));
    EXPECT_FALSE(keychain.peek("oauth_youtube").has_value());

    keychain.write("oauth_youtube", R"({"accessToken":"ya29"})");
    const auto again = open();
    // Locked only after the state has read its connections; locked earlier, the account would have
    // shown as not connected and there would be nothing to disconnect.
    keychain.setUnavailable(QString("locked"));
    again->disconnectAccount(kYoutube);
    ASSERT_TRUE(test::waitUntil([&] { return again->message().has_value(); }));
    EXPECT_EQ(again->message(), "Could not disconnect this channel. Please try again.");
    // A token that could not be removed is still there, so the row must not claim otherwise.
    EXPECT_TRUE(row(*again, kYoutube).connected);
}

}  // namespace
}  // namespace orvella
