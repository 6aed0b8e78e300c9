#pragma once

// The editor's toolbar panel, "Custom Editor": the Edit/Preview switch, the
// canvas switch, "Blur BG", open, save, undo and redo, the output path field
// and the export button; under them the export's progress bar and the status
// line. At 860 pixels and wider everything stands in one row; narrower, the
// controls are stacked. It draws the editor state and calls its operations.

#include "presentation/manual_editor_screen/editor_panel.h"

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace orvella {

class FlowLayout;
class ManualEditorScreenState;
class SegmentedButton;
class TextField;

class EditorToolbar : public EditorPanel {
    Q_OBJECT

public:
    static constexpr int kOneRowWidth = 860;

    explicit EditorToolbar(ManualEditorScreenState& state, QWidget* parent = nullptr);

    void refresh();
    bool isOneRow() const { return oneRow_; }

    SegmentedButton* viewSwitch() const { return viewSwitch_; }
    SegmentedButton* canvasSwitch() const { return canvasSwitch_; }
    QPushButton* blurChip() const { return blur_; }
    QToolButton* openButton() const { return open_; }
    QToolButton* saveButton() const { return save_; }
    QToolButton* undoButton() const { return undo_; }
    QToolButton* redoButton() const { return redo_; }
    TextField* outputPath() const { return outputPath_; }
    // Carries the guided tour's export anchor.
    QPushButton* exportButton() const { return export_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool oneRow);

    ManualEditorScreenState& state_;
    SegmentedButton* viewSwitch_;
    SegmentedButton* canvasSwitch_;
    QPushButton* blur_;
    QToolButton* open_;
    QToolButton* save_;
    QToolButton* undo_;
    QToolButton* redo_;
    TextField* outputPath_;
    QPushButton* export_;
    QWidget* buttons_;
    QWidget* controls_;
    QProgressBar* progress_;
    QLabel* status_;
    bool oneRow_ = false;
    bool arranged_ = false;
};

}  // namespace orvella
