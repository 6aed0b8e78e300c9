/*
 * Keeps the editor's command controls a mirror of ManualEditorScreenState. User input goes out
 * through signal connections to the state's setters and operations, and refresh() brings the
 * state's answer back into the controls, so the toolbar itself does not decide whether a change
 * took hold. The constructor creates and wires the widgets, then calls arrange() for the layout
 * and refresh() for the contents. Later, resizeEvent() calls arrange() when the width crosses the
 * one-row limit. The toolbar does not listen to the state, so changes made elsewhere show at the
 * next refresh().
 */
#include "presentation/manual_editor_screen/editor_toolbar.h"

#include <cmath>

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/shared/flow_layout.h"
#include "presentation/shared/icon_button.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/text_field.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

// The label doubles as the accessible name, so a later change of text has to set both, as
// refresh() does for the export button.
QPushButton* makeLabelledButton(const QString& label, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setAccessibleName(label);
    return button;
}

}  // namespace

EditorToolbar::EditorToolbar(ManualEditorScreenState& state, QWidget* parent)
    : EditorPanel(QStringLiteral("Custom Editor"), parent), state_(state) {
    setObjectName(QStringLiteral("editorToolbar"));
    // The controls get a holder of their own so that arrange() can discard and rebuild its layout
    // while the progress bar and status line stay where they are.
    controls_ = new QWidget(this);
    viewSwitch_ = new SegmentedButton(
        {{QStringLiteral("Edit"), QStringLiteral("movie_edit"), QStringLiteral("editViewSegment")},
         {QStringLiteral("Preview"), QStringLiteral("play_arrow-fill"),
          QStringLiteral("previewViewSegment")}},
        controls_);
    viewSwitch_->setObjectName(QStringLiteral("editorViewSwitch"));
    viewSwitch_->setShowsCheckmark(false);
    viewSwitch_->setMaximumWidth(260);
    // The segments must stand in the order of ManualCanvasPreset's values, because the index is
    // cast to the enum and, in refresh(), back again.
    canvasSwitch_ = new SegmentedButton(
        {{QStringLiteral("Short"), QStringLiteral("crop_portrait"), QStringLiteral("canvasShort")},
         {QStringLiteral("Square"), QStringLiteral("crop_square"), QStringLiteral("canvasSquare")},
         {QStringLiteral("Wide"), QStringLiteral("crop_16_9"), QStringLiteral("canvasWide")}},
        controls_);
    canvasSwitch_->setObjectName(QStringLiteral("editorCanvasSwitch"));
    canvasSwitch_->setMaximumWidth(360);

    const QColor muted = StudioTheme::of(this).inkMuted;
    buttons_ = new QWidget(controls_);
    auto* flow = new FlowLayout(buttons_, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    blur_ = makeLabelledButton(QStringLiteral("Blur BG"), QStringLiteral("blurBackgroundChip"),
                               buttons_);
    blur_->setCheckable(true);
    setButtonVariant(blur_, ButtonVariant::chip);
    setButtonIcon(blur_, QStringLiteral("blur_on"));
    open_ = makeIconButton(QStringLiteral("folder"), QStringLiteral("Open project"),
                           QStringLiteral("openProjectButton"), buttons_);
    save_ = makeIconButton(QStringLiteral("save"), QStringLiteral("Save project"),
                           QStringLiteral("saveProjectButton"), buttons_);
    undo_ = makeIconButton(QStringLiteral("undo"), QStringLiteral("Undo"),
                           QStringLiteral("undoButton"), buttons_);
    redo_ = makeIconButton(QStringLiteral("redo"), QStringLiteral("Redo"),
                           QStringLiteral("redoButton"), buttons_);
    // The list type is spelled out because the items mix QPushButton and QToolButton pointers,
    // from which no common type is deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{blur_, open_, save_, undo_, redo_}) {
        flow->addWidget(w);
    }
    outputPath_ = new TextField(controls_);
    outputPath_->setObjectName(QStringLiteral("outputPathField"));
    outputPath_->setLabel(QStringLiteral("Output mp4 path"));
    outputPath_->setPrefixIcon(QStringLiteral("save"));
    export_ = makeLabelledButton(QStringLiteral("Export Timeline"),
                                 QStringLiteral("exportTimelineButton"), controls_);
    setButtonVariant(export_, ButtonVariant::filled);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("exportProgress"));
    progress_->setAccessibleName(QStringLiteral("Export progress"));
    progress_->setTextVisible(false);
    progress_->setFixedHeight(4);
    status_ = makeLabel(QString(), LabelLook::text(13, QFont::Normal, muted), this);
    status_->setObjectName(QStringLiteral("editorStatus"));
    status_->setWordWrap(true);
    // Caps a wrapped message at three lines: with a line spacing of 16 pixels the limit is 16 * 3
    // + 2 = 50.
    status_->setMaximumHeight(status_->fontMetrics().lineSpacing() * 3 + 2);

    content()->setSpacing(10);
    content()->addWidget(controls_);
    content()->addWidget(progress_);
    content()->addWidget(status_);

    // Index 0 is the edit view, any other the preview. The refresh() after the setter redraws from
    // the state, so if the state kept its old view the switch goes back to it.
    connect(viewSwitch_, &SegmentedButton::selectionChanged, this, [this](int index) {
        state_.setView(index == 0 ? EditorView::edit : EditorView::preview);
        refresh();
    });
    connect(canvasSwitch_, &SegmentedButton::selectionChanged, this, [this](int index) {
        state_.setCanvasPreset(static_cast<ManualCanvasPreset>(index));
        refresh();
    });
    // The chip has already flipped itself when clicked arrives. clicked does not come from
    // setChecked(), so the refresh() below cannot lead back here.
    connect(blur_, &QPushButton::clicked, this, [this](bool on) {
        state_.setBlurredBackgroundEnabled(on);
        refresh();
    });
    // These four go straight to the state without a refresh() here, so their effect on the
    // controls shows when refresh() is next called.
    connect(open_, &QToolButton::clicked, &state_, &ManualEditorScreenState::openProject);
    connect(save_, &QToolButton::clicked, &state_, &ManualEditorScreenState::saveProject);
    connect(undo_, &QToolButton::clicked, &state_, &ManualEditorScreenState::undo);
    connect(redo_, &QToolButton::clicked, &state_, &ManualEditorScreenState::redo);
    connect(outputPath_, &TextField::edited, this,
            [this](const QString& text) { state_.setOutputPathField(text); });
    // One button starts and stops the export; the state is asked at the moment of the click,
    // whatever the label says.
    connect(export_, &QPushButton::clicked, this, [this] {
        if (state_.isExporting()) {
            state_.cancelExport();
        } else {
            state_.exportTimeline();
        }
    });
    // Starts stacked; a resize event of 860 pixels or more turns it into a row. refresh() comes
    // last because it needs the widgets created above.
    arrange(false);
    refresh();
}

void EditorToolbar::resizeEvent(QResizeEvent* event) {
    EditorPanel::resizeEvent(event);
    // 859 pixels stacks the controls, 860 puts them in a row. Comparing with the current
    // arrangement spares ordinary resizes a rebuild.
    const bool oneRow = event->size().width() >= kOneRowWidth;
    if (oneRow != oneRow_) {
        arrange(oneRow);
    }
}

void EditorToolbar::arrange(bool oneRow) {
    // oneRow_ starts out false, so without arranged_ the constructor's arrange(false) would return
    // here and leave the controls without a layout.
    if (arranged_ && oneRow == oneRow_) {
        return;
    }
    arranged_ = true;
    oneRow_ = oneRow;
    // A widget holds one layout at a time, so the old one must go before the new one is made.
    // Deleting a layout leaves its widgets alive, and on the first call the pointer is null, which
    // delete ignores.
    delete controls_->layout();
    QBoxLayout* box = oneRow ? static_cast<QBoxLayout*>(new QHBoxLayout(controls_))
                             : static_cast<QBoxLayout*>(new QVBoxLayout(controls_));
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(12);
    box->addWidget(viewSwitch_);
    box->addWidget(canvasSwitch_);
    box->addWidget(buttons_);
    // In a row the path field takes the spare width.
    box->addWidget(outputPath_, oneRow ? 1 : 0);
    box->addWidget(export_);
    buttons_->setSizePolicy(oneRow ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                            QSizePolicy::Preferred);
    // setFixedWidth() sets both the minimum and the maximum, so the stacked case has to reset both
    // before the button group can follow the panel's width again.
    if (oneRow) {
        buttons_->setFixedWidth(buttons_->layout()->sizeHint().width());
    } else {
        buttons_->setMinimumWidth(0);
        buttons_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void EditorToolbar::refresh() {
    const bool exporting = state_.isExporting();
    viewSwitch_->setSelectedIndex(state_.view() == EditorView::edit ? 0 : 1);
    canvasSwitch_->setSelectedIndex(static_cast<int>(state_.canvasPreset()));
    blur_->setChecked(state_.blurredBackgroundEnabled());
    viewSwitch_->setEnabled(!exporting);
    canvasSwitch_->setEnabled(!exporting);
    blur_->setEnabled(!exporting);
    open_->setEnabled(!exporting);
    // Save, undo and redo follow the state's own checks instead of the exporting flag.
    save_->setEnabled(state_.canSave());
    undo_->setEnabled(state_.canUndo());
    redo_->setEnabled(state_.canRedo());
    outputPath_->setEnabled(!exporting);
    // Typed text is already in the state through the edited signal, so the comparison keeps a
    // refresh from rewriting the field under the user's cursor.
    if (outputPath_->text() != state_.outputPathField()) {
        outputPath_->setText(state_.outputPathField());
    }
    const QString exportLabel =
        exporting ? QStringLiteral("Cancel Export") : QStringLiteral("Export Timeline");
    export_->setText(exportLabel);
    export_->setAccessibleName(exportLabel);
    setButtonIcon(export_, exporting ? QStringLiteral("cancel") : QStringLiteral("share"));
    // Stays enabled throughout an export, whatever canExport() says, because it is then the cancel
    // button.
    export_->setEnabled(exporting || state_.canExport());

    // A known fraction is shown in thousandths: 0.4567 becomes 457 of 1000. Without one, the range
    // 0 to 0 makes QProgressBar show its busy state. The bar also stays visible after an export
    // for as long as the state still reports a fraction.
    const std::optional<double> progress = state_.exportProgress();
    progress_->setVisible(exporting || progress.has_value());
    if (progress) {
        progress_->setRange(0, 1000);
        progress_->setValue(static_cast<int>(std::lround(*progress * 1000)));
    } else {
        progress_->setRange(0, 0);
    }
    // The name change is announced only for a new message, so repeated refreshes do not make a
    // screen reader repeat the old one.
    if (status_->text() != state_.statusMessage()) {
        status_->setText(state_.statusMessage());
        status_->setAccessibleName(state_.statusMessage());
        QAccessibleEvent event(status_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace orvella
