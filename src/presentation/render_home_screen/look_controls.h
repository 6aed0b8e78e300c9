#pragma once

// The "Look" part of the Auto Render controls: "Copy Edits", "Paste Edits"
// and "Save Preset"; one chip per saved preset (apply, or its delete mark);
// the five colour chips; the "Sharpness" and "Background panning blur"
// sliders; the "Background frame blur" and "Motion interpolation" switches
// and, while interpolating, the "Fast" / "Balanced" / "Quality" choice.
// It draws the workspace state and calls its actions.

#include <string>
#include <vector>

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;

namespace orvella {

class AutoRenderWorkflow;
class ControlSlider;
class FlowLayout;
class SegmentedButton;
class StudioSwitch;

class LookControls : public QWidget {
    Q_OBJECT

public:
    LookControls(AutoRenderWorkflow& state, QWidget* parent = nullptr);

    void refresh();
    // The tour's targets.
    QWidget* editActions() const { return editActions_; }
    QWidget* colorChips() const { return colorChips_; }

private:
    QWidget* buildSwitchRow(StudioSwitch*& toggle, const QString& label, QLabel** subtitle);
    void rebuildPresetChips();

    AutoRenderWorkflow& state_;
    QWidget* editActions_;
    QPushButton* copy_;
    QPushButton* paste_;
    QPushButton* save_;
    QWidget* presetChips_;
    FlowLayout* presetLayout_;
    std::vector<std::pair<std::string, std::string>> shownPresets_;  // id, name
    QWidget* colorChips_;
    QButtonGroup* colorGroup_;
    ControlSlider* sharpness_;
    ControlSlider* panningBlur_;
    StudioSwitch* frameBlur_;
    StudioSwitch* interpolation_;
    QLabel* interpolationSubtitle_;
    QWidget* qualityRow_;
    SegmentedButton* quality_;
};

}  // namespace orvella
