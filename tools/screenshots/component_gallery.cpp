/*
 * Builds three parentless pages that a caller can show and grab as pictures: a gallery of
 * components, a sheet of text styles and a sheet of icons. The gallery is put together by one
 * function per group; each opens a titled row with section(), adds widgets fixed in a chosen
 * state, and closes every row but the text fields with finish(). The widgets belong to the page or
 * to a frame or cell on it, so deleting the page frees them too. Icon colours are read from the
 * theme while building, so the theme has to be in force before the first row is made.
 */
#include "component_gallery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "presentation/shared/circular_progress_indicator.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/studio_switch.h"
#include "presentation/shared/text_field.h"
#include "theme/app_theme.h"
#include "theme/icon_provider.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setTextStyle(label, TextStyle::titleMedium);
    return label;
}

// The label belongs to `parent`, which is the card, dialog or icon cell showing it, so it goes
// away with that container.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setTextStyle(label, TextStyle::bodySmall);
    setTextTone(label, TextTone::muted);
    return label;
}

// One titled row of the gallery.
QHBoxLayout* section(QVBoxLayout* page, const QString& title, QWidget* parent) {
    page->addWidget(heading(title, parent));
    // The row starts without a parent, and addLayout makes the page layout its owner. Widgets
    // added to it later still belong to the parent widget they were built with, not to the layout.
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    page->addLayout(row);
    // The gap is a separate item after the row in the column, so it stays below the row even
    // though the caller fills the row only after this returns.
    page->addSpacing(14);
    return row;
}

// The stretch at the end takes the spare width, which keeps the widgets packed to the left at
// their own sizes. Call it last, because anything added afterwards would land to the right of the
// stretch.
void finish(QHBoxLayout* row) {
    row->addStretch(1);
}

// `color` is a pointer to an AppTheme member, so a caller names a colour role and the value is
// looked up in the theme found for `w`. Null selects the studio's muted ink. The colour is fixed
// when the icon is made.
QIcon icon(QWidget* w, const char* name, QColor AppTheme::*color = nullptr) {
    const auto theme = AppTheme::of(w);
    return IconProvider::shared().icon(name, color ? theme.get()->*color : theme->studio.inkMuted);
}

QPushButton* button(const QString& text, ButtonVariant variant, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    setButtonVariant(b, variant);
    return b;
}

void buttons(QVBoxLayout* page, QWidget* parent) {
    QHBoxLayout* row = section(page, "Buttons: filled, outlined, text, icon", parent);
    auto* filled = button("Create project", ButtonVariant::filled, parent);
    setButtonIcon(filled, "arrow_forward");
    row->addWidget(filled);
    auto* hovered = button("Hovered", ButtonVariant::filled, parent);
    // Qt's style options report a widget with this attribute as hovered, so the hover look is
    // drawn without a real pointer. The attribute is set by hand and holds only while no real
    // enter or leave event reaches the widget.
    hovered->setAttribute(Qt::WA_UnderMouse);
    row->addWidget(hovered);
    auto* disabled = button("Saving project…", ButtonVariant::filled, parent);
    disabled->setEnabled(false);
    row->addWidget(disabled);
    auto* outlined = button("Accounts", ButtonVariant::outlined, parent);
    setButtonIcon(outlined, "account_circle");
    row->addWidget(outlined);
    auto* outlinedHover = button("Hovered", ButtonVariant::outlined, parent);
    outlinedHover->setAttribute(Qt::WA_UnderMouse);
    row->addWidget(outlinedHover);
    auto* text = button("Switch profile", ButtonVariant::text, parent);
    setButtonIcon(text, "person");
    row->addWidget(text);
    auto* textHover = button("Hovered", ButtonVariant::text, parent);
    textHover->setAttribute(Qt::WA_UnderMouse);
    row->addWidget(textHover);
    // The loop uses each icon name as the tooltip as well, so these buttons can be told apart when
    // the page is opened in a window.
    for (const char* name : {"arrow_back", "link", "delete"}) {
        auto* tool = new QToolButton(parent);
        tool->setIcon(icon(parent, name));
        tool->setToolTip(name);
        row->addWidget(tool);
    }
    auto* toolHover = new QToolButton(parent);
    toolHover->setIcon(icon(parent, "logout"));
    toolHover->setAttribute(Qt::WA_UnderMouse);
    row->addWidget(toolHover);
    finish(row);
}

// Fills two rows: the studio's own text fields, then plain Qt editors that take their look from
// the theme. The first row has no closing stretch, so the fields share its full width; the second
// is closed with finish().
void fields(QVBoxLayout* page, QWidget* parent) {
    QHBoxLayout* row = section(page, "Text fields", parent);
    auto* resting = new TextField(parent);
    resting->setLabel("Creator name");
    resting->setHint("What should we call you?");
    resting->setPrefixIcon("person_add");
    row->addWidget(resting);
    auto* filled = new TextField(parent);
    filled->setLabel("Project name");
    filled->setHint("e.g. Weekend highlights");
    filled->setText("Weekend highlights");
    row->addWidget(filled);
    auto* focused = new TextField(parent);
    focused->setLabel("Search projects");
    focused->setPrefixIcon("search");
    focused->setHint("Search projects");
    focused->setObjectName("focusedField");
    row->addWidget(focused);
    auto* error = new TextField(parent);
    error->setLabel("Output mp4 path");
    error->setText("/exports/final cut.mp4");
    // The error state is switched on directly, independent of the text, so the path shown here is
    // not checked against anything.
    error->setError(true);
    row->addWidget(error);
    auto* disabled = new TextField(parent);
    disabled->setLabel("Disabled");
    disabled->setEnabled(false);
    row->addWidget(disabled);

    QHBoxLayout* plain =
        section(page, "Plain editors: line edit, combo box, spin box, text edit", parent);
    auto* line = new QLineEdit(parent);
    line->setPlaceholderText("Hashtags (space or comma separated)");
    plain->addWidget(line);
    auto* combo = new QComboBox(parent);
    combo->addItems({"Public", "Unlisted", "Private", "Draft"});
    plain->addWidget(combo);
    auto* spin = new QSpinBox(parent);
    // The range comes before the value because setValue clamps to the range in force at that
    // moment; 30 lies within 12 to 60 and is kept.
    spin->setRange(12, 60);
    spin->setValue(30);
    spin->setSuffix(" fps");
    plain->addWidget(spin);
    auto* text = new QPlainTextEdit("Description of the video,\nover two lines.", parent);
    text->setFixedHeight(76);
    plain->addWidget(text);
    finish(plain);
}

void choices(QVBoxLayout* page, QWidget* parent) {
    QHBoxLayout* row = section(page, "Chips and segmented buttons", parent);
    const auto theme = AppTheme::of(parent);
    int i = 0;
    for (const char* text : {"All projects", "Auto Render", "Custom Timeline"}) {
        auto* chip = button(text, ButtonVariant::chip, parent);
        chip->setCheckable(true);
        // The counter is compared before it is raised, so only the first chip, with i at 0, starts
        // checked. The chips are in no button group, so checking one does not clear the others.
        chip->setChecked(i++ == 0);
        row->addWidget(chip);
    }
    auto* iconChip = button("Cinematic", ButtonVariant::chip, parent);
    iconChip->setCheckable(true);
    setButtonIcon(iconChip, "movie_edit");
    row->addWidget(iconChip);
    auto* hoverChip = button("Hovered", ButtonVariant::chip, parent);
    hoverChip->setAttribute(Qt::WA_UnderMouse);
    row->addWidget(hoverChip);
    row->addSpacing(16);

    auto* workflow = new SegmentedButton(
        {{"Auto Render", "star_shine", {}}, {"Custom Editor", "timeline", {}}}, parent);
    // Only this control has its checkmark turned off; the one after it keeps the default, so the
    // row shows both settings. Indexes count from 0, so this selects "Auto Render" and the next
    // control selects "Square".
    workflow->setShowsCheckmark(false);
    workflow->setSelectedIndex(0);
    row->addWidget(workflow);
    auto* canvas = new SegmentedButton(
        {{"Short", "crop_portrait", {}}, {"Square", "crop_square", {}}, {"Wide", "crop_16_9", {}}},
        parent);
    canvas->setSelectedIndex(1);
    row->addWidget(canvas);
    finish(row);
}

void toggles(QVBoxLayout* page, QWidget* parent) {
    QHBoxLayout* row = section(page, "Switches, check boxes, radio buttons", parent);
    auto* on = new StudioSwitch(parent);
    on->setChecked(true);
    row->addWidget(on);
    row->addWidget(new StudioSwitch(parent));
    // Switched on before it is disabled, to show the disabled look of the on state; the plain
    // switch before it covers the off state.
    auto* disabledOn = new StudioSwitch(parent);
    disabledOn->setChecked(true);
    disabledOn->setEnabled(false);
    row->addWidget(disabledOn);
    row->addSpacing(16);
    auto* checked = new QCheckBox("YouTube Short", parent);
    checked->setChecked(true);
    row->addWidget(checked);
    row->addWidget(new QCheckBox("TikTok", parent));
    auto* partial = new QCheckBox("Some", parent);
    partial->setTristate(true);
    // The third state is set from code, since setChecked can only give checked or unchecked.
    partial->setCheckState(Qt::PartiallyChecked);
    row->addWidget(partial);
    auto* disabled = new QCheckBox("Disabled", parent);
    disabled->setChecked(true);
    disabled->setEnabled(false);
    row->addWidget(disabled);
    row->addSpacing(16);
    // Radio buttons with the same parent exclude each other in Qt. "Fast" and "Quality" both
    // belong to the page, so another radio button added directly to the page would join this group
    // unless it got its own container or button group.
    auto* radio = new QRadioButton("Fast", parent);
    radio->setChecked(true);
    row->addWidget(radio);
    row->addWidget(new QRadioButton("Quality", parent));
    finish(row);
}

void ranges(QVBoxLayout* page, QWidget* parent) {
    QHBoxLayout* row = section(page, "Sliders and progress", parent);
    auto* slider = new QSlider(Qt::Horizontal, parent);
    // With a range of 0 to 20, the value 13 puts the handle at 65 percent of the way, and the
    // disabled slider's 6 puts it at 30 percent.
    slider->setRange(0, 20);
    slider->setValue(13);
    slider->setFixedWidth(200);
    row->addWidget(slider);
    auto* disabled = new QSlider(Qt::Horizontal, parent);
    disabled->setRange(0, 20);
    disabled->setValue(6);
    disabled->setEnabled(false);
    disabled->setFixedWidth(140);
    row->addWidget(disabled);
    auto* bars = new QVBoxLayout();
    bars->setSpacing(14);
    auto* progress = new QProgressBar(parent);
    // The bar keeps Qt's default range of 0 to 100, so 40 fills two fifths of it.
    progress->setValue(40);
    progress->setFixedWidth(200);
    bars->addWidget(progress);
    auto* busy = new QProgressBar(parent);
    // A minimum and maximum that are both 0 put a QProgressBar into its busy state, which has no
    // percentage to show.
    busy->setRange(0, 0);
    busy->setFixedSize(160, 3);
    bars->addWidget(busy);
    row->addLayout(bars);
    auto* ring = new CircularProgressIndicator(parent);
    // The ring takes a fraction rather than a percentage, so 0.65 is 65 percent. The second ring
    // is given no value and shows the indicator's initial state.
    ring->setValue(0.65);
    row->addWidget(ring);
    row->addWidget(new CircularProgressIndicator(parent));
    auto* scroll = new QScrollBar(Qt::Vertical, parent);
    scroll->setRange(0, 100);
    // The page step sets the handle's length relative to the range plus the step: 30 / (100 + 30)
    // is about 23 percent of the groove here, and 40 / (100 + 40) about 29 percent for the
    // horizontal bar.
    scroll->setPageStep(30);
    scroll->setValue(20);
    scroll->setFixedHeight(90);
    row->addWidget(scroll);
    auto* hscroll = new QScrollBar(Qt::Horizontal, parent);
    hscroll->setRange(0, 100);
    hscroll->setPageStep(40);
    hscroll->setFixedWidth(160);
    row->addWidget(hscroll);
    finish(row);
}

// Each frame is the parent of its own contents and has its own layout. The frames are added with
// top alignment so that each keeps its natural height; without it the row would stretch them all
// to the tallest one.
void surfaces(QVBoxLayout* page, QWidget* parent) {
    QHBoxLayout* row = section(page, "Surfaces: app bar, card, dialog, toast", parent);
    auto* bar = new QFrame(parent);
    setSurface(bar, Surface::appBar);
    bar->setFixedWidth(280);
    auto* barRow = new QHBoxLayout(bar);
    auto* back = new QToolButton(bar);
    back->setIcon(icon(parent, "arrow_back"));
    barRow->addWidget(back);
    auto* title = new QLabel("Weekend highlights", bar);
    setAppBarTitle(title);
    // The stretch factor gives the title all the width the back button leaves within the fixed 280
    // pixels.
    barRow->addWidget(title, 1);
    row->addWidget(bar, 0, Qt::AlignTop);

    auto* card = new QFrame(parent);
    setSurface(card, Surface::card);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    auto* cardTitle = new QLabel("Auto Render", card);
    setTextStyle(cardTitle, TextStyle::titleMedium);
    cardColumn->addWidget(cardTitle);
    cardColumn->addWidget(caption("Format, style and export a clip\nin a guided workflow.", card));
    row->addWidget(card, 0, Qt::AlignTop);

    auto* dialog = new QFrame(parent);
    setSurface(dialog, Surface::dialog);
    auto* dialogColumn = new QVBoxLayout(dialog);
    dialogColumn->setContentsMargins(20, 18, 20, 14);
    auto* dialogTitle = new QLabel("Connected accounts", dialog);
    setDialogTitle(dialogTitle);
    dialogColumn->addWidget(dialogTitle);
    dialogColumn->addWidget(caption("YouTube Short · Not connected", dialog));
    auto* close = new QPushButton("Close", dialog);
    setButtonVariant(close, ButtonVariant::text);
    dialogColumn->addWidget(close, 0, Qt::AlignRight);
    row->addWidget(dialog, 0, Qt::AlignTop);

    auto* toast = new QFrame(parent);
    setSurface(toast, Surface::toast);
    auto* toastRow = new QHBoxLayout(toast);
    toastRow->setContentsMargins(16, 6, 8, 6);
    toastRow->addWidget(new QLabel("Removed “Weekend highlights” from the library.", toast));
    toastRow->addWidget(button("Undo", ButtonVariant::toastAction, toast));
    row->addWidget(toast, 0, Qt::AlignTop);

    // The labels sit in a bare layout with no frame, so they are children of the page and show the
    // text tones on the page background.
    auto* labels = new QVBoxLayout();
    auto* muted = new QLabel("Muted text", parent);
    setTextTone(muted, TextTone::muted);
    labels->addWidget(muted);
    auto* accent = new QLabel("Accent text", parent);
    setTextTone(accent, TextTone::accent);
    labels->addWidget(accent);
    auto* danger = new QLabel("Could not remove the project.", parent);
    setTextTone(danger, TextTone::danger);
    labels->addWidget(danger);
    row->addLayout(labels);
    finish(row);
}

}  // namespace

// The caller owns the returned page, which has no parent. A null theme leaves the page on the
// theme already in force. The six groups are added from top to bottom, and their order here is the
// order in the picture.
QWidget* buildComponentGallery(std::shared_ptr<const AppTheme> theme) {
    auto* page = new QWidget();
    if (theme) {
        installTheme(*page, std::move(theme));
    }
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    buttons(column, page);
    fields(column, page);
    choices(column, page);
    toggles(column, page);
    ranges(column, page);
    surfaces(column, page);
    // Spare height collects below the last group instead of spreading the rows apart when the page
    // is taller than it needs to be.
    column->addStretch(1);
    return page;
}

QWidget* buildTextStyleSheet() {
    auto* page = new QWidget();
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(6);
    // Walks the enum by casting 0 up to kTextStyleCount - 1, so the TextStyle values must run from
    // 0 without gaps and the count must match them. A style added within that range then appears
    // here by itself.
    for (std::size_t i = 0; i < kTextStyleCount; ++i) {
        const auto style = static_cast<TextStyle>(i);
        auto* label = new QLabel(
            QString("%1 — Every frame, your point of view.").arg(textStyleName(style)), page);
        setTextStyle(label, style);
        column->addWidget(label);
    }
    // The two title looks are set through functions of their own and are not reached by the loop,
    // so they get lines by hand.
    auto* dialogTitle = new QLabel("dialogTitle — Save Edit Preset", page);
    setDialogTitle(dialogTitle);
    column->addWidget(dialogTitle);
    auto* barTitle = new QLabel("appBarTitle — Weekend highlights", page);
    setAppBarTitle(barTitle);
    column->addWidget(barTitle);
    return page;
}

QWidget* buildIconSheet() {
    auto* page = new QWidget();
    page->setAutoFillBackground(true);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(6);
    const auto theme = AppTheme::of(page);
    // The names come from the icons compiled into the Qt resources, sorted by name, so a newly
    // bundled SVG shows up without a change here. With no icons the list is empty and so is the
    // page.
    const QStringList names = QDir(":/icons").entryList({"*.svg"}, QDir::Files, QDir::Name);
    int index = 0;
    // Takes a copy of each name because chop edits it: removing four characters turns "search.svg"
    // into "search", the form the icon provider is asked for.
    for (QString name : names) {
        name.chop(4);
        auto* cell = new QWidget(page);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        auto* accent = new QLabel(cell);
        accent->setPixmap(IconProvider::shared().pixmap(name, theme->studio.accent, {24, 24}));
        row->addWidget(accent);
        auto* muted = new QLabel(cell);
        muted->setPixmap(IconProvider::shared().pixmap(name, theme->studio.inkMuted, {18, 18}));
        row->addWidget(muted);
        row->addWidget(caption(name, cell), 1);
        // Fills five columns row by row: index 7 goes to row 7 / 5 = 1 and column 7 % 5 = 2.
        grid->addWidget(cell, index / 5, index % 5);
        ++index;
    }
    return page;
}

}  // namespace orvella
