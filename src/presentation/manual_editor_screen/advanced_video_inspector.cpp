/*
 * Builds the form for a video clip once, as a stack of section pages under a header and a
 * navigator, and refills it from the current clip. A user's action becomes a function from clip to
 * changed clip that is handed to edit(), so the handlers here do not alter the clip in place. The
 * other direction is refresh(), which writes the clip's values and states into the widgets that
 * the build methods stored. Those members are set while building, so the pages must exist before
 * refresh() gets past its check for a clip.
 */
#include "presentation/manual_editor_screen/advanced_video_inspector.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "domain/editing/inspector_choices.h"
#include "presentation/manual_editor_screen/inspector_section_navigator.h"
#include "presentation/manual_editor_screen/transition_icons.h"
#include "presentation/manual_editor_screen/value_control_row.h"
#include "presentation/shared/flow_layout.h"
#include "presentation/shared/studio_switch.h"

namespace orvella {
namespace {

// Order of the chips on the Transitions page. buildTransitions() appends one chip per entry and
// refresh() compares chip i with entry i, so reordering here moves both together. A transition
// left out has no chip, and a clip that uses it shows none checked.
constexpr TimelineTransition kTransitions[] = {
    TimelineTransition::cut,
    TimelineTransition::dissolve,
    TimelineTransition::fadeThroughBlack,
    TimelineTransition::slideLeft,
    TimelineTransition::slideRight,
    TimelineTransition::slideUp,
    TimelineTransition::slideDown,
    TimelineTransition::wipeLeft,
    TimelineTransition::wipeRight,
    TimelineTransition::wipeUp,
    TimelineTransition::wipeDown,
    TimelineTransition::zoomIn,
    TimelineTransition::zoomOut,
    TimelineTransition::circleOpen,
    TimelineTransition::circleClose,
    TimelineTransition::whipPan,
};

// Order of the entries in the animation box. A type missing here cannot be picked, and a clip that
// has it leaves the box without a current entry, because findData() then gives -1.
constexpr ClipAnimationType kAnimations[] = {
    ClipAnimationType::none,      ClipAnimationType::kenBurnsIn, ClipAnimationType::kenBurnsOut,
    ClipAnimationType::zoomPunch, ClipAnimationType::slideIn,    ClipAnimationType::popIn,
    ClipAnimationType::fadeIn,    ClipAnimationType::fadeOut,
};

// Takes the length from the view, so the characters need no terminating zero, and reads them as
// UTF-8.
QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

}  // namespace

AdvancedVideoInspector::AdvancedVideoInspector(QWidget* parent)
    : InspectorForm(parent),
      navigator_(new InspectorSectionNavigator(
          {{QStringLiteral("Transform"), QStringLiteral("transform")},
           {QStringLiteral("Grade"), QStringLiteral("tune")},
           {QStringLiteral("Filters"), QStringLiteral("filter_vintage")},
           {QStringLiteral("Motion"), QStringLiteral("speed")},
           {QStringLiteral("Transitions"), QStringLiteral("animation")}},
          this)),
      sections_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("advancedVideoInspector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Header and navigator sit outside the stack, so they stay in place when the section changes;
    // the stretch of 1 gives the pages the remaining height.
    addHeader(column, 1);
    column->addWidget(navigator_);
    column->addWidget(sections_, 1);
    // The pages must be added in the order of the names given to the navigator, because its index
    // goes straight to the stack: "Motion" is the fourth name, index 3, and buildMotion() adds the
    // fourth page.
    sections_->addWidget(buildTransform());
    sections_->addWidget(buildGrade());
    sections_->addWidget(buildFilters());
    sections_->addWidget(buildMotion());
    sections_->addWidget(buildTransitions());
    connect(navigator_, &InspectorSectionNavigator::currentChanged, sections_,
            &QStackedWidget::setCurrentIndex);
    // Has to follow the build calls, whose pointers refresh() uses. As a virtual call in a
    // constructor it runs this class's version, even if a derived class overrides it.
    refresh();
}

QWidget* AdvancedVideoInspector::addChipRow(QBoxLayout* layout) {
    auto* row = new QWidget(this);
    // The layout attaches itself to the row through its constructor; callers get it back as
    // layout() of the returned widget and add their chips there.
    new FlowLayout(row, 8, 8);
    layout->addWidget(row);
    return row;
}

QWidget* AdvancedVideoInspector::buildTransform() {
    QVBoxLayout* column = nullptr;
    // Sets `column` to the layout inside the scrollable page. Rows are added to that layout, while
    // the page around it is what the stack receives.
    QScrollArea* page = scrollablePage(column);
    page->setObjectName(QStringLiteral("transformSection"));
    tracks_ = addTrackSwitch(column, QStringLiteral("inspectorTrack"));
    // Pairs of control id and icon name. The id links a row to the control of the same id that
    // refresh() hands to showControls(), so it must be spelled as InspectorControls spells it.
    const std::pair<const char*, const char*> rows[] = {
        {"timelineStart", "start"}, {"trimStart", "first_page"}, {"trimEnd", "last_page"},
        {"x", "swap_horiz"},        {"y", "swap_vert"},          {"scale", "aspect_ratio"},
        {"opacity", "opacity"},
    };
    for (const auto& [id, icon] : rows) {
        addValueRow(column, id, QString::fromLatin1(icon));
    }
    // Shows the clip's `enabled` flag: for a video clip, being enabled is presented as being
    // visible.
    visible_ = addEnabledSwitch(column);
    locked_ = addLockedSwitch(column);
    column->addStretch(1);
    return page;
}

QWidget* AdvancedVideoInspector::buildGrade() {
    QVBoxLayout* column = nullptr;
    QScrollArea* page = scrollablePage(column);
    page->setObjectName(QStringLiteral("gradeSection"));
    addHeading(column, QStringLiteral("Look presets"));
    QWidget* chips = addChipRow(column);
    for (const GradePreset& preset : InspectorChoices::gradePresets()) {
        const QString label = text(preset.label);
        // These chips pass false where the looks, speeds and transitions pass true, and they are
        // not stored: applying a preset is a single edit, and refresh() marks none of them as the
        // current one.
        QPushButton* chip = makeChip(label, QStringLiteral("gradePreset") + label, false, chips);
        chips->layout()->addWidget(chip);
        // The label is captured by value because the loop variable is gone by the time of the
        // click; applyGradePreset() finds the preset by that label, so labels have to be distinct.
        connect(chip, &QPushButton::clicked, this, [this, name = preset.label] {
            edit([name](const TimelineClip& c) {
                return InspectorChoices::applyGradePreset(c, name);
            });
        });
    }
    const std::pair<const char*, const char*> rows[] = {
        {"brightness", "exposure"}, {"saturation", "palette"},     {"contrast", "contrast"},
        {"gamma", "tonality"},      {"temperature", "thermostat"}, {"tint", "colorize"},
        {"highlights", "flare"},    {"shadows", "shadow"},         {"fade", "gradient"},
        {"vignette", "vignette"},   {"sharpness", "deblur"},
    };
    for (const auto& [id, icon] : rows) {
        addValueRow(column, id, QString::fromLatin1(icon));
    }
    column->addStretch(1);
    return page;
}

QWidget* AdvancedVideoInspector::buildFilters() {
    QVBoxLayout* column = nullptr;
    QScrollArea* page = scrollablePage(column);
    page->setObjectName(QStringLiteral("filtersSection"));
    addHeading(column, QStringLiteral("Looks"));
    QWidget* chips = addChipRow(column);
    for (const LookChoice& look : InspectorChoices::looks()) {
        const QString label = text(look.label);
        QPushButton* chip = makeChip(label, QStringLiteral("look") + label, true, chips);
        chips->layout()->addWidget(chip);
        // Kept so that refresh() can mark the current look. It compares the chip's text with the
        // selected look's label, so the text must stay exactly that label.
        lookChips_.push_back(chip);
        connect(chip, &QPushButton::clicked, this, [this, lutId = look.lutId] {
            edit([lutId](const TimelineClip& c) { return InspectorChoices::chooseLook(c, lutId); });
        });
    }
    addValueRow(column, "lutIntensity", QStringLiteral("filter_vintage"));
    column->addStretch(1);
    return page;
}

QWidget* AdvancedVideoInspector::buildMotion() {
    QVBoxLayout* column = nullptr;
    QScrollArea* page = scrollablePage(column);
    page->setObjectName(QStringLiteral("motionSection"));
    addHeading(column, QStringLiteral("Speed"));
    QWidget* chips = addChipRow(column);
    for (const double speed : InspectorChoices::speedChips()) {
        const QString label = QString::fromStdString(InspectorChoices::speedChipLabel(speed));
        QPushButton* chip = makeChip(label, QStringLiteral("speedChip") + label, true, chips);
        chips->layout()->addWidget(chip);
        // Position i here must stay the position of the same speed in speedChips(), since
        // refresh() pairs the two lists by index.
        speedChips_.push_back(chip);
        connect(chip, &QPushButton::clicked, this, [this, speed] {
            edit([speed](const TimelineClip& c) {
                return c.copyWith({.motion = {.speed = speed}});
            });
        });
    }
    addValueRow(column, "speed", QStringLiteral("speed"));
    // The function gets the clip and the switch's new state and returns the changed clip;
    // refresh() reads the same field, `motion.reverse`, back into the toggle.
    reverse_ = addSwitch(column, QStringLiteral("Reverse"), QStringLiteral("fast_rewind"),
                         QStringLiteral("inspectorReverse"), [](const TimelineClip& c, bool on) {
                             return c.copyWith({.motion = {.reverse = on}});
                         });

    auto* animationRow = new QHBoxLayout();
    auto* animationLabel = new QLabel(QStringLiteral("Animation"), this);
    animation_ = new QComboBox(this);
    animation_->setObjectName(QStringLiteral("inspectorAnimation"));
    animation_->setAccessibleName(QStringLiteral("Animation"));
    animationLabel->setBuddy(animation_);
    for (const ClipAnimationType type : kAnimations) {
        // The enum value travels as item data, so the order of the entries is free to differ from
        // the order of the enum.
        animation_->addItem(text(InspectorChoices::animationLabel(type)), static_cast<int>(type));
    }
    animationRow->addWidget(animationLabel);
    animationRow->addWidget(animation_, 1);
    column->addLayout(animationRow);
    guard(animation_);
    // Qt emits activated() only when the user picks an entry, not when refresh() sets the index,
    // so showing a clip does not count as editing it.
    connect(animation_, &QComboBox::activated, this, [this](int index) {
        const auto type = static_cast<ClipAnimationType>(animation_->itemData(index).toInt());
        edit([type](const TimelineClip& c) { return InspectorChoices::chooseAnimation(c, type); });
    });

    addValueRow(column, "panningBlur", QStringLiteral("motion_blur"));
    // "Frame blending" is stored in `motion.motionBlur`; the blur slider above and the
    // interpolation switch below are separate settings.
    frameBlending_ = addSwitch(
        column, QStringLiteral("Frame blending"), QStringLiteral("animation"),
        QStringLiteral("inspectorFrameBlending"),
        [](const TimelineClip& c, bool on) { return c.copyWith({.motion = {.motionBlur = on}}); },
        QStringLiteral("Smoother fast movement"));
    interpolation_ = addSwitch(
        column, QStringLiteral("Motion interpolation"), QStringLiteral("hourglass_empty"),
        QStringLiteral("inspectorMotionInterpolation"),
        [](const TimelineClip& c, bool on) {
            return c.copyWith({.motion = {.motionInterpolation = on}});
        },
        QStringLiteral("Higher quality, slower export"));
    column->addStretch(1);
    return page;
}

QWidget* AdvancedVideoInspector::buildTransitions() {
    QVBoxLayout* column = nullptr;
    QScrollArea* page = scrollablePage(column);
    page->setObjectName(QStringLiteral("transitionsSection"));
    QWidget* chips = addChipRow(column);
    for (const TimelineTransition transition : kTransitions) {
        // The object name carries the enum's number instead of the label, so rewording a label
        // leaves it alone, while renumbering the enum changes it.
        QPushButton* chip =
            makeChip(text(InspectorChoices::transitionLabel(transition)),
                     QStringLiteral("transition%1").arg(static_cast<int>(transition)), true, chips,
                     transitionIconName(transition));
        chips->layout()->addWidget(chip);
        transitionChips_.push_back(chip);
        connect(chip, &QPushButton::clicked, this, [this, transition] {
            edit([transition](const TimelineClip& c) {
                return c.copyWith({.transition = transition});
            });
        });
    }
    // Stored, unlike the other value rows of this form, because refresh() hides it for a cut.
    transitionDuration_ = addValueRow(column, "transitionDuration", QStringLiteral("timer"));
    column->addStretch(1);
    return page;
}

void AdvancedVideoInspector::refresh() {
    if (!clip()) {
        return;  // the panel shows another form meanwhile
    }
    const TimelineClip& c = *clip();
    showHeader(QStringLiteral("movie"), QString::fromStdString(c.name));
    showTrackSwitch(tracks_, c);

    // Gathers the controls of every section, not just the one on show, so switching sections needs
    // no refresh of its own.
    std::vector<ValueControl> controls = InspectorControls::transform(c, timelineDuration());
    // The loop keeps the returned list alive until it ends, and the non-const reference lets each
    // control be moved out instead of copied.
    for (ValueControl& control : InspectorControls::grade(c)) {
        controls.push_back(std::move(control));
    }
    controls.push_back(InspectorControls::filterStrength(c));
    controls.push_back(InspectorControls::speed(c));
    controls.push_back(InspectorControls::directionalBlur(c));
    controls.push_back(InspectorControls::transitionDuration(c));
    showControls(controls);

    showChecked(visible_.toggle, c.enabled);
    showChecked(locked_.toggle, c.locked);
    const std::string_view look = InspectorChoices::selectedLook(c);
    // Compares by label, so at most the chips with the selected look's exact text are checked.
    for (QPushButton* chip : lookChips_) {
        showChecked(chip, chip->text() == text(look));
    }
    const auto& speeds = InspectorChoices::speedChips();
    // Walks the chips and the speeds side by side; this relies on speedChips() giving the same
    // list as when the chips were built.
    for (std::size_t i = 0; i < speedChips_.size(); ++i) {
        showChecked(speedChips_[i], InspectorChoices::isSpeedChipSelected(c, speeds[i]));
    }
    showChecked(reverse_.toggle, c.motion.reverse);
    {
        // setCurrentIndex() would emit currentIndexChanged(); the blocker keeps listeners from
        // taking a refresh for a choice, and its scope ends right after the call.
        const QSignalBlocker quiet(animation_);
        animation_->setCurrentIndex(animation_->findData(static_cast<int>(c.animation.type)));
    }
    showChecked(frameBlending_.toggle, c.motion.motionBlur);
    showChecked(interpolation_.toggle, c.motion.motionInterpolation);
    for (std::size_t i = 0; i < transitionChips_.size(); ++i) {
        showChecked(transitionChips_[i], kTransitions[i] == c.transition);
    }
    // A cut is instantaneous, so there is no duration to set.
    transitionDuration_->setVisible(c.transition != TimelineTransition::cut);
    applyLockRule();
}

}  // namespace orvella
