/*
 * Edits the text overlay of the inspector's clip. The constructor builds the controls once; from
 * then on data runs in a circle: a control's signal calls editText, which hands a changed copy of
 * the clip to the form's edit, and refresh writes the clip's values back into the controls.
 * Writing them back must not count as an edit, so refresh blocks signals where needed, and the
 * other handlers hang on signals that only a user's action sends.
 */
#include "presentation/manual_editor_screen/text_inspector.h"

#include <algorithm>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>

#include "domain/editing/inspector_choices.h"
#include "presentation/manual_editor_screen/text_color_control.h"
#include "presentation/manual_editor_screen/value_control_row.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/studio_switch.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

// Same order as the alignment segments and the results of alignmentIndex; the three must change
// together.
constexpr const char* kAlignments[] = {"left", "center", "right"};

// A clip without text reads as a default TextSpec, so showing and editing need no separate case
// for it.
TextSpec textOf(const TimelineClip& clip) {
    return clip.text.value_or(TextSpec{});
}

int alignmentIndex(const std::string& align) {
    if (align == "left") {
        return 0;
    }
    // Anything other than "left" and "right" shows as centred, including values not known here.
    return align == "right" ? 2 : 1;
}

}  // namespace

TextInspector::TextInspector(QWidget* parent) : InspectorForm(parent) {
    setObjectName(QStringLiteral("textInspector"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    // Also sets column to the layout inside the scrolling page, which takes all the controls
    // below.
    outer->addWidget(scrollablePage(column));
    addHeader(column, 1);

    auto* contentLabel = new QLabel(QStringLiteral("Text"), this);
    setTextStyle(contentLabel, TextStyle::labelMedium);
    column->addWidget(contentLabel);
    content_ = new QPlainTextEdit(this);
    content_->setObjectName(QStringLiteral("textContent"));
    content_->setAccessibleName(QStringLiteral("Text"));
    content_->setPlaceholderText(QStringLiteral("Type the text shown on the video"));
    // Tab leaves the field instead of typing a tab, so the form can be walked through with the
    // keyboard.
    content_->setTabChangesFocus(true);
    contentLabel->setBuddy(content_);
    column->addWidget(content_);
    guard(content_);
    connect(content_, &QPlainTextEdit::textChanged, this, [this] {
        fitContentHeight();
        // textChanged does not tell typing from other changes, so the content is compared with the
        // clip's. Text the clip already has makes no edit, and without a clip there is nothing to
        // edit.
        if (clip() && content_->toPlainText().toStdString() != textOf(*clip()).content) {
            editText({.content = content_->toPlainText().toStdString()});
        }
    });

    auto* fontRow = new QHBoxLayout();
    auto* fontLabel = new QLabel(QStringLiteral("Font"), this);
    font_ = new QComboBox(this);
    font_->setObjectName(QStringLiteral("textFont"));
    font_->setAccessibleName(QStringLiteral("Font"));
    fontLabel->setBuddy(font_);
    fontRow->addWidget(fontLabel);
    fontRow->addWidget(font_, 1);
    column->addLayout(fontRow);
    guard(font_);
    // activated is sent for the user's choice only, not when refresh rebuilds the list and sets
    // the current entry.
    connect(font_, &QComboBox::activated, this,
            [this](int index) { editText({.font = font_->itemText(index).toStdString()}); });

    // This row and the ones further down need no connection here; refresh fills them all through
    // showControls.
    addValueRow(column, "fontSize", QStringLiteral("format_size"));
    color_ = new TextColorControl(this);
    column->addWidget(color_);
    guard(color_);
    connect(color_, &TextColorControl::colorChosen, this,
            [this](const QString& hex) { editText({.colorHex = hex.toStdString()}); });

    alignment_ = new SegmentedButton(
        {{QString(), QStringLiteral("format_align_left"), QStringLiteral("textAlignLeft")},
         {QString(), QStringLiteral("format_align_center"), QStringLiteral("textAlignCenter")},
         {QString(), QStringLiteral("format_align_right"), QStringLiteral("textAlignRight")}},
        this);
    alignment_->setObjectName(QStringLiteral("textAlignment"));
    alignment_->setShowsCheckmark(false);
    // The segments carry icons without text, so these names are all that a screen reader or a
    // tooltip can give.
    const QString names[] = {QStringLiteral("Align left"), QStringLiteral("Align centre"),
                             QStringLiteral("Align right")};
    for (int i = 0; i < 3; ++i) {
        alignment_->segmentButton(i)->setAccessibleName(names[i]);
        alignment_->segmentButton(i)->setToolTip(names[i]);
        // Connected to the buttons' clicks, which setting the index from refresh does not cause.
        // Each lambda keeps its own i, the index into kAlignments.
        connect(alignment_->segmentButton(i), &QAbstractButton::clicked, this,
                [this, i] { editText({.align = std::string(kAlignments[i])}); });
    }
    column->addWidget(alignment_);
    guard(alignment_);

    addValueRow(column, "textX", QStringLiteral("swap_horiz"));
    addValueRow(column, "textY", QStringLiteral("swap_vert"));
    auto* divider = new QFrame(this);
    setSurface(divider, Surface::divider);
    column->addWidget(divider);
    addValueRow(column, "timelineStart", QStringLiteral("start"));
    addValueRow(column, "visibleFor", QStringLiteral("timer"));
    addValueRow(column, "textFadeOut", QStringLiteral("trending_down"));

    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    shadow_ = makeChip(QStringLiteral("Shadow"), QStringLiteral("textShadow"), true, this,
                       QStringLiteral("shadow"));
    box_ = makeChip(QStringLiteral("Background"), QStringLiteral("textBox"), true, this,
                    QStringLiteral("crop_landscape"));
    // The argument is the chip's state after the click, so it can be stored as it is.
    connect(shadow_, &QPushButton::clicked, this, [this](bool on) { editText({.shadow = on}); });
    connect(box_, &QPushButton::clicked, this, [this](bool on) { editText({.box = on}); });
    chips->addWidget(shadow_);
    chips->addWidget(box_);
    chips->addStretch(1);
    column->addLayout(chips);

    tracks_ = addTrackSwitch(column, QStringLiteral("inspectorTrack"));
    visible_ = addEnabledSwitch(column);
    locked_ = addLockedSwitch(column);
    column->addStretch(1);
    // Called here as well because refresh returns early while there is no clip, and the field
    // needs its height even then.
    fitContentHeight();
    refresh();
}

// Starts from the text of the clip that edit supplies and replaces just the fields named in the
// changes: {.align = "right"} leaves the content, font and colour as they were.
void TextInspector::editText(const TextSpec::Changes& changes) {
    edit([&changes](const TimelineClip& c) {
        return c.copyWith({.text = textOf(c).copyWith(changes)});
    });
}

// Two lines at least, four at most; longer texts scroll.
void TextInspector::fitContentHeight() {
    // One line still gets the height of two, three get three, and nine get four. With a line
    // spacing of 17, a document margin of 4 and a frame of 1 above and below, three lines give 17
    // * 3 + 10 + 4 = 65 pixels.
    const int lines = std::clamp(content_->document()->lineCount(), 2, 4);
    const int margins = static_cast<int>(content_->document()->documentMargin() * 2) +
                        content_->contentsMargins().top() + content_->contentsMargins().bottom();
    content_->setFixedHeight(content_->fontMetrics().lineSpacing() * lines + margins + 4);
}

void TextInspector::refresh() {
    if (!clip()) {
        return;  // the panel shows another form meanwhile
    }
    const TimelineClip& c = *clip();
    const TextSpec spec = textOf(c);
    showHeader(QStringLiteral("title"), QStringLiteral("Text overlay"));
    const QString content = QString::fromStdString(spec.content);
    if (content_->toPlainText() != content) {
        // Only when the clip's text differs from what is typed, so the cursor
        // stays where the user is typing.
        const QSignalBlocker quiet(content_);
        content_->setPlainText(content);
        // The blocked textChanged would have done this, so it has to be called by hand.
        fitContentHeight();
    }
    {
        // Emptying and refilling the list changes the current entry several times, which listeners
        // should not see. The list is rebuilt on each refresh because its entries depend on the
        // clip's font.
        const QSignalBlocker quiet(font_);
        font_->clear();
        for (const std::string& entry : InspectorChoices::fontEntries(spec.font)) {
            font_->addItem(QString::fromStdString(entry));
        }
        font_->setCurrentText(QString::fromStdString(spec.font));
    }
    // Needs no blocker: setColor returns at once for an unchanged colour, and the control emits
    // nothing for the colour it already holds.
    color_->setColor(QString::fromStdString(spec.colorHex));
    {
        const QSignalBlocker quiet(alignment_);
        alignment_->setSelectedIndex(alignmentIndex(spec.align));
    }
    // Computed anew on each refresh, since the rows depend on the timeline's length and the canvas
    // size as well as on the clip.
    showControls(InspectorControls::text(c, timelineDuration(), canvasWidth(), canvasHeight()));
    showChecked(shadow_, spec.shadow);
    showChecked(box_, spec.box);
    showTrackSwitch(tracks_, c);
    showChecked(visible_.toggle, c.enabled);
    showChecked(locked_.toggle, c.locked);
    // Part of each refresh, so that locking or unlocking the clip reaches the controls along with
    // its values.
    applyLockRule();
}

}  // namespace orvella
