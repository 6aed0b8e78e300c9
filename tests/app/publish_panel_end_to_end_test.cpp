// Publishes from the panel as the studio makes it: a fresh registry pointed
// at a stand-in Google on the loopback, the browser sign-in, the upload, and
// the link of the published video in the destination's progress row. Once
// for a panel made for a file on its own, once for the panel the Auto Render
// workspace shows under a clip it rendered with the real ffmpeg.

#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/navigator.h"
#include "app/studio_engine.h"
#include "app/studio_publishing.h"
#include "app/studio_routes.h"
#include "editor_tools_stage.h"
#include "presentation/render_home_screen/auto_render_workspace.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/render_home_screen/render_result_section.h"
#include "presentation/shared/elided_label.h"
#include "presentation/shared/rendered_clip_player.h"
#include "support/media_test_support.h"
#include "support/qt_printers.h"
#include "support/screen_stage.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"
#include "test_browser.h"
#include "testing/fixed_environment.h"
#include "testing/in_memory_key_value_store.h"
#include "testing/manual_clock.h"
#include "testing/scripted_file_picker.h"
#include "youtube_stand_in.h"

namespace orvella {
namespace {

using test::RecordedRequest;

// The studio's publishing over a stand-in Google, with a browser that
// approves the sign-in and a keychain in memory. The environment keeps the
// studio's data files in the temporary folder.
struct PublishPanelEndToEndTest : ::testing::Test {
    test::FakeHttpServer google;
    QTemporaryDir folder;
    FixedEnvironment environment{{{"ORVELLA_PUBLISHING_ENDPOINT", google.base()}}, folder.path()};
    InMemoryKeyValueStore keychain;
    test::TestBrowser browser;
    ManualClock clock{std::chrono::system_clock::now()};
    StudioPublishing publishing{
        keychain, browser, environment, clock,
        OAuthBuildSettings{{{"YOUTUBE_CLIENT_ID", "id"}, {"YOUTUBE_CLIENT_SECRET", "secret"}}}};

    PublishPanelEndToEndTest() {
        google.setHandler([this](const RecordedRequest& request) {
            return test::youtubeStandIn(google, request);
        });
        browser.redirect = test::TestBrowser::approving("e2e-code");
    }

    QString publishedLink() const { return google.base() + "/shorts/e2eVideo"; }

    // Presses the panel's publish button and waits for the YouTube row's
    // link; its button, or null with the row's message as the failure.
    static QPushButton* publishToYouTube(PublishPanel& panel) {
        auto* publish = panel.findChild<QPushButton*>("publishButton");
        EXPECT_TRUE(test::waitUntil([&] { return publish->isEnabled(); }));
        publish->click();
        auto* link = panel.findChild<QPushButton*>("progressLink_youtubeShort");
        const bool shown = test::waitUntil([&] { return link->isVisibleTo(&panel); }, 30000);
        EXPECT_TRUE(shown)
            << panel.findChild<QLabel*>("progressMessage_youtubeShort")->text().toStdString();
        return shown ? link : nullptr;
    }

    // Everything the stand-in received as the video's bytes.
    QByteArray uploadedBytes() const {
        QByteArray bytes;
        for (const RecordedRequest& request : google.requestsTo("/session")) {
            EXPECT_FALSE(request.cut);
            bytes += request.body;
        }
        return bytes;
    }
};

TEST_F(PublishPanelEndToEndTest, PublishesToYouTubeAndShowsTheLink) {
    const QString video = folder.filePath("Final cut.mp4");
    {
        QFile file(video);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'v'));
    }
    std::unique_ptr<PublishPanel> panel(publishing.panelMaker()(video, "Final cut", nullptr));
    panel->resize(520, 900);
    panel->show();

    QPushButton* link = publishToYouTube(*panel);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->findChild<ElidedLabel*>()->fullText(), publishedLink());
    EXPECT_EQ(panel->findChild<QLabel*>("progressStatus_youtubeShort")->text(), "completed");
    EXPECT_EQ(google.requestsTo("/session").front().header("authorization"), "Bearer ya29.e2e");
    EXPECT_EQ(browser.opened.size(), 1) << "the sign-in";
    ASSERT_TRUE(test::waitUntil([&] { return !panel->state().isPublishing(); }));
    auto* line = panel->findChild<QLabel*>("connectionLine_youtubeShort");
    EXPECT_TRUE(test::waitUntil([&] { return line->text() == "Connected"; }))
        << "the account signed in during the publish";

    browser.redirect = {};  // a plain page this time
    link->click();
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened.back(), QUrl(publishedLink()));
}

// A clip chosen with "Add Videos" and rendered with "Render Short" in a
// workspace the studio's routes build on the studio's engine; the panel
// under the rendered clip's player uploads that rendered file.
TEST_F(PublishPanelEndToEndTest, PublishesTheShortRenderedInTheWorkspace) {
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty() ||
        QStandardPaths::findExecutable("ffprobe").isEmpty()) {
        GTEST_SKIP() << "ffmpeg and ffprobe are not installed";
    }
    const QString source = folder.filePath("pier walk.mp4");
    ASSERT_TRUE(
        test::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25:duration=1", "-c:v",
                         "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", source}));
    IdSource ids(clock);
    StudioEngine engine(environment, clock, ids);
    ScriptedFilePicker picker;
    test::ScreenStage stage;
    Navigator navigator(nullptr, [] { return true; });
    test::EditorToolsStage editorTools(picker, engine.notifier, ids, stage.timers);
    StudioRoutes routes(navigator, stage.services(), engine.workspace(picker),
                        editorTools.services(), engine.preview);
    routes.setPublishPanelMaker(publishing.panelMaker());
    navigator.resize(1280, 900);
    navigator.show();
    navigator.push(routes.makeWorkspace({.projectName = "Pier"}));
    auto* screen = qobject_cast<RenderHomeScreen*>(navigator.top());
    ASSERT_NE(screen, nullptr);
    test::drainEvents();

    picker.videos.push_back({.paths = {source}});
    test::press(screen->findChild<QPushButton*>("addVideosButton"));
    test::drainEvents();
    test::press(screen->findChild<QPushButton*>("renderButton"));
    AutoRenderWorkflow& workflow = screen->state().autoRender();
    ASSERT_TRUE(workflow.isRendering());
    ASSERT_TRUE(test::waitUntil([&] { return !workflow.isRendering(); }, 300000));
    const QString rendered = folder.filePath("pier walk_shorts.mp4");
    RenderResultSection* result = screen->autoRender()->result();
    ASSERT_NE(result, nullptr) << workflow.statusMessage().toStdString();
    ASSERT_EQ(result->path().toStdString(), rendered.toStdString());
    RenderedClipPlayerState& player = result->player()->state();
    ASSERT_TRUE(
        test::waitUntil([&] { return player.canPlay() && !player.image().isNull(); }, 60000));
    auto* panel = result->publishSlot()->findChild<PublishPanel*>();
    ASSERT_NE(panel, nullptr) << "no publish panel under the rendered clip";
    EXPECT_TRUE(panel->isVisibleTo(screen));
    EXPECT_GE(panel->mapTo(result, QPoint()).y(),
              result->player()->mapTo(result, QPoint()).y() + result->player()->height())
        << "the panel is not under the player";
    EXPECT_EQ(panel->state().videoPath().toStdString(), rendered.toStdString());

    panel->findChild<QCheckBox*>("destinationCheck_youtubeShort")->setChecked(true);
    ASSERT_TRUE(panel->state().isSelected(PublishTarget::youtubeShort));
    QPushButton* link = publishToYouTube(*panel);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->findChild<ElidedLabel*>()->fullText(), publishedLink());

    const std::vector<RecordedRequest> created = google.requestsTo("/upload/youtube/v3/videos");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(QJsonDocument::fromJson(created[0].body)["snippet"]["title"].toString(),
              "pier walk_shorts")
        << "the panel's title comes from the rendered file";
    QFile file(rendered);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray renderedBytes = file.readAll();
    ASSERT_FALSE(renderedBytes.isEmpty());
    const QByteArray uploaded = uploadedBytes();
    EXPECT_EQ(uploaded.size(), renderedBytes.size());
    EXPECT_TRUE(uploaded == renderedBytes) << "the upload is not the rendered file";
}

}  // namespace
}  // namespace orvella
