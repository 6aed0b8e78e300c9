/*
 * Drives the inspector panel the way the editor does: a clip goes in through setClip, a control is
 * used, and the changed copy comes back through the edit callback. The fixture records that copy
 * and feeds it straight back in, so a test can check both the edited clip and what the controls
 * show afterwards. Controls are looked up by object name in the form currently shown, so a section
 * of the video inspector has to be opened before its controls are found. Several tests also save a
 * picture of the panel.
 */
#include "presentation/manual_editor_screen/editor_inspector_panel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "editor_test_pictures.h"
#include "presentation/manual_editor_screen/advanced_video_inspector.h"
#include "presentation/manual_editor_screen/inspector_section_navigator.h"
#include "presentation/manual_editor_screen/text_color_control.h"
#include "presentation/manual_editor_screen/text_inspector.h"
#include "presentation/manual_editor_screen/value_control_row.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/value_slider.h"

namespace orvella {
namespace {

// The clip ends its trim at 8 s of a 20 s source, so the trim end has room to move either way.
// Only a text clip gets a TextSpec, so tests that read last().text have to start from that type.
TimelineClip clipOf(TimelineClipType type) {
    TimelineClip clip;
    clip.id = "c1";
    clip.type = type;
    clip.name =
        type == TimelineClipType::audio ? "Morning birds ambience.wav" : "Harbour walk at dusk.mp4";
    clip.trimEndSeconds = 8;
    clip.sourceDurationSeconds = 20;
    if (type == TimelineClipType::text) {
        clip.name = "Text";
        clip.text = TextSpec{.content = "Big day out", .colorHex = "FFFFFF"};
    }
    return clip;
}

// The panel with a stand-in for the editor: every edit is taken as it comes
// and handed back, as the editor's update does for an unlocked clip.
class EditorInspectorPanelTest : public ::testing::Test {
protected:
    EditorInspectorPanelTest() {
        panel.resize(360, 900);
        panel.setTimelineDuration(10);
        panel.setOnClipEdited([this](const TimelineClip& clip) {
            edits.push_back(clip);
            // This runs inside the panel's own edit callback, so the panel has to bear being
            // refilled while it is still reporting an edit.
            panel.setClip(clip);
        });
        panel.show();
    }

    // Returns null when the name is missing or hidden, which is what shows() is built on. If
    // several visible widgets share the name, the last one found wins.
    template <typename T>
    T* find(const QString& name) {
        T* found = nullptr;
        for (T* candidate : panel.currentForm()->findChildren<T*>(name)) {
            // Visibility is asked relative to the panel: a control in a closed section does not
            // count, but the answer does not hang on the window itself being on screen.
            if (candidate->isVisibleTo(&panel)) {
                found = candidate;
            }
        }
        return found;
    }
    // The bare id names the row and id + "Slider" its slider: "lutIntensity" finds the
    // ValueControlRow, "lutIntensitySlider" the ValueSlider.
    ValueSlider* slider(const QString& id) { return find<ValueSlider>(id + "Slider"); }
    bool shows(const QString& name) { return find<QWidget>(name) != nullptr; }
    // Needs at least one edit before it, since back() on an empty vector is undefined. A later
    // edit may move the vector's storage, so call it again after each action instead of keeping
    // the reference.
    const TimelineClip& last() { return edits.back(); }

    // The clip controls that can be used now, by accessible name; section
    // tabs and scroll bars are navigation, not controls.
    QStringList usableControls() {
        QStringList names;
        InspectorForm* form = panel.currentForm();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QSlider*>(w) ||
                                 qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QPlainTextEdit*>(w);
            bool navigation = qobject_cast<QScrollBar*>(w) != nullptr;
            // The walk starts at the widget itself and climbs to the top level. Whatever sits
            // inside a combo box, such as its popup list or line edit, is left out as well, so a
            // combo box counts once.
            for (QWidget* up = w; up != nullptr && !navigation; up = up->parentWidget()) {
                navigation = qobject_cast<InspectorSectionNavigator*>(up) != nullptr ||
                             qobject_cast<QComboBox*>(up->parentWidget()) != nullptr;
            }
            // isEnabled() is also false when an ancestor is disabled, so a form that disables a
            // whole group at once is covered too.
            if (control && !navigation && w->isEnabled() && w->isVisibleTo(form)) {
                // A control without an accessible name is listed by its object name, so it can
                // still be recognised in a failed comparison.
                names.push_back(w->accessibleName().isEmpty() ? w->objectName()
                                                              : w->accessibleName());
            }
        }
        return names;
    }

    EditorInspectorPanel panel;
    // One entry per callback, so the size also tells whether an action caused an edit at all.
    std::vector<TimelineClip> edits;
};

TEST_F(EditorInspectorPanelTest, WithoutASelectionItAsksForOne) {
    panel.setClip(std::nullopt);
    EXPECT_EQ(panel.title(), "Inspector");
    // Stops the test if the label is missing, because the next line dereferences it.
    ASSERT_TRUE(shows("inspectorEmpty"));
    EXPECT_EQ(find<QLabel>("inspectorEmpty")->text(), "Select a clip");
    test::savePicture(panel, "inspector_empty");
}

TEST_F(EditorInspectorPanelTest, AnAudioClipShowsItsTracksSoundAndSwitches) {
    panel.setClip(clipOf(TimelineClipType::audio).copyWith({.trackIndex = 3}));
    auto* tracks = find<SegmentedButton>("inspectorTrack");
    ASSERT_NE(tracks, nullptr);
    // Labels count from 1 and indexes from 0, so trackIndex 0 is A1 and index 2 is A3.
    EXPECT_EQ(tracks->segmentButton(0)->text(), "A1");
    EXPECT_EQ(tracks->segmentButton(2)->text(), "A3");
    EXPECT_EQ(tracks->selectedIndex(), 2);  // the fourth track shows on the third
    for (const char* id : {"volume", "audioFadeIn", "audioFadeOut", "trimStart", "trimEnd"}) {
        EXPECT_TRUE(shows(id)) << id;
    }
    EXPECT_FALSE(shows("x"));
    EXPECT_EQ(find<QAbstractButton>("inspectorEnabled")->accessibleName(), "Enabled");
    EXPECT_TRUE(find<QAbstractButton>("inspectorEnabled")->isChecked());
    EXPECT_TRUE(shows("inspectorMuted"));
    test::savePicture(panel, "inspector_basic_audio");

    tracks->segmentButton(0)->click();
    EXPECT_EQ(last().trackIndex, 0);
    find<QAbstractButton>("inspectorMuted")->click();
    EXPECT_TRUE(last().muted);
}

TEST_F(EditorInspectorPanelTest, SlidersAreNamedByTheirLabelAndTellTheirValueText) {
    panel.setClip(clipOf(TimelineClipType::audio).copyWith({.volume = 0.4}));
    ValueSlider* volume = slider("volume");
    ASSERT_NE(volume, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(volume);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Volume");
    EXPECT_EQ(accessible->text(QAccessible::Value), "40%");
    volume->setValue(volume->value() + 10);  // one step is 2 %
    EXPECT_DOUBLE_EQ(last().volume, 0.6);
    // The same slider and accessible interface are read again after the edit came back through
    // setClip, so the form has to keep its widgets for the same clip rather than rebuild them. Ten
    // steps of 2 % took the volume from 40 % to 60 %.
    EXPECT_EQ(accessible->text(QAccessible::Value), "60%");
}

TEST_F(EditorInspectorPanelTest, ALockedClipKeepsOnlyTheLockSwitchUsable) {
    for (const TimelineClipType type :
         {TimelineClipType::audio, TimelineClipType::video, TimelineClipType::text}) {
        panel.setClip(clipOf(type).copyWith({.locked = true}));
        // The exact list is compared, so a control that is left usable by mistake shows up by
        // name.
        EXPECT_EQ(usableControls(), QStringList{"Locked"}) << static_cast<int>(type);
        if (type == TimelineClipType::video) {
            // In every section of the video inspector.
            for (int section = 1; section < 5; ++section) {
                // The lock switch belongs to section 0, so in sections 1 to 4 a locked clip must
                // leave nothing usable.
                panel.videoForm()->navigator()->setCurrentIndex(section);
                EXPECT_EQ(usableControls(), QStringList{}) << section;
            }
            // Back to the section with the lock switch; otherwise find() would return null on the
            // click below.
            panel.videoForm()->navigator()->setCurrentIndex(0);
        }
        // The unlocked clip is handed back by the callback, and that refill is what makes the
        // other controls usable again.
        find<QAbstractButton>("inspectorLocked")->click();
        EXPECT_FALSE(last().locked);
        // A lower bound rather than an exact list, since the three clip types have different
        // controls.
        EXPECT_GT(usableControls().size(), 5) << static_cast<int>(type);
    }
}

TEST_F(EditorInspectorPanelTest, TheVideoInspectorHasFiveSections) {
    panel.setClip(clipOf(TimelineClipType::video).copyWith({.trackIndex = 1}));
    AdvancedVideoInspector* form = panel.videoForm();
    ASSERT_EQ(panel.currentForm(), form);
    InspectorSectionNavigator* navigator = form->navigator();
    auto* previous = navigator->findChild<QAbstractButton*>("previousInspectorSection");
    auto* next = navigator->findChild<QAbstractButton*>("nextInspectorSection");
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_EQ(find<SegmentedButton>("inspectorTrack")->segmentButton(1)->text(), "V2");
    test::savePicture(panel, "inspector_video_transform");
    // Names for the pictures of sections 1 to 4; section 0 has already been saved as "transform".
    const char* names[] = {"grade", "filters", "motion", "transitions"};
    for (int i = 0; i < 4; ++i) {
        // From section 0, four clicks reach section 4, the last one. A further click would do
        // nothing, because click() has no effect on a disabled button.
        next->click();
        EXPECT_EQ(navigator->currentIndex(), i + 1);
        test::savePicture(panel, QStringLiteral("inspector_video_") + names[i]);
    }
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_EQ(navigator->tabs()->tabText(2), "Filters");
}

TEST_F(EditorInspectorPanelTest, LooksKeepTheStrengthAndNaturalResetsIt) {
    panel.setClip(clipOf(TimelineClipType::video));
    // Section 2 holds the looks, and find() does not see them until it is open.
    panel.videoForm()->navigator()->setCurrentIndex(2);
    EXPECT_TRUE(find<QPushButton>("lookNatural")->isChecked());
    // Without a look there is nothing to apply at a strength, so the slider stays disabled until
    // one is chosen.
    EXPECT_FALSE(slider("lutIntensity")->isEnabled());

    find<QPushButton>("lookRetro")->click();
    ASSERT_TRUE(slider("lutIntensity")->isEnabled());
    // Slider position 40 is stored as the share 0.4. A value other than the reset value of 1 is
    // needed here, or the next check could not tell a kept strength from a reset one.
    slider("lutIntensity")->setValue(40);
    EXPECT_DOUBLE_EQ(last().colorGrade.lutIntensity, 0.4);
    find<QPushButton>("lookMono")->click();
    EXPECT_EQ(last().colorGrade.lutId, "mono");
    EXPECT_DOUBLE_EQ(last().colorGrade.lutIntensity, 0.4);
    EXPECT_TRUE(find<QPushButton>("lookMono")->isChecked());
    EXPECT_FALSE(find<QPushButton>("lookRetro")->isChecked());
    EXPECT_EQ(find<ValueControlRow>("lutIntensity")->valueText(), "40%");
    // Natural is the absence of a look: it clears lutId instead of storing an id of its own, and
    // puts the strength back to 1.
    find<QPushButton>("lookNatural")->click();
    EXPECT_FALSE(last().colorGrade.lutId.has_value());
    EXPECT_DOUBLE_EQ(last().colorGrade.lutIntensity, 1);
}

TEST_F(EditorInspectorPanelTest, GradeMotionAndTransitionChoicesSetTheirFields) {
    // The temperature is set beforehand to show that a preset changes its own fields, such as
    // saturation, and leaves this one at 0.3.
    panel.setClip(clipOf(TimelineClipType::video).copyWith({.colorGrade = {.temperature = 0.3}}));
    panel.videoForm()->navigator()->setCurrentIndex(1);
    find<QPushButton>("gradePresetEnhanced")->click();
    EXPECT_DOUBLE_EQ(last().colorGrade.saturation, 1.22);
    EXPECT_DOUBLE_EQ(last().colorGrade.temperature, 0.3);

    panel.videoForm()->navigator()->setCurrentIndex(3);
    find<QPushButton>("speedChip2.0x")->click();
    EXPECT_EQ(last().motion.speed, 2);
    EXPECT_EQ(find<ValueControlRow>("speed")->valueText(), "2.00x");
    auto* animation = find<QComboBox>("inspectorAnimation");
    EXPECT_EQ(animation->itemText(3), "Zoom punch");
    // Qt emits activated() only when a user picks an entry, not when code sets the index. So the
    // index is set first and the signal is then sent by hand, with both agreeing on entry 3.
    animation->setCurrentIndex(3);
    emit animation->activated(3);
    EXPECT_EQ(last().animation.type, ClipAnimationType::zoomPunch);

    panel.videoForm()->navigator()->setCurrentIndex(4);
    EXPECT_FALSE(shows("transitionDuration"));  // a cut has no duration
    find<QPushButton>("transition1")->click();  // dissolve
    EXPECT_EQ(last().transition, TimelineTransition::dissolve);
    // The row appears only after the edited clip with its new transition has been handed back to
    // the panel.
    ASSERT_TRUE(shows("transitionDuration"));
    EXPECT_EQ(find<QPushButton>("transition1")->text(), "Cross dissolve");
}

TEST_F(EditorInspectorPanelTest, TheTextInspectorEditsTheTextAndItsLook) {
    panel.setClip(clipOf(TimelineClipType::text));
    EXPECT_EQ(panel.title(), "Text inspector");
    test::savePicture(panel, "inspector_text");
    auto* content = panel.textContentAnchor();
    ASSERT_NE(content, nullptr);
    content->setFocus();
    // Without this the "!" would go in wherever the cursor stands, which is the start after the
    // text has been set by code.
    content->moveCursor(QTextCursor::End);
    QTest::keyClicks(content, "!");
    EXPECT_EQ(last().text->content, "Big day out!");
    // The field is refilled by the callback after the keystroke, and that must neither drop nor
    // double the typed character.
    EXPECT_EQ(content->toPlainText(), "Big day out!");

    // "Visible for" 3.5 s on a clip trimmed from 0 ends its trim at 3.5 s.
    // (Its 100 steps span 0.1–10 s, so the slider itself stops near 3.5.)
    emit find<ValueControlRow>("visibleFor")->edited(3.5);
    EXPECT_DOUBLE_EQ(last().trimEndSeconds, 3.5);
    // Half of the 100 steps gives 0.1 + 9.9 * 0.5 = 5.05 s. One step is 0.099 s, so the slider's
    // nearest stop to 3.5 s is step 34, at 3.466 s; the exact value above therefore had to come
    // from the row's own signal.
    slider("visibleFor")->setValue(50);
    EXPECT_DOUBLE_EQ(last().trimEndSeconds, 0.1 + 9.9 * 0.5);

    find<QPushButton>("textBox")->click();
    EXPECT_TRUE(last().text->box);
    find<QAbstractButton>("textAlignLeft")->click();
    EXPECT_EQ(last().text->align, "left");
}

TEST_F(EditorInspectorPanelTest, TheHexFieldTakesSixDigitsAndFollowsTheSwatches) {
    panel.setClip(clipOf(TimelineClipType::text));
    TextColorControl* colour = panel.textForm()->findChild<TextColorControl*>();
    QLineEdit* hex = colour->hexField();
    EXPECT_EQ(hex->text(), "#FFFFFF");
    // Room for "#" and six digits, no more.
    EXPECT_EQ(hex->maxLength(), 7);

    // Counted before the field is cleared, so emptying it must not send an edit either.
    const std::size_t before = edits.size();
    hex->clear();
    QTest::keyClicks(hex, "#abcd");
    EXPECT_EQ(edits.size(), before);  // half typed: nothing changes
    // The sixth digit completes the colour. It is stored in upper case and without the "#".
    QTest::keyClicks(hex, "ef");
    EXPECT_EQ(last().text->colorHex, "ABCDEF");

    // The field is already full at seven characters, so the old text has to be selected for the
    // typing to replace it.
    hex->selectAll();
    QTest::keyClicks(hex, "#c9f63c");
    EXPECT_EQ(last().text->colorHex, "C9F63C");
    EXPECT_TRUE(colour->swatch(2)->isSelected());
    // Typed in lower case, the field now shows the stored form with "#" in front, because the
    // edited clip came back to it.
    EXPECT_EQ(hex->text(), "#C9F63C");

    // The other direction: a swatch changes the clip, and the hex field follows.
    colour->swatch(4)->click();
    EXPECT_EQ(last().text->colorHex, "FF5A67");
    EXPECT_EQ(hex->text(), "#FF5A67");
    EXPECT_EQ(colour->swatch(4)->toolTip(), "#FF5A67");
}

}  // namespace
}  // namespace orvella
