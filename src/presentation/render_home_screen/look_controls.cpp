/*
 * Builds the editing controls once, then mirrors the workflow state into them whenever refresh()
 * is called. User input goes the other way: each widget's signal calls an action or setter on the
 * AutoRenderWorkflow, and this widget keeps no edit values of its own. What it does remember is
 * the list of saved presets last drawn, so that the chips are rebuilt only when that list differs.
 * During a render the controls stay visible but are disabled.
 */
#include "presentation/render_home_screen/look_controls.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "presentation/render_home_screen/auto_render_workflow.h"
#include "presentation/render_home_screen/control_slider.h"
#include "presentation/shared/flow_layout.h"
#include "presentation/shared/icon_button.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/layout_util.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/studio_switch.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

// One row of the colour chip table. The texts are Latin-1 literals, converted to QString when the
// buttons are built.
struct StyleChip {
    ColorStyle style;
    const char* label;
    const char* icon;
};

// The order here is the order on screen only. Each button's id is its ColorStyle value, so rows
// can be moved without changing what a click selects.
constexpr StyleChip kStyleChips[] = {
    {ColorStyle::natural, "Natural", "tonality"},
    {ColorStyle::enhanced, "Enhanced", "star_shine"},
    {ColorStyle::vibrant, "Vibrant", "palette"},
    {ColorStyle::dark, "Dark", "dark_mode"},
    {ColorStyle::cinematic, "Cinematic", "camera_roll"},
};

// Makes a button owned by the given parent. The caller still has to add it to a layout and connect
// it.
QPushButton* actionButton(const QString& text, const QString& icon, const QString& name,
                          QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    setButtonIcon(button, icon);
    return button;
}

}  // namespace

LookControls::LookControls(AutoRenderWorkflow& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    editActions_ = new QWidget(this);
    editActions_->setObjectName(QStringLiteral("editActions"));
    auto* actions = new FlowLayout(editActions_);
    copy_ = actionButton(QStringLiteral("Copy Edits"), QStringLiteral("content_copy"),
                         QStringLiteral("copyEditsButton"), editActions_);
    paste_ = actionButton(QStringLiteral("Paste Edits"), QStringLiteral("content_paste"),
                          QStringLiteral("pasteEditsButton"), editActions_);
    save_ = actionButton(QStringLiteral("Save Preset"), QStringLiteral("bookmark_add"),
                         QStringLiteral("savePresetButton"), editActions_);
    for (QPushButton* button : {copy_, paste_, save_}) {
        actions->addWidget(button);
    }
    connect(copy_, &QPushButton::clicked, &state_, &AutoRenderWorkflow::copyCurrentEdits);
    connect(paste_, &QPushButton::clicked, &state_, &AutoRenderWorkflow::pasteCopiedEdits);
    connect(save_, &QPushButton::clicked, &state_, &AutoRenderWorkflow::saveEditPreset);
    column->addWidget(editActions_);

    presetChips_ = new QWidget(this);
    presetChips_->setObjectName(QStringLiteral("editPresetChips"));
    presetLayout_ = new FlowLayout(presetChips_);
    column->addWidget(presetChips_);

    colorChips_ = new QWidget(this);
    colorChips_->setObjectName(QStringLiteral("colorStyleChips"));
    auto* colors = new FlowLayout(colorChips_);
    colorGroup_ = new QButtonGroup(this);
    // Exclusive checking means that ticking one chip clears the previous one, both on a click and
    // when refresh() sets the current style.
    colorGroup_->setExclusive(true);
    for (const StyleChip& chip : kStyleChips) {
        auto* button = new QPushButton(QString::fromLatin1(chip.label), colorChips_);
        button->setObjectName(QStringLiteral("colorStyle_") +
                              QString::fromLatin1(enumName(chip.style).data()));
        button->setCheckable(true);
        setButtonVariant(button, ButtonVariant::chip);
        setButtonIcon(button, QString::fromLatin1(chip.icon));
        colorGroup_->addButton(button, static_cast<int>(chip.style));
        colors->addWidget(button);
    }
    // idClicked comes from user clicks and not from setChecked(), so refresh() can tick a chip
    // without calling setColorStyle() back.
    connect(colorGroup_, &QButtonGroup::idClicked, &state_,
            [this](int id) { state_.setColorStyle(static_cast<ColorStyle>(id)); });
    column->addWidget(colorChips_);

    // The maximum of 1 makes this and the next slider run from 0 to 100 percent in steps of 5, and
    // hands the workflow fractions from 0 to 1.
    sharpness_ = new ControlSlider(QStringLiteral("tune"), QStringLiteral("Sharpness"), 1, this);
    sharpness_->setObjectName(QStringLiteral("sharpnessSlider"));
    connect(sharpness_, &ControlSlider::valueChanged, &state_, &AutoRenderWorkflow::setSharpness);
    column->addWidget(sharpness_);
    panningBlur_ = new ControlSlider(QStringLiteral("blur_linear"),
                                     QStringLiteral("Background panning blur"), 1, this);
    panningBlur_->setObjectName(QStringLiteral("panningBlurSlider"));
    connect(panningBlur_, &ControlSlider::valueChanged, &state_,
            &AutoRenderWorkflow::setPanningBlur);
    column->addWidget(panningBlur_);

    // buildSwitchRow() assigns frameBlur_ through its reference parameter, so the name and the
    // connection can only follow this call. The null pointer asks for a row without a subtitle.
    column->addWidget(buildSwitchRow(frameBlur_, QStringLiteral("Background frame blur"), nullptr));
    frameBlur_->setObjectName(QStringLiteral("frameBlurSwitch"));
    connect(frameBlur_, &StudioSwitch::toggled, &state_, &AutoRenderWorkflow::setMotionBlur);
    column->addWidget(buildSwitchRow(interpolation_, QStringLiteral("Motion interpolation"),
                                     &interpolationSubtitle_));
    interpolation_->setObjectName(QStringLiteral("motionInterpolationSwitch"));
    connect(interpolation_, &StudioSwitch::toggled, &state_,
            &AutoRenderWorkflow::setMotionInterpolation);

    qualityRow_ = new QWidget(this);
    auto* qualityLayout = new QHBoxLayout(qualityRow_);
    qualityLayout->setContentsMargins(24, 0, 0, 0);
    // Segment positions are cast straight to InterpolationQuality and back in refresh(), so this
    // order has to match the enumerator values: 0 is "Fast", 1 is "Balanced" and 2 is "Quality".
    // Reordering either side alone would select the wrong quality.
    quality_ = new SegmentedButton(
        {{QStringLiteral("Fast"), QString(), QStringLiteral("qualityFast")},
         {QStringLiteral("Balanced"), QString(), QStringLiteral("qualityBalanced")},
         {QStringLiteral("Quality"), QString(), QStringLiteral("qualityQuality")}},
        qualityRow_);
    quality_->setObjectName(QStringLiteral("interpolationQualityChoice"));
    quality_->setShowsCheckmark(false);
    qualityLayout->addWidget(quality_);
    qualityLayout->addStretch(1);
    connect(quality_, &SegmentedButton::selectionChanged, &state_, [this](int index) {
        state_.setInterpolationQuality(static_cast<InterpolationQuality>(index));
    });
    column->addWidget(qualityRow_);
}

// Lays out a label, with an optional subtitle under it, beside a new switch. The switch comes back
// through toggle and the subtitle label, created empty, through subtitle when that is not null.
// The row owns all of them, and the caller adds the row to its layout.
QWidget* LookControls::buildSwitchRow(StudioSwitch*& toggle, const QString& label,
                                      QLabel** subtitle) {
    const StudioTheme theme = StudioTheme::of(this);
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(makeLabel(label, LabelLook::text(14, QFont::DemiBold, theme.ink), row));
    if (subtitle != nullptr) {
        *subtitle = makeLabel(QString(), LabelLook::text(13, QFont::Normal, theme.inkMuted), row);
        texts->addWidget(*subtitle);
    }
    layout->addLayout(texts, 1);
    toggle = new StudioSwitch(row);
    toggle->setAccessibleName(label);
    layout->addWidget(toggle);
    return row;
}

// Copies the current preset into the widgets and can be called repeatedly. Values are written even
// while rendering, when only the enabled state changes, so the controls keep showing the edits in
// force. The sliders need no blocker here because ControlSlider::setValue() blocks its own
// signals.
void LookControls::refresh() {
    const bool idle = !state_.isRendering();
    const RenderPreset& preset = state_.renderPreset();
    const ExportSettings& settings = preset.exportSettings;

    copy_->setEnabled(idle);
    // Pasting also needs something copied earlier, so this button can stay disabled while its
    // neighbours are enabled.
    paste_->setEnabled(idle && state_.copiedEdits().has_value());
    save_->setEnabled(idle);
    rebuildPresetChips();
    presetChips_->setEnabled(idle);

    // button() returns null for an id that no chip has; the ticked chip then stays as it was.
    if (QAbstractButton* chip = colorGroup_->button(static_cast<int>(state_.colorStyle()))) {
        chip->setChecked(true);
    }
    colorChips_->setEnabled(idle);
    sharpness_->setValue(preset.composition.sharpness);
    sharpness_->setEnabled(idle);
    panningBlur_->setValue(settings.panningBlurIntensity);
    panningBlur_->setEnabled(idle);

    const bool interpolating =
        settings.temporalSmoothing == TemporalSmoothingMode::motionInterpolation;
    {
        // These writes come from the state, so their signals must not reach the setters connected
        // in the constructor; otherwise a refresh would act like a user's edit. The block ends
        // with the scope, before the remaining updates.
        const QSignalBlocker blockBlur(frameBlur_);
        const QSignalBlocker blockInterpolation(interpolation_);
        frameBlur_->setChecked(settings.motionBlur);
        interpolation_->setChecked(interpolating);
    }
    frameBlur_->setEnabled(idle);
    interpolation_->setEnabled(idle);
    interpolationSubtitle_->setText(interpolating
                                        ? QStringLiteral("Smooths motion to the target frame rate")
                                        : QStringLiteral("Off — fastest export"));
    // The quality choice applies to interpolation only, so its row disappears when that is off.
    // The selected index below is still updated while hidden and is right when the row returns.
    qualityRow_->setVisible(interpolating);
    {
        const QSignalBlocker blockQuality(quality_);
        quality_->setSelectedIndex(static_cast<int>(settings.interpolationQuality));
    }
    quality_->setEnabled(idle);
}

// Compares the ids and names of the saved presets with those last drawn and recreates the chips
// only on a difference. A new, deleted, renamed or moved preset changes the list of pairs; an
// ordinary slider movement does not, so the existing buttons survive it.
void LookControls::rebuildPresetChips() {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const AutoEditPreset& preset : state_.editPresets()) {
        shown.emplace_back(preset.id, preset.name);
    }
    // Visibility is set before the early return because the remembered list starts empty: with no
    // presets, the first call returns at once and the row must still be hidden.
    presetChips_->setVisible(!shown.empty());
    if (shown == shownPresets_) {
        return;
    }
    shownPresets_ = shown;
    clearLayout(presetLayout_);
    for (const AutoEditPreset& preset : state_.editPresets()) {
        const QString name = QString::fromStdString(preset.name);
        auto* chip = new QWidget(presetChips_);
        chip->setObjectName(QStringLiteral("editPresetChip"));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* apply = new QPushButton(name, chip);
        apply->setObjectName(QStringLiteral("applyPresetButton"));
        setButtonVariant(apply, ButtonVariant::chip);
        setButtonIcon(apply, QStringLiteral("bookmark"));
        apply->setToolTip(QStringLiteral("Apply %1").arg(name));
        row->addWidget(apply);
        auto* remove =
            makeIconButton(QStringLiteral("close"), QStringLiteral("Delete %1").arg(name),
                           QStringLiteral("deletePresetButton"), chip, 16);
        row->addWidget(remove);
        // Both lambdas hold their own copies, of the id here and of the whole preset below, since
        // the loop's reference into the preset list cannot be relied on by the time a button is
        // clicked.
        const std::string id = preset.id;
        connect(apply, &QPushButton::clicked, &state_,
                [this, preset] { state_.applyEditPreset(preset); });
        connect(remove, &QToolButton::clicked, &state_,
                [this, id] { state_.deleteEditPreset(id); });
        presetLayout_->addWidget(chip);
    }
}

}  // namespace orvella
