// What assistive technologies hear while the user is on the screens: the
// accessibility events Qt delivers when its accessibility is live (this
// program runs under run_live_accessibility.sh).

#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_list_view.h"
#include "support/qt_printers.h"
#include "support/screen_stage.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::drainEvents;
using test::Operation;
using test::stageProject;

const UserProfile kMaya{.id = "1", .name = "Maya"};

struct Heard {
    QAccessible::Event type;
    QString objectName;
    // The name of what the event is about (the child, for a row of a list).
    QString name;
};

// Records every accessibility event while it exists.
class HeardEvents {
public:
    HeardEvents() {
        current_ = this;
        QAccessible::installUpdateHandler(&HeardEvents::record);
    }
    ~HeardEvents() {
        QAccessible::installUpdateHandler(nullptr);
        current_ = nullptr;
    }
    HeardEvents(const HeardEvents&) = delete;
    HeardEvents& operator=(const HeardEvents&) = delete;

    // The names carried by events of `type` on the object called `objectName`.
    QStringList names(QAccessible::Event type, const QString& objectName) const {
        QStringList out;
        for (const Heard& heard : events_) {
            if (heard.type == type && heard.objectName == objectName) {
                out << heard.name;
            }
        }
        return out;
    }
    void clear() { events_.clear(); }

private:
    static void record(QAccessibleEvent* event) {
        // For an event about a child (a row of a list), the child's interface.
        QAccessibleInterface* about = event->accessibleInterface();
        current_->events_.push_back(
            {event->type(), event->object() != nullptr ? event->object()->objectName() : QString(),
             about != nullptr ? about->text(QAccessible::Name) : QString()});
    }

    static inline HeardEvents* current_ = nullptr;
    std::vector<Heard> events_;
};

class LiveAccessibility : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::waitUntil([] { return QAccessible::isActive(); }))
            << "Qt's accessibility did not come alive; run under run_live_accessibility.sh";
    }

    test::ScreenStage stage;
    HeardEvents heard;
};

SessionLibrary::Library mayasLibrary() {
    return {.profiles = {kMaya},
            .projects = {stageProject("10", "Travel vlog", ProjectPipeline::simple, "1", 30),
                         stageProject("11", "Weekend highlights", ProjectPipeline::simple, "1", 5),
                         stageProject("12", "Interview", ProjectPipeline::custom, "1", 2)}};
}

// The login's one message line is an alert: a failed load says so at once,
// and so does each later message.
TEST_F(LiveAccessibility, TheLoginAnnouncesItsMessages) {
    stage.library.setLibrary(mayasLibrary());
    stage.library.setFailure(Operation::load, "the file is in use");
    LoginScreen screen(new LoginState(stage.services(), false, {}));
    screen.resize(1280, 800);
    screen.show();
    drainEvents();
    const QStringList alerts = heard.names(QAccessible::Alert, "loginError");
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].startsWith("Could not load profiles: the file is in use"))
        << alerts[0].toStdString();

    stage.library.setFailure(Operation::load, std::nullopt);
    test::press(screen.findChild<QPushButton*>("loginRetryButton"));
    drainEvents();
    heard.clear();
    test::press(screen.findChild<QPushButton*>("enterButton"));
    drainEvents();
    EXPECT_EQ(heard.names(QAccessible::Alert, "loginError"),
              QStringList{"Enter a name to create a profile."});
}

// The hub's live lines: "Library unavailable" with its reason, the error
// banner, and the count line as the search narrows the list.
TEST_F(LiveAccessibility, TheHubAnnouncesItsFailureBannerAndCount) {
    stage.library.setLibrary(mayasLibrary());
    stage.library.setFailure(Operation::load, "denied");
    ProjectHubScreen screen(new ProjectHubState(stage.services(), kMaya, false, {}));
    screen.resize(1280, 800);
    screen.show();
    drainEvents();
    EXPECT_EQ(heard.names(QAccessible::Alert, "libraryFailedMessage"),
              QStringList{"Your library could not be loaded. Check access to your app data folder "
                          "and retry."});

    stage.library.setFailure(Operation::load, std::nullopt);
    test::press(screen.findChild<QPushButton*>("retryButton"));
    drainEvents();
    heard.clear();
    auto* search = screen.findChild<QLineEdit*>("projectSearchEditor");
    QTest::keyClicks(search, "vlog");
    drainEvents();
    // Once for each new count ("v" leaves two, "vl" one, "vlo" and "vlog"
    // change nothing).
    EXPECT_EQ(heard.names(QAccessible::NameChanged, "projectCount"),
              (QStringList{"2 projects · Media files stay in their original location",
                           "1 project · Media files stay in their original location"}));

    stage.library.setFailure(Operation::save, "disk full");
    screen.state().createProject();
    drainEvents();
    EXPECT_EQ(heard.names(QAccessible::Alert, "errorBannerText"),
              QStringList{"Project could not be saved. Check disk access, then try again."});
}

// Moving through the project list with the keyboard tells the screen reader
// which project has the focus, by the row's own name.
TEST_F(LiveAccessibility, TheProjectListReportsTheFocusedRow) {
    stage.library.setLibrary(mayasLibrary());
    ProjectHubScreen screen(new ProjectHubState(stage.services(), kMaya, false, {}));
    screen.resize(1280, 800);
    screen.show();
    QApplication::setActiveWindow(&screen);
    drainEvents();
    auto* list = screen.findChild<ProjectListView*>("projectList");
    ASSERT_NE(list, nullptr);
    list->setFocus();
    list->setCurrentRow(0);
    drainEvents();
    heard.clear();
    QTest::keyClick(list, Qt::Key_Down);
    drainEvents();
    EXPECT_EQ(heard.names(QAccessible::Focus, "projectList"), QStringList{"Weekend highlights"});
}

// Each tour step is read out when it appears: its title and its text.
TEST_F(LiveAccessibility, TheTourAnnouncesEachStep) {
    stage.library.setLibrary(mayasLibrary());
    ProjectHubScreen screen(new ProjectHubState(stage.services(), kMaya, true, {}));
    screen.resize(1280, 800);
    screen.show();
    drainEvents();
    EXPECT_EQ(heard.names(QAccessible::NameChanged, "tourTitle"),
              QStringList{"Name a real project"});
    EXPECT_EQ(heard.names(QAccessible::NameChanged, "tourBody"),
              QStringList{"Type a name into the highlighted field. This project will be saved in "
                          "your studio and used for the hands-on tour."});

    heard.clear();
    screen.state().advanceGuidedTour();
    drainEvents();
    EXPECT_EQ(heard.names(QAccessible::NameChanged, "tourTitle"),
              QStringList{"Choose Auto Render"});
    EXPECT_EQ(heard.names(QAccessible::NameChanged, "tourBody").size(), 1);
}

}  // namespace
}  // namespace orvella
