// The accounts dialog as the studio opens it: from the hub's rail entry and
// header icon and from the workspace's top bar, each time with a registry
// built as it opens.

#include "app/studio_publishing.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/app_entry_gate.h"
#include "app/navigator.h"
#include "app/studio_routes.h"
#include "editor_tools_stage.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/profile_tile.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_list_view.h"
#include "presentation/publishing/accounts_dialog.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/workspace_stage.h"
#include "support/future_test_support.h"
#include "support/project_list_driver.h"
#include "support/qt_printers.h"
#include "support/screen_stage.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"
#include "testing/fixed_environment.h"
#include "testing/in_memory_key_value_store.h"
#include "testing/recording_url_launcher.h"

namespace orvella {
namespace {

using test::drainEvents;

// The constructor walks the whole way in, so a test body starts with Maya's hub on top of the
// navigator. Tests still assert hub() first, because a failed step on the way would leave another
// screen there.
struct PublishingStudio : ::testing::Test {
    PublishingStudio() {
        navigator.resize(1280, 800);
        navigator.show();
        // Set before start(), so that the hub and the workspace find the handler when they are
        // built. The tests read the enabled accounts buttons as the sign that it arrived.
        routes.setAccountsHandler(publishing.accountsOpener());
        // Without the completed flag the login would offer the tour and the hub would open with it
        // running.
        EXPECT_TRUE(test::awaitResult(stage.library.markTutorialCompleted()).ok());
        stage.library.setLibrary({.profiles = {{.id = "1", .name = "Maya"}},
                                  .projects = {test::stageProject(
                                      "10", "Travel vlog", ProjectPipeline::simple, "1", 3)}});
        routes.start();
        drainEvents();
        // The login sits inside the entry gate here. Its first tile is Maya's, the one profile in
        // the library.
        auto* gate = qobject_cast<AppEntryGate*>(navigator.top());
        test::press(gate->login()->findChild<ProfileTile*>("profileTile"));
        drainEvents();
    }

    ProjectHubScreen* hub() { return qobject_cast<ProjectHubScreen*>(navigator.top()); }

    // The dialog opened over `screen`, once the store has been read.
    AccountsDialog* dialogOver(QWidget* screen) {
        // Looked up before any event is drained: the click itself has to create the dialog as a
        // child of the screen. Draining then lets the account states arrive.
        auto* dialog = screen->findChild<AccountsDialog*>();
        drainEvents();
        return dialog;
    }

    // A missing label gives an empty string, so a wrong target name fails the comparison instead
    // of crashing. For "tiktok" the label looked up is "accountStatus_tiktok".
    static QString status(AccountsDialog* dialog, const char* target) {
        auto* label = dialog->findChild<QLabel*>(QString("accountStatus_") + target);
        return label == nullptr ? QString() : label->text();
    }

    // The dialog is gone from its screen after the draining, so the pointer must not be used
    // again.
    void close(AccountsDialog* dialog) {
        dialog->findChild<QPushButton*>("accountsCloseButton")->click();
        drainEvents();
    }

    // Declaration order is construction order: editorTools borrows from the two stages, routes
    // from all three and the navigator, and publishing from the four members before it.
    test::ScreenStage stage;
    test::WorkspaceStage workspaceStage;
    test::EditorToolsStage editorTools{workspaceStage.picker, workspaceStage.notifications,
                                       stage.ids, stage.timers};
    Navigator navigator{nullptr, [] { return true; }};
    StudioRoutes routes{navigator, stage.services(), workspaceStage.services(),
                        editorTools.services(), workspaceStage.preview.services};
    QTemporaryDir folder;
    // No variables are set, and the folder is the place where a test can put an oauth.local.json.
    FixedEnvironment environment{{}, folder.path()};
    InMemoryKeyValueStore keychain;
    RecordingUrlLauncher urls;
    StudioPublishing publishing{keychain, urls, environment, stage.clock, OAuthBuildSettings{}};
};

TEST_F(PublishingStudio, TheHubOpensTheDialogWithAFreshRegistryEachTime) {
    ASSERT_NE(hub(), nullptr);
    auto* rail = hub()->findChild<QPushButton*>("railAccountsButton");
    ASSERT_TRUE(rail->isEnabled()) << "a handler is set";
    rail->click();
    AccountsDialog* first = dialogOver(hub());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isModal());
    // With default build settings, no variables and no local file there is no client to connect
    // with, so the button is disabled as well.
    EXPECT_EQ(status(first, "tiktok"), "Connection unavailable in this build");
    EXPECT_FALSE(first->findChild<QPushButton*>("connectButton_tiktok")->isEnabled());
    close(first);
    EXPECT_EQ(hub()->findChild<AccountsDialog*>(), nullptr) << "the dialog went when closed";

    // A client added at run time counts from the next opening on.
    QFile local(folder.filePath("oauth.local.json"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(R"({"TIKTOK_CLIENT_KEY":"key","TIKTOK_CLIENT_SECRET":"secret"})");
    // Closing flushes the text to disk before the next opening reads it.
    local.close();
    // The entry "oauth_youtube" is what the "youtubeShort" status below rests on. The local file
    // names a TikTok client alone, so TikTok becomes connectable but stays unconnected.
    keychain.write("oauth_youtube", R"({"accessToken":"ya29"})");
    auto* header = hub()->findChild<QToolButton*>("headerAccountsButton");
    ASSERT_TRUE(header->isEnabled());
    header->click();
    AccountsDialog* second = dialogOver(hub());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(status(second, "tiktok"), "Not connected");
    EXPECT_TRUE(second->findChild<QPushButton*>("connectButton_tiktok")->isEnabled());
    // Polled, so the check does not depend on the token being read within the single draining in
    // dialogOver.
    EXPECT_TRUE(test::waitUntil([&] { return status(second, "youtubeShort") == "Connected"; }));
    close(second);
}

TEST_F(PublishingStudio, TheWorkspaceOpensTheDialogToo) {
    ASSERT_NE(hub(), nullptr);
    test::pressProjectRow(hub()->findChild<ProjectListView*>("projectList"), 0);
    drainEvents();
    auto* workspace = qobject_cast<RenderHomeScreen*>(navigator.top());
    ASSERT_NE(workspace, nullptr);
    auto* accounts = workspace->findChild<QPushButton*>("workspaceAccountsButton");
    ASSERT_TRUE(accounts->isEnabled());
    accounts->click();
    // Searched under the workspace, not the hub: the dialog has to belong to the screen that
    // opened it.
    AccountsDialog* dialog = dialogOver(workspace);
    ASSERT_NE(dialog, nullptr);
    // This test writes no local file and no token, so the target stays unavailable.
    EXPECT_EQ(status(dialog, "youtubeShort"), "Connection unavailable in this build");
    close(dialog);
}

}  // namespace
}  // namespace orvella
