/*
 * Builds the library panel once and then keeps it in step with the editor state. User input goes
 * one way, from buttons and tiles into calls on the state. The other way is refresh(), which reads
 * the clips, the selection and the export flag back and updates the model, the visible page and
 * the buttons. The panel does not subscribe to the state's changes here, so its owner has to call
 * refresh() after them.
 */
#include "presentation/manual_editor_screen/media_bin_panel.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "presentation/manual_editor_screen/library_tile_list.h"
#include "presentation/manual_editor_screen/library_tile_model.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/shared/icon_button.h"
#include "presentation/shared/label_look.h"
#include "theme/icon_provider.h"
#include "theme/studio_theme.h"
#include "theme/style_roles.h"

namespace orvella {

MediaBinPanel::MediaBinPanel(ManualEditorScreenState& state, QWidget* parent)
    : EditorPanel(QStringLiteral("Library"), parent), state_(state) {
    setObjectName(QStringLiteral("mediaBinPanel"));
    addVideo_ = makeIconButton(QStringLiteral("video_file"), QStringLiteral("Add video"),
                               QStringLiteral("addVideoButton"), this);
    addAudio_ = makeIconButton(QStringLiteral("audio_file"), QStringLiteral("Add audio"),
                               QStringLiteral("addAudioButton"), this);
    addText_ = makeIconButton(QStringLiteral("title"), QStringLiteral("Add text"),
                              QStringLiteral("addTextButton"), this);
    // One loop gives the buttons the same look and adds them to the header in the order of this
    // array.
    const std::pair<QToolButton*, const char*> tonal[] = {
        {addVideo_, "video_file"}, {addAudio_, "audio_file"}, {addText_, "title"}};
    for (const auto& [button, icon] : tonal) {
        setButtonVariant(button, ButtonVariant::tonalIcon);
        setButtonIcon(button, QString::fromLatin1(icon));
        addTrailing(button);
    }
    // A lambda is needed to supply the clip type. The text button below takes no such choice, so
    // it connects straight to its method, whose bool result is dropped.
    connect(addVideo_, &QToolButton::clicked, this,
            [this] { state_.addClip(TimelineClipType::video); });
    connect(addAudio_, &QToolButton::clicked, this,
            [this] { state_.addClip(TimelineClipType::audio); });
    connect(addText_, &QToolButton::clicked, &state_, &ManualEditorScreenState::addTextClip);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("libraryTabs"));
    tabs_->setDocumentMode(true);

    // Holds the "No clips" label and the tile list in one place; refresh() decides which of them
    // shows.
    mediaPage_ = new QStackedWidget(tabs_);
    empty_ =
        makeLabel(QStringLiteral("No clips"),
                  LabelLook::text(13, QFont::Normal, StudioTheme::of(this).inkMuted), mediaPage_);
    empty_->setAlignment(Qt::AlignCenter);
    mediaModel_ = new MediaBinModel(this);
    mediaList_ = new LibraryTileList(230, false, mediaPage_);
    mediaList_->setObjectName(QStringLiteral("mediaBinList"));
    mediaList_->setAccessibleName(QStringLiteral("Media"));
    mediaList_->setModel(mediaModel_);
    mediaPage_->addWidget(empty_);
    mediaPage_->addWidget(mediaList_);
    // The row is turned into a clip through the model, since rows stand for source files and not
    // for positions in the timeline.
    connect(mediaList_, &QListView::clicked, this, [this](const QModelIndex& index) {
        state_.selectClip(mediaModel_->clipAt(index.row()).id);
    });
    // Activation covers the keyboard, such as Enter on a tile. Where the platform activates on a
    // single click, both signals arrive and the same id is selected twice.
    connect(mediaList_, &QListView::activated, this, [this](const QModelIndex& index) {
        state_.selectClip(mediaModel_->clipAt(index.row()).id);
    });
    // The model is told which row is being dragged, so the list and the model share that state.
    connect(mediaList_, &LibraryTileList::draggingRow, mediaModel_,
            &LibraryTileModel::setDraggingRow);

    transitionModel_ = new TransitionLibraryModel(this);
    // No click handler is connected for this list; of its signals only the dragged row is used.
    transitionList_ = new LibraryTileList(220, true, tabs_);
    transitionList_->setObjectName(QStringLiteral("transitionLibraryList"));
    transitionList_->setAccessibleName(QStringLiteral("Transitions"));
    transitionList_->setModel(transitionModel_);
    connect(transitionList_, &LibraryTileList::draggingRow, transitionModel_,
            &LibraryTileModel::setDraggingRow);

    const QColor muted = StudioTheme::of(this).inkMuted;
    tabs_->addTab(mediaPage_, IconProvider::shared().icon(QStringLiteral("camera_roll"), muted),
                  QStringLiteral("Media"));
    tabs_->addTab(transitionList_, QStringLiteral("Transitions"));
    content()->addWidget(tabs_, 1);
    // Comes last because refresh() uses the buttons, the model and both pages created above.
    refresh();
}

void MediaBinPanel::refresh() {
    const TimelineClip* selected = state_.selectedClip();
    // The highlight is matched by file path, not by clip id, so selecting either of two clips cut
    // from one file marks the same tile. Without a selection an empty path is passed.
    mediaModel_->setClips(state_.clips(), selected != nullptr ? selected->path : std::string());
    // Must follow setClips(), which decides the row count. The cast gives both branches one type,
    // as the label and the list only share a base class.
    mediaPage_->setCurrentWidget(mediaModel_->rowCount() == 0 ? static_cast<QWidget*>(empty_)
                                                              : mediaList_);
    // Shows the user what addClip() enforces anyway: it returns at once during an export.
    addVideo_->setEnabled(!state_.isExporting());
    addAudio_->setEnabled(!state_.isExporting());
}

}  // namespace orvella
