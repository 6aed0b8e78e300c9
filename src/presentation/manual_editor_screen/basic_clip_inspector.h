#pragma once

// The basic clip inspector, for audio and image clips and for no selection:
// "Select a clip" when there is none; otherwise the clip's kind and name, its
// track, its times (start, trim in, trim out), then by kind the placement and
// opacity of a video clip or the volume and fades of an audio clip, and the
// "Visible"/"Enabled", "Muted" and "Locked" switches. Image clips show no
// audio controls.

#include "presentation/manual_editor_screen/inspector_form.h"

class QStackedLayout;

namespace orvella {

class BasicClipInspector : public InspectorForm {
    Q_OBJECT

public:
    explicit BasicClipInspector(QWidget* parent = nullptr);

protected:
    void refresh() override;

private:
    QStackedLayout* pages_;
    SegmentedButton* tracks_;
    SwitchRow enabled_;
    SwitchRow muted_;
    SwitchRow locked_;
    std::vector<ValueControlRow*> rows_;
};

}  // namespace orvella
