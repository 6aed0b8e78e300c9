// Text entered the way assistive technology enters it: through a field's
// accessible interface (AT-SPI's EditableText, UI Automation's Value
// pattern), which sets the QLineEdit's text without a key press. Every
// screen must act on it as on typed text.

#include <functional>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "presentation/manual_editor/editor_stage.h"
#include "presentation/manual_editor_screen/manual_editor_screen.h"
#include "presentation/manual_editor_screen/text_color_control.h"
#include "presentation/onboarding/login_screen.h"
#include "presentation/onboarding/login_state.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_list_view.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/shared/text_field.h"
#include "presentation/workspace_stage.h"
#include "support/project_list_driver.h"
#include "support/qt_printers.h"
#include "support/screen_stage.h"
#include "support/themed_test_environment.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

using test::drainEvents;

// The interface belongs to Qt's accessibility cache, so callers use it and must not delete it.
QAccessibleInterface* accessibleOf(QLineEdit* editor) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(editor);
    EXPECT_NE(node, nullptr);
    EXPECT_NE(node->editableTextInterface(), nullptr) << "not editable for assistive technology";
    EXPECT_NE(node->textInterface(), nullptr);
    return node;
}

// What a screen reader's "set text contents" does (AT-SPI EditableText).
void setAccessibly(QLineEdit* editor, const QString& text) {
    // A fatal check here leaves only this helper, and the calling test goes on. The null check
    // covers the lookups by object name in the callers, which give null when no such editor
    // exists.
    ASSERT_NE(editor, nullptr);
    QAccessibleInterface* node = accessibleOf(editor);
    ASSERT_TRUE(node && node->editableTextInterface() && node->textInterface());
    // The end offset is exclusive, so 0 to the character count covers the whole text. On an empty
    // field the range is 0 to 0 and the call simply inserts.
    node->editableTextInterface()->replaceText(0, node->textInterface()->characterCount(), text);
    // The editor must hold the text exactly as given, so a field that cut or rewrote it while it
    // was being set would fail here and not in a later, less clear check.
    ASSERT_EQ(editor->text(), text);
}

// For fields where the object name sits on the TextField around the line edit. Other tests look up
// the QLineEdit directly, because there the editor itself carries the name. A missing field is
// reported with its name and gives null.
QLineEdit* editorOf(const QWidget& screen, const char* field) {
    auto* found = screen.findChild<TextField*>(QString::fromLatin1(field));
    EXPECT_NE(found, nullptr) << field;
    return found != nullptr ? found->editor() : nullptr;
}

// Every way the text can change reports it once, except the screen's own.
TEST(TextFieldEditedTest, AnyChangeButTheScreensOwnIsReported) {
    // Each change starts from "Maya" with the caret at the end. Replacing characters 0 to 4 swaps
    // the whole name, inserting at 4 appends, and deleting 0 to 2 removes "Ma" and leaves "ya".
    const struct {
        const char* way;
        std::function<void(QLineEdit*)> change;
        const char* expected;
    } cases[] = {
        {"typed", [](QLineEdit* e) { QTest::keyClicks(e, " R"); }, "Maya R"},
        {"set through EditableText",
         [](QLineEdit* e) { accessibleOf(e)->editableTextInterface()->replaceText(0, 4, "Jonas"); },
         "Jonas"},
        {"set as the accessible value",
         [](QLineEdit* e) { accessibleOf(e)->setText(QAccessible::Value, "Jonas"); }, "Jonas"},
        {"inserted through EditableText",
         [](QLineEdit* e) { accessibleOf(e)->editableTextInterface()->insertText(4, " Lee"); },
         "Maya Lee"},
        {"deleted through EditableText",
         [](QLineEdit* e) { accessibleOf(e)->editableTextInterface()->deleteText(0, 2); }, "ya"},
        {"undone",
         [](QLineEdit* e) {
             // The typed "!" gives undo something to take back. Both steps change the text, so the
             // report that counts is the last one, which must hold "Maya" again.
             QTest::keyClicks(e, "!");
             e->undo();
         },
         "Maya"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        TextField field;
        field.setLabel("Creator name");
        field.show();
        // The spy is attached before setText, so that the silence of the screen's own text is
        // really observed.
        QSignalSpy edited(&field, &TextField::edited);
        field.setText("Maya");
        EXPECT_EQ(edited.count(), 0) << "the screen's own text";
        // Moves the caret behind the last character without selecting anything, so that the typed
        // " R" is appended and replaces nothing.
        field.editor()->end(false);

        c.change(field.editor());
        EXPECT_EQ(field.text(), c.expected);
        // A lower bound, as a case may change the text in more than one step: the undo case types
        // first and then undoes. It is fatal because last() needs at least one recorded signal.
        ASSERT_GE(edited.count(), 1);
        EXPECT_EQ(edited.last()[0].toString(), c.expected);
    }
}

TEST(AssistiveTextEntryTest, TheLoginEntersWithTheCreatorNameSet) {
    test::ScreenStage stage;
    LoginScreen screen(new LoginState(stage.services(), true, {}));
    screen.resize(1280, 800);
    screen.show();
    drainEvents();
    QSignalSpy entered(&screen.state(), &LoginState::entered);

    // Nothing but the text is set: no key is pressed and no editing is finished before the button,
    // so the name has to reach the state through the text change alone.
    setAccessibly(screen.findChild<QLineEdit*>("creatorNameEditor"), "Maya");
    test::press(screen.findChild<QPushButton*>("enterButton"));
    drainEvents();
    // Fatal, since the next line reads the first recorded signal. One press must enter exactly
    // once.
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered[0][0].value<UserProfile>().name, "Maya");
}

TEST(AssistiveTextEntryTest, TheHubSearchesAndCreatesWithTheTextSet) {
    test::ScreenStage stage;
    const UserProfile maya{.id = "1", .name = "Maya"};
    stage.library.setLibrary(
        {.profiles = {maya},
         .projects = {
             test::stageProject("10", "Travel vlog", ProjectPipeline::simple, "1", 30),
             test::stageProject("11", "Weekend highlights", ProjectPipeline::simple, "1", 5)}});
    ProjectHubScreen screen(new ProjectHubState(stage.services(), maya, false, {}));
    screen.resize(1280, 900);
    screen.show();
    drainEvents();

    // The lower-case query has to find "Travel vlog" and drop "Weekend highlights", so the match
    // ignores case. The rows are read without waiting for a search to finish.
    setAccessibly(screen.findChild<QLineEdit*>("projectSearchEditor"), "travel");
    EXPECT_EQ(test::projectRowNames(screen.findChild<ProjectListView*>("projectList")),
              QStringList{"Travel vlog"});

    // The composer is opened before its name field is filled, in the order a user would go through
    // it.
    test::press(screen.findChild<QPushButton*>("composerToggle"));
    setAccessibly(screen.findChild<QLineEdit*>("projectNameEditor"), "Spring lookbook");
    QSignalSpy opened(&screen.state(), &ProjectHubState::openProjectRequested);
    test::press(screen.findChild<QPushButton*>("createProjectButton"));
    // The request may arrive some time after the press, so the test waits for it. The spy was
    // attached before the press and cannot miss it.
    ASSERT_TRUE(test::waitUntil([&] { return opened.count() == 1; }));
    EXPECT_EQ(opened[0][0].value<ProjectWorkspaceRequest>().projectName, "Spring lookbook");
}

TEST(AssistiveTextEntryTest, AutoRenderRendersWithThePathsAndTrimsSet) {
    test::WorkspaceStage stage;
    RenderHomeScreen screen(new RenderHomeScreenState({.projectName = "Teaser",
                                                       .projectFilePath = std::nullopt,
                                                       .workflow = ProjectPipeline::simple},
                                                      stage.services()),
                            new QWidget(), stage.preview.services);
    screen.resize(1280, 800);
    screen.show();
    drainEvents();

    // All five fields are filled without Return or a deliberate change of focus in between. A
    // screen that took over a value only when editing finished could render with the last field
    // missing.
    setAccessibly(editorOf(screen, "selectedVideoField"), "/clips/beach.mp4");
    setAccessibly(editorOf(screen, "outputPathField"), "/exports/beach short.mp4");
    setAccessibly(editorOf(screen, "trimStartField"), "0:05");
    setAccessibly(editorOf(screen, "trimEndField"), "0:12");
    setAccessibly(editorOf(screen, "uploadedAudioField"), "/music/song.wav");
    test::press(screen.findChild<QPushButton*>("renderButton"));
    drainEvents();

    // A refused render leaves no job, and the status message printed here then tells why. It is
    // fatal because the job is read by index below.
    ASSERT_EQ(stage.processor.jobs.size(), 1u)
        << screen.state().autoRender().statusMessage().toStdString();
    const ShortsRenderJob& job = stage.processor.jobs[0];
    EXPECT_EQ(job.asset.path, "/clips/beach.mp4");
    EXPECT_EQ(job.outputPath, "/exports/beach short.mp4");
    // The times come back as seconds: "0:05" becomes 5 and "0:12" becomes 12.
    EXPECT_DOUBLE_EQ(job.trimStartSeconds, 5);
    EXPECT_EQ(job.trimEndSeconds, 12);
    EXPECT_EQ(job.overlayAudioPath, "/music/song.wav");
}

TEST(AssistiveTextEntryTest, TheEditorExportsToTheOutputPathSet) {
    test::EditorStage stage;
    ManualEditorScreen screen(stage.services());
    // The timeline gets a clip first, so that the export has something to work on.
    test::openWith(stage, screen.state(), {test::clipAt("a", 0, 5)});
    screen.resize(1432, 960);
    screen.show();
    drainEvents();

    setAccessibly(editorOf(screen, "outputPathField"), "/exports/teaser final.mp4");
    test::press(screen.findChild<QPushButton*>("exportTimelineButton"));
    // The job is expected directly after the press, with no draining of events in this test,
    // unlike the Auto Render test above.
    ASSERT_EQ(stage.processor.jobs.size(), 1u) << screen.state().statusMessage().toStdString();
    EXPECT_EQ(stage.processor.jobs[0].project.outputPath, "/exports/teaser final.mp4");
}

TEST(AssistiveTextEntryTest, TheHexColourTakesTheDigitsSet) {
    TextColorControl colour;
    colour.show();
    QSignalSpy chosen(&colour, &TextColorControl::colorChosen);
    setAccessibly(colour.hexField(), "#c9f63c");
    // Setting the whole value at once must report one colour, not one for each digit. The reported
    // text drops the "#" and is in capitals, so "#c9f63c" arrives as "C9F63C".
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "C9F63C");
}

}  // namespace
}  // namespace orvella
