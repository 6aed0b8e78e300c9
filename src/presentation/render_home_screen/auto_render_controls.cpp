/*
 * Lays out the render controls and keeps them in step with an AutoRenderWorkflow, which holds the
 * values. What the user does goes out through signal connections to the workflow's methods;
 * refresh() brings the workflow's fields, render state and status back into the widgets. The
 * constructor runs refresh() once, and after that it has to be called from outside the class
 * whenever the workflow has changed. Dropped files are filtered here and then handed to the
 * workflow, which decides whether they may join the queue.
 */
#include "presentation/render_home_screen/auto_render_controls.h"

#include <cmath>
#include <initializer_list>

#include <QAccessible>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "presentation/render_home_screen/auto_render_workflow.h"
#include "presentation/render_home_screen/control_slider.h"
#include "presentation/render_home_screen/look_controls.h"
#include "presentation/render_home_screen/source_queue_list.h"
#include "presentation/shared/icon_view.h"
#include "presentation/shared/label_look.h"
#include "presentation/shared/rounded_box.h"
#include "presentation/shared/segmented_button.h"
#include "presentation/shared/text_field.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {
namespace {

using TrimField = AutoRenderWorkflow::TrimField;

// Writes only when the text differs, so a refresh() that follows the user's own typing leaves the
// field as it is.
void syncText(TextField* field, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    if (field->text() != wanted) {
        field->setText(wanted);
    }
}

// A cast by number: both enums must give matching marks the same value, so a mark added or moved
// in one needs the same change in the other.
SourceQueueList::Mark markFor(AutoRenderWorkflow::QueueMark mark) {
    return static_cast<SourceQueueList::Mark>(mark);
}

}  // namespace

// The workflow is held by reference and not owned, so it must outlive the panel. The widgets are
// created in the order in which they appear, and those that refresh() touches must all exist
// before the call at the end.
AutoRenderControls::AutoRenderControls(AutoRenderWorkflow& state, QWidget* parent)
    : QFrame(parent), state_(state) {
    setObjectName(QStringLiteral("autoRenderControls"));
    setSurface(this, Surface::card);
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(buildHeading());

    source_ = pathField(QStringLiteral("Selected video"), QStringLiteral("video_file"),
                        QStringLiteral("selectedVideoField"));
    connect(source_, &TextField::edited, &state_, &AutoRenderWorkflow::setSourcePath);
    column->addWidget(source_);
    addVideos_ = new QPushButton(QStringLiteral("Add Videos"), this);
    addVideos_->setObjectName(QStringLiteral("addVideosButton"));
    setButtonIcon(addVideos_, QStringLiteral("upload"));
    connect(addVideos_, &QPushButton::clicked, &state_, &AutoRenderWorkflow::chooseSourceVideo);
    column->addWidget(addVideos_, 0, Qt::AlignLeft);

    queue_ = new SourceQueueList(this);
    // The list asks and the workflow acts: the queue itself changes in the workflow, and the list
    // shows the result at the next refresh().
    connect(queue_, &SourceQueueList::clearRequested, &state_,
            &AutoRenderWorkflow::clearSourceQueue);
    connect(queue_, &SourceQueueList::removeRequested, &state_,
            &AutoRenderWorkflow::removeQueuedSource);
    column->addWidget(queue_);

    output_ = pathField(QStringLiteral("Output mp4 path or batch folder"), QStringLiteral("save"),
                        QStringLiteral("outputPathField"));
    connect(output_, &TextField::edited, &state_, &AutoRenderWorkflow::setOutputPath);
    column->addWidget(output_);

    column->addWidget(sectionTitle(QStringLiteral("Canvas")));
    canvas_ = new SegmentedButton(
        {{QStringLiteral("Short"), QStringLiteral("crop_portrait"), QStringLiteral("canvasShort")},
         {QStringLiteral("Square"), QStringLiteral("crop_square"), QStringLiteral("canvasSquare")},
         {QStringLiteral("Wide"), QStringLiteral("crop_16_9"), QStringLiteral("canvasWide")}},
        this);
    canvas_->setObjectName(QStringLiteral("canvasChoice"));
    canvas_->setAccessibleName(QStringLiteral("Canvas"));
    // The segment's index is cast straight to OutputResolution, so the order Short, Square, Wide
    // above must match that enum's values. refresh() makes the reverse cast and relies on the same
    // order.
    connect(canvas_, &SegmentedButton::selectionChanged, &state_,
            [this](int index) { state_.setResolution(static_cast<OutputResolution>(index)); });
    column->addWidget(canvas_, 0, Qt::AlignLeft);

    column->addWidget(sectionTitle(QStringLiteral("Trim")));
    column->addWidget(buildTrim());
    column->addWidget(sectionTitle(QStringLiteral("Audio")));
    column->addWidget(buildAudio());
    column->addWidget(sectionTitle(QStringLiteral("Look")));
    look_ = new LookControls(state_, this);
    column->addWidget(look_);

    render_ = new QPushButton(QStringLiteral("Render Short"), this);
    render_->setObjectName(QStringLiteral("renderButton"));
    setButtonVariant(render_, ButtonVariant::filled);
    setButtonIcon(render_, QStringLiteral("movie"));
    // One button serves both actions. The choice is made from the workflow's state at the moment
    // of the click, not from the caption, which is as old as the last refresh().
    connect(render_, &QPushButton::clicked, &state_, [this] {
        if (state_.isRendering()) {
            state_.cancelRender();
        } else {
            state_.render();
        }
    });
    column->addSpacing(4);
    column->addWidget(render_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("renderProgressBar"));
    progress_->setAccessibleName(QStringLiteral("Render progress"));
    progress_->setTextVisible(false);
    progress_->setFixedHeight(6);
    column->addWidget(progress_);

    status_ = makeLabel(QString(),
                        LabelLook::text(13, QFont::Normal, StudioTheme::of(this).inkMuted), this);
    status_->setObjectName(QStringLiteral("renderStatusLine"));
    status_->setWordWrap(true);
    // Lets the user select and copy the message, for example the text of a failed render.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(status_);
    // Fills the widgets with the workflow's present values, so the panel is already right before
    // the first change arrives.
    refresh();
}

QWidget* AutoRenderControls::buildHeading() {
    const StudioTheme theme = StudioTheme::of(this);
    auto* heading = new QWidget(this);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(12);
    auto* tile = new RoundedBox(heading, theme.accentSoft, Qt::transparent, 10);
    tile->setFixedSize(44, 44);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->addWidget(new IconView(QStringLiteral("star_shine"), theme.accent, 24, tile), 0,
                       Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignTop);
    // Created without a parent because row->addLayout() below takes it over. Until then it has no
    // widget to give to its labels, so they are created with `heading` as their parent.
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Automatic renderer"), heading);
    setTextStyle(title, TextStyle::titleLarge);
    texts->addWidget(title);
    auto* line = makeLabel(QStringLiteral("Configure the source, finish and export."),
                           LabelLook::text(13, QFont::Normal, theme.inkMuted), heading);
    line->setWordWrap(true);
    texts->addWidget(line);
    // The stretch of 1 gives the texts the width that the tile and the pill leave over, and the
    // second line wraps within it.
    row->addLayout(texts, 1);
    auto* pill = new RoundedBox(heading, theme.accentSoft, Qt::transparent, 11);
    pill->setObjectName(QStringLiteral("localPill"));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 4, 10, 4);
    pillRow->addWidget(makeLabel(QStringLiteral("LOCAL"), LabelLook::overline(theme.accent), pill));
    row->addWidget(pill, 0, Qt::AlignTop);
    return heading;
}

QWidget* AutoRenderControls::sectionTitle(const QString& text) {
    auto* title =
        makeLabel(text, LabelLook::text(15, QFont::Bold, StudioTheme::of(this).ink), this);
    title->setContentsMargins(0, 6, 0, 0);
    return title;
}

// Makes the panel the field's parent and leaves layout and connections to the caller. buildTrim()
// and buildAudio() move the field under their own container afterwards.
TextField* AutoRenderControls::pathField(const QString& label, const QString& icon,
                                         const QString& name) {
    auto* field = new TextField(this);
    field->setObjectName(name);
    field->setLabel(label);
    field->setPrefixIcon(icon);
    return field;
}

QWidget* AutoRenderControls::buildTrim() {
    const StudioTheme theme = StudioTheme::of(this);
    auto* trim = new QWidget(this);
    auto* row = new QHBoxLayout(trim);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Builds one trim column, the field over its hint, and returns the field so that trimStart_
    // and trimEnd_ can be set. The lambda captures locals by reference and so must not be kept
    // beyond buildTrim(). The connections inside it live on, which is why they capture `which` by
    // value.
    auto field = [&](TrimField which, const QString& label, const QString& icon,
                     const QString& name) {
        auto* column = new QVBoxLayout();
        column->setSpacing(4);
        auto* edit = pathField(label, icon, name);
        edit->setParent(trim);
        edit->editor()->setInputMethodHints(Qt::ImhTime);
        column->addWidget(edit);
        auto* hint = makeLabel(QStringLiteral("Example 1:30"),
                               LabelLook::text(12, QFont::Normal, theme.inkMuted), trim);
        hint->setContentsMargins(14, 0, 0, 0);
        column->addWidget(hint);
        row->addLayout(column, 1);
        // Edited text is passed on as it stands, and rewriting it as a timecode waits until
        // editing ends. Normalizing "1:3" on the way to "1:30" would change the text under the
        // user's hands.
        connect(edit, &TextField::edited, &state_,
                [this, which](const QString& text) { state_.setTrimText(which, text); });
        // QLineEdit sends editingFinished on Return or when it loses focus. The rewritten text
        // comes back into the field through refresh().
        connect(edit->editor(), &QLineEdit::editingFinished, &state_,
                [this, which] { state_.normalizeTrimTimecode(which); });
        return edit;
    };
    trimStart_ = field(TrimField::start, QStringLiteral("Start (m:ss)"), QStringLiteral("timer"),
                       QStringLiteral("trimStartField"));
    trimEnd_ = field(TrimField::end, QStringLiteral("End (m:ss)"), QStringLiteral("flag"),
                     QStringLiteral("trimEndField"));
    return trim;
}

QWidget* AutoRenderControls::buildAudio() {
    auto* audio = new QWidget(this);
    auto* column = new QVBoxLayout(audio);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    audio_ = pathField(QStringLiteral("Uploaded audio"), QStringLiteral("audio_file"),
                       QStringLiteral("uploadedAudioField"));
    audio_->setParent(audio);
    connect(audio_, &TextField::edited, &state_, &AutoRenderWorkflow::setAudioPath);
    column->addWidget(audio_);
    auto* buttons = new QHBoxLayout();
    addAudio_ = new QPushButton(QStringLiteral("Add Audio"), audio);
    addAudio_->setObjectName(QStringLiteral("addAudioButton"));
    setButtonIcon(addAudio_, QStringLiteral("library_music"));
    clearAudio_ = new QPushButton(QStringLiteral("Clear"), audio);
    clearAudio_->setObjectName(QStringLiteral("clearAudioButton"));
    clearAudio_->setAccessibleDescription(QStringLiteral("Remove the uploaded audio"));
    setButtonVariant(clearAudio_, ButtonVariant::text);
    setButtonIcon(clearAudio_, QStringLiteral("close"));
    buttons->addWidget(addAudio_);
    buttons->addWidget(clearAudio_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(addAudio_, &QPushButton::clicked, &state_, &AutoRenderWorkflow::chooseAudio);
    connect(clearAudio_, &QPushButton::clicked, &state_, &AutoRenderWorkflow::clearAudio);
    sourceVolume_ =
        new ControlSlider(QStringLiteral("volume_up"), QStringLiteral("Original track"), 2, audio);
    sourceVolume_->setObjectName(QStringLiteral("originalTrackSlider"));
    connect(sourceVolume_, &ControlSlider::valueChanged, &state_,
            &AutoRenderWorkflow::setSourceAudioVolume);
    column->addWidget(sourceVolume_);
    overlayVolume_ =
        new ControlSlider(QStringLiteral("music_note"), QStringLiteral("Uploaded audio"), 2, audio);
    overlayVolume_->setObjectName(QStringLiteral("uploadedAudioSlider"));
    connect(overlayVolume_, &ControlSlider::valueChanged, &state_,
            &AutoRenderWorkflow::setOverlayAudioVolume);
    column->addWidget(overlayVolume_);
    return audio;
}

// Can run after each change, however small: texts are written only when they differ, the canvas is
// set with its signals blocked, and the button's caption and icon are replaced only when the
// button changes its role.
void AutoRenderControls::refresh() {
    const bool idle = !state_.isRendering();
    const ShortsBatchFields& fields = state_.fields();
    syncText(source_, fields.sourcePath);
    syncText(output_, fields.outputPath);
    syncText(audio_, fields.audioPath);
    syncText(trimStart_, fields.trimStart);
    syncText(trimEnd_, fields.trimEnd);

    addVideos_->setEnabled(idle);
    // The list gets a function for the marks instead of ready values, so each mark is worked out
    // by the workflow from the batch as it stands. The last argument tells the list whether a
    // render leaves it open to changes.
    queue_->setQueue(
        fields.sourceQueue,
        [this](const std::string& path) { return markFor(state_.queueMark(path)); }, idle);
    {
        // Without the blocker a new index could send selectionChanged, which runs setResolution().
        // That would announce a canvas choice the user did not make, and its changed() could lead
        // back into refresh().
        const QSignalBlocker blocker(canvas_);
        canvas_->setSelectedIndex(static_cast<int>(state_.outputResolution()));
    }
    canvas_->setEnabled(idle);
    // The element type is spelled out because the list mixes pointers to several widget classes,
    // from which no common type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{
             trimStart_, trimEnd_, audio_, addAudio_, clearAudio_, sourceVolume_, overlayVolume_}) {
        control->setEnabled(idle);
    }
    sourceVolume_->setValue(fields.sourceAudioVolume);
    overlayVolume_->setValue(fields.overlayAudioVolume);
    look_->refresh();

    // showsCancel_ records which role the button now shows. When a render starts, it is false
    // while !idle is true, so the caption becomes "Cancel Render" and the flag true; further
    // refreshes during that render find both equal and leave the button alone.
    if (showsCancel_ != !idle || render_->text().isEmpty()) {
        showsCancel_ = !idle;
        render_->setText(idle ? QStringLiteral("Render Short") : QStringLiteral("Cancel Render"));
        setButtonIcon(render_, idle ? QStringLiteral("movie") : QStringLiteral("cancel"));
    }
    // canRender() is false during a render, so without the first condition the button could not be
    // clicked to cancel.
    render_->setEnabled(!idle || state_.canRender());
    refreshStatus();
}

void AutoRenderControls::refreshStatus() {
    const std::optional<double> progress = state_.renderProgress();
    // A progress can outlast the render: the workflow leaves 1.0 after a completed run, so the
    // full bar stays in view until a later status drops the value.
    progress_->setVisible(state_.isRendering() || progress.has_value());
    if (progress) {
        // The fraction is shown in thousandths: 0.4567 becomes 457. The range is set again each
        // time because the other branch may have left it at 0 to 0.
        progress_->setRange(0, 1000);
        progress_->setValue(static_cast<int>(std::lround(*progress * 1000)));
    } else {
        progress_->setRange(0, 0);  // indeterminate
    }
    // Compared first, so that repeated refreshes with an unchanged message do not make assistive
    // technologies read it out again.
    if (status_->text() != state_.statusMessage()) {
        status_->setText(state_.statusMessage());
        status_->setAccessibleName(state_.statusMessage());
        QAccessibleEvent event(status_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Judges by the name alone and does not look at the disk. The suffix is what follows the last dot
// and its case is ignored, so "trip.final.MP4" passes, while a name without a dot has an empty
// suffix and is left out.
QStringList AutoRenderControls::droppedVideos(const QList<QUrl>& urls) {
    static const QStringList kVideoSuffixes = {QStringLiteral("mp4"), QStringLiteral("mov"),
                                               QStringLiteral("mkv"), QStringLiteral("avi"),
                                               QStringLiteral("webm")};
    QStringList videos;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) {
            continue;
        }
        const QFileInfo file(url.toLocalFile());
        if (kVideoSuffixes.contains(file.suffix(), Qt::CaseInsensitive)) {
            // On Windows this turns the forward slashes of a Qt path into backslashes; elsewhere
            // the path stays as it is.
            videos.append(QDir::toNativeSeparators(file.filePath()));
        }
    }
    return videos;
}

// One video among the dragged files is enough to accept the drag. Qt sends no drop to a widget
// that has not accepted the drag, so a drag that is passed over here ends without reaching
// dropEvent().
void AutoRenderControls::dragEnterEvent(QDragEnterEvent* event) {
    if (!state_.isRendering() && event->mimeData()->hasUrls() &&
        !droppedVideos(event->mimeData()->urls()).isEmpty()) {
        event->acceptProposedAction();
    }
}

// Filters again, since a mixed drag is accepted as a whole: two mp4 files and a text file add two
// sources. If a render has started during the drag, addSources() returns without a change.
void AutoRenderControls::dropEvent(QDropEvent* event) {
    const QStringList videos = droppedVideos(event->mimeData()->urls());
    if (videos.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    state_.addSources(videos);
}

}  // namespace orvella
