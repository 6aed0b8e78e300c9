#pragma once

// The inspector of a video clip: a header with the clip's name, the section
// navigator and five sections, one shown at a time, each scrollable:
//
// - Transform: track, timeline start, source in and out, position, scale,
//   opacity, "Visible" and "Locked";
// - Grade: five look presets (each sets exposure, saturation, contrast, gamma
//   and sharpness only) and the eleven grade sliders;
// - Filters: the six looks and "Filter strength" (disabled without a look;
//   "Natural" resets it to 100 %, another look keeps it);
// - Motion: speed chips and slider, "Reverse", the animation, directional
//   blur, frame blending, motion interpolation;
// - Transitions: the sixteen transitions into the clip and, unless it is a
//   cut, their duration.

#include <vector>

#include "presentation/manual_editor_screen/inspector_form.h"

class QComboBox;
class QStackedWidget;

namespace orvella {

class InspectorSectionNavigator;

class AdvancedVideoInspector : public InspectorForm {
    Q_OBJECT

public:
    explicit AdvancedVideoInspector(QWidget* parent = nullptr);

    InspectorSectionNavigator* navigator() const { return navigator_; }

protected:
    void refresh() override;

private:
    QWidget* buildTransform();
    QWidget* buildGrade();
    QWidget* buildFilters();
    QWidget* buildMotion();
    QWidget* buildTransitions();
    // A wrapping row of chips under `layout`.
    QWidget* addChipRow(QBoxLayout* layout);

    InspectorSectionNavigator* navigator_;
    QStackedWidget* sections_;
    SegmentedButton* tracks_ = nullptr;
    SwitchRow visible_{};
    SwitchRow locked_{};
    std::vector<QPushButton*> lookChips_;
    std::vector<QPushButton*> speedChips_;
    SwitchRow reverse_{};
    QComboBox* animation_ = nullptr;
    SwitchRow frameBlending_{};
    SwitchRow interpolation_{};
    std::vector<QPushButton*> transitionChips_;
    ValueControlRow* transitionDuration_ = nullptr;
};

}  // namespace orvella
