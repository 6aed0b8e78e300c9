#pragma once

// The inspector of a text overlay: the text itself (every keystroke applies),
// font, size, colour, alignment, position on the canvas, when it appears,
// how long it stays and fades out, shadow and background, its track, and
// "Visible" and "Locked". A clip without a text record shows the default
// one. Outline and entry/exit animations are not edited here; they keep
// their values.

#include <vector>

#include "presentation/manual_editor_screen/inspector_form.h"

class QComboBox;
class QPlainTextEdit;

namespace orvella {

class TextColorControl;

class TextInspector : public InspectorForm {
    Q_OBJECT

public:
    explicit TextInspector(QWidget* parent = nullptr);

    // The text field, where the guided tour points.
    QPlainTextEdit* contentField() const { return content_; }

protected:
    void refresh() override;

private:
    void editText(const TextSpec::Changes& changes);
    void fitContentHeight();

    QPlainTextEdit* content_ = nullptr;
    QComboBox* font_ = nullptr;
    TextColorControl* color_ = nullptr;
    SegmentedButton* alignment_ = nullptr;
    QPushButton* shadow_ = nullptr;
    QPushButton* box_ = nullptr;
    SegmentedButton* tracks_ = nullptr;
    SwitchRow visible_{};
    SwitchRow locked_{};
};

}  // namespace orvella
