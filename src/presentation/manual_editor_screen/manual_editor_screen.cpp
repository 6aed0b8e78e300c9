/*
 * Lays out the manual editor and keeps its panels in step with one shared state object. Panels and
 * key presses act on that state; its changed signal leads to refresh(), which hands the new values
 * back to the panels. The workspace is torn down and built anew when the view switches or the
 * width crosses kWideWorkspace, so panel pointers last only until the next rebuild. In the wide
 * edit layout the panels are placed by hand from sizes that the resize handles adjust. While the
 * editor is active, an application-wide event filter turns key presses into editor actions.
 */
#include "presentation/manual_editor_screen/manual_editor_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "domain/editing/manual_canvas_preset.h"
#include "presentation/manual_editor_screen/editor_inspector_panel.h"
#include "presentation/manual_editor_screen/editor_key_map.h"
#include "presentation/manual_editor_screen/editor_preview_canvas.h"
#include "presentation/manual_editor_screen/editor_timeline_panel.h"
#include "presentation/manual_editor_screen/editor_toolbar.h"
#include "presentation/manual_editor_screen/manual_editor_screen_state.h"
#include "presentation/manual_editor_screen/media_bin_panel.h"
#include "presentation/manual_editor_screen/playback_controls.h"
#include "presentation/manual_editor_screen/resize_handle.h"
#include "presentation/manual_editor_screen/timeline_view.h"
#include "presentation/shared/toast_host.h"

namespace orvella {
namespace {

constexpr int kPageMargin = 16;
constexpr int kGap = 12;

}  // namespace

// The toolbar is made before the signals are connected because refresh() relies on it. The
// connections come before the project is opened so that changes signalled while it loads are not
// missed, and the final rebuildWorkspace() covers the case where nothing was signalled.
ManualEditorScreen::ManualEditorScreen(ManualEditorServices services,
                                       const QString& linkedProjectPath,
                                       ProjectFileSaved onProjectFileSaved, QWidget* parent)
    : QWidget(parent),
      state_(
          new ManualEditorScreenState(std::move(services), std::move(onProjectFileSaved), this)) {
    setObjectName(QStringLiteral("manualEditorScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    page_ = new QScrollArea(this);
    page_->setObjectName(QStringLiteral("manualEditorPage"));
    page_->setFrameShape(QFrame::NoFrame);
    page_->setWidgetResizable(true);
    page_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(page_);
    auto* body = new QWidget(page_);
    pageLayout_ = new QVBoxLayout(body);
    pageLayout_->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    pageLayout_->setSpacing(kGap);
    toolbar_ = new EditorToolbar(*state_, body);
    pageLayout_->addWidget(toolbar_);
    page_->setWidget(body);

    connect(state_, &ManualEditorScreenState::changed, this, &ManualEditorScreen::refresh);
    connect(state_, &ManualEditorScreenState::publishOffered, this,
            &ManualEditorScreen::offerPublish);
    if (!linkedProjectPath.isEmpty()) {
        state_->openLinkedProject(linkedProjectPath);
    }
    rebuildWorkspace();
}

// The sheet is deleted in the destructor body, while state_ still exists: as a child object,
// state_ goes only later, in the base class destructor, and the sheet's preview services come from
// it.
ManualEditorScreen::~ManualEditorScreen() {
    qApp->removeEventFilter(this);
    // The sheet lies over the window, not inside the editor, and plays with
    // the editor's preview services: it goes with the editor.
    delete publishSheet_.data();
}

void ManualEditorScreen::setToastHost(ToastHost* toasts) {
    toasts_ = toasts;
}

// The panel belongs to the workspace and is deleted with it, so a caller should ask again after
// workspaceRebuilt instead of keeping the pointer. The same goes for the getters below.
EditorTimelinePanel* ManualEditorScreen::timeline() const {
    return timeline_;
}

MediaBinPanel* ManualEditorScreen::mediaBin() const {
    return mediaBin_;
}

EditorPreviewCanvas* ManualEditorScreen::canvas() const {
    return canvas_;
}

EditorInspectorPanel* ManualEditorScreen::inspector() const {
    return inspector_;
}

PlaybackControls* ManualEditorScreen::playback() const {
    return playback_;
}

ResizeHandle* ManualEditorScreen::handle(int index) const {
    // 0 is the media bin's handle, 1 the timeline's, 2 the inspector's. They exist only in the
    // wide edit layout; elsewhere, as for an index out of range, the result is null.
    return index >= 0 && index < 3 ? handles_[index].data() : nullptr;
}

void ManualEditorScreen::setActive(bool active) {
    if (active == state_->isActive()) {
        return;
    }
    state_->setActive(active);
    // The keys are caught for the whole editor before its controls see them,
    // so the key map decides which are the focused control's, and only while
    // it is the visible one.
    if (active) {
        qApp->installEventFilter(this);
        if (!isAncestorOf(QApplication::focusWidget())) {
            setFocus(Qt::OtherFocusReason);
        }
    } else {
        qApp->removeEventFilter(this);
    }
}

void ManualEditorScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuildWorkspace();
}

void ManualEditorScreen::rebuildWorkspace() {
    const int view = static_cast<int>(state_->view());
    wide_ = width() >= kWideWorkspace;
    if (workspace_ == nullptr || view != builtView_ || wide_ != builtWide_) {
        // Recorded before anything is built, because refresh() below compares the view with
        // builtView_ and would call back here without end if it were stale.
        builtView_ = view;
        builtWide_ = wide_;
        delete workspace_;
        // Sizes set by dragging the handles don't survive a rebuild.
        sizes_ = {};
        for (auto& h : handles_) {
            h = nullptr;
        }
        QWidget* built = state_->view() == EditorView::preview
                             ? buildPreview()
                             : (wide_ ? buildEditWide() : buildEditStacked());
        workspace_ = built;
        pageLayout_->addWidget(built);
        refresh();
        emit workspaceRebuilt();
    }
    if (wide_) {
        // At a screen height of 900 the workspace is 900 - 180 = 720 high. At 600 the result, 420,
        // is below the minimum, so it becomes 510 in the edit view or 540 in the preview. Narrow
        // layouts skip this and keep the fixed height given by their builder.
        const int minimum = state_->view() == EditorView::preview ? 540 : 510;
        workspace_->setFixedHeight(std::max(minimum, height() - 180));
    }
    placeWide();
}

// Both widgets are made without a parent; the calling builder must add them to a layout or set a
// parent. Selecting works in both views, while moving is wired only for the edit view, with each
// drag bracketed by beginGesture() and endGesture().
void ManualEditorScreen::makePanels(bool interactiveCanvas) {
    canvas_ = new EditorPreviewCanvas(state_->services().preview);
    canvas_->setOnSelect([this](const std::string& id) { state_->selectClip(id); });
    if (interactiveCanvas) {
        canvas_->setOnMoveOnCanvas([this](const std::string& id, double dx, double dy) {
            state_->moveClipOnCanvas(id, dx, dy);
        });
        canvas_->setOnMoveStarted([this](const std::string&) { state_->beginGesture(); });
        canvas_->setOnMoveFinished([this](const std::string&) { state_->endGesture(); });
    }
    playback_ = new PlaybackControls(*state_);
}

QWidget* ManualEditorScreen::buildPreview() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("previewWorkspace"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    makePanels(false);
    column->addWidget(canvas_, 1);
    column->addWidget(playback_);
    if (!wide_) {
        box->setFixedHeight(720);
    }
    return box;
}

QWidget* ManualEditorScreen::buildEditStacked() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("editWorkspace"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    makePanels(true);
    timeline_ = new EditorTimelinePanel(*state_);
    mediaBin_ = new MediaBinPanel(*state_);
    inspector_ = new EditorInspectorPanel;
    canvas_->setFixedHeight(420);
    timeline_->setFixedHeight(270);
    mediaBin_->setFixedHeight(360);
    inspector_->setFixedHeight(520);
    for (QWidget* panel :
         std::initializer_list<QWidget*>{canvas_, playback_, timeline_, mediaBin_, inspector_}) {
        column->addWidget(panel);
    }
    // The fixed panels take 420 + 270 + 360 + 520 = 1570 and the four gaps 48, which leaves 162
    // for the playback controls. Changing a panel's height means changing this total too.
    box->setFixedHeight(1780);
    inspector_->setOnClipEdited([this](const TimelineClip& clip) { state_->updateClip(clip); });
    return box;
}

QWidget* ManualEditorScreen::buildEditWide() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("editWorkspace"));
    // The box has no layout, so its resize events are watched in eventFilter() and answered with
    // placeWide().
    box->installEventFilter(this);
    makePanels(true);
    mediaBin_ = new MediaBinPanel(*state_, box);
    inspector_ = new EditorInspectorPanel(box);
    inspector_->setOnClipEdited([this](const TimelineClip& clip) { state_->updateClip(clip); });
    middle_ = new QWidget(box);
    canvas_->setParent(middle_);
    playback_->setParent(middle_);
    timeline_ = new EditorTimelinePanel(*state_, middle_);
    handles_[0] = new ResizeHandle(Qt::Vertical, QStringLiteral("Resize media bin"), box);
    handles_[1] = new ResizeHandle(Qt::Horizontal, QStringLiteral("Resize timeline"), middle_);
    handles_[2] = new ResizeHandle(Qt::Vertical, QStringLiteral("Resize inspector"), box);
    handles_[0]->setObjectName(QStringLiteral("mediaBinResizeHandle"));
    handles_[1]->setObjectName(QStringLiteral("timelineResizeHandle"));
    handles_[2]->setObjectName(QStringLiteral("inspectorResizeHandle"));
    // The sign depends on which side of the handle the panel lies. The bin is left of its handle
    // and grows as that moves right; the timeline is below its handle and the inspector right of
    // its own, so theirs subtract: moving the timeline handle by -30 asks for a timeline 30
    // higher.
    connect(handles_[0], &ResizeHandle::moved, this, [this](double d) {
        sizes_.mediaBinWidth += d;
        placeWide();
    });
    connect(handles_[1], &ResizeHandle::moved, this, [this](double d) {
        sizes_.timelineHeight -= d;
        placeWide();
    });
    connect(handles_[2], &ResizeHandle::moved, this, [this](double d) {
        sizes_.inspectorWidth -= d;
        placeWide();
    });
    return box;
}

void ManualEditorScreen::placeWide() {
    // rebuildWorkspace() clears the handles and only buildEditWide() makes them, so a null first
    // handle means that a layout places the panels instead.
    if (middle_ == nullptr || workspace_ == nullptr || handles_[0] == nullptr) {
        return;
    }
    const QSize area = workspace_->size();
    const int h = ResizeHandle::kThickness;
    const int bin = static_cast<int>(sizes_.shownMediaBinWidth(area.width()));
    const int inspector = static_cast<int>(sizes_.shownInspectorWidth(area.width()));
    // The middle column gets what is left. With an area 1400 wide, a bin of 300 and an inspector
    // of 340 it is 760 - 2h wide, and the inspector starts at 1060, where its handle ends. max()
    // keeps the width from going negative when the side panels need more than there is.
    const int middle = std::max(0, area.width() - bin - inspector - 2 * h);
    mediaBin_->setGeometry(0, 0, bin, area.height());
    handles_[0]->setGeometry(bin, 0, h, area.height());
    middle_->setGeometry(bin + h, 0, middle, area.height());
    handles_[2]->setGeometry(bin + h + middle, 0, h, area.height());
    inspector_->setGeometry(area.width() - inspector, 0, inspector, area.height());

    const int column = area.height();
    const int timeline = static_cast<int>(sizes_.shownTimelineHeight(column));
    const int playback = playback_->sizeHint().height();
    // From the top: canvas, handle, playback controls, a gap of 10, timeline, in coordinates of
    // middle_. For a column of 700 with a timeline of 250 and playback of 50, the canvas is 390 -
    // h high, playback runs from 390 to 440 and the timeline starts at 450.
    const int canvas = std::max(0, column - timeline - playback - 10 - h);
    canvas_->setGeometry(0, 0, middle, canvas);
    handles_[1]->setGeometry(0, canvas, middle, h);
    playback_->setGeometry(0, canvas + h, middle, playback);
    timeline_->setGeometry(0, column - timeline, middle, timeline);
}

void ManualEditorScreen::refresh() {
    // A view change needs other panels. rebuildWorkspace() calls refresh() again once they exist,
    // so this call stops here.
    if (static_cast<int>(state_->view()) != builtView_) {
        rebuildWorkspace();
        return;
    }
    toolbar_->refresh();
    if (timeline_ != nullptr) {
        timeline_->refresh();
    }
    if (playback_ != nullptr) {
        playback_->refresh();
    }
    if (mediaBin_ != nullptr) {
        mediaBin_->refresh();
    }
    const ManualCanvasPresetDetails canvasSize =
        ManualCanvasPresetDetails::of(state_->canvasPreset());
    if (canvas_ != nullptr) {
        canvas_->setInputs({.clips = state_->clips(),
                            .selectedClipId = state_->selectedClipId(),
                            .playheadSeconds = state_->playheadSeconds(),
                            .previewRevision = state_->previewRevision(),
                            .canvasWidth = canvasSize.width,
                            .canvasHeight = canvasSize.height,
                            .blurredBackgroundEnabled = state_->blurredBackgroundEnabled(),
                            .isPlaying = state_->isPlaying(),
                            .interactive = state_->view() == EditorView::edit});
    }
    if (inspector_ != nullptr) {
        const TimelineClip* selected = state_->selectedClip();
        inspector_->setCanvasSize(canvasSize.width, canvasSize.height);
        inspector_->setTimelineDuration(state_->timelineDuration());
        inspector_->setClip(selected != nullptr ? std::optional<TimelineClip>(*selected)
                                                : std::nullopt);
    }
}

// Serves two installations: on the wide workspace box for its resizes, and on the application,
// while the editor is active, for key presses. Returning true swallows the event. The
// isWidgetType() test must come before the casts, since an application filter also sees objects
// that aren't widgets.
bool ManualEditorScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == workspace_ && event->type() == QEvent::Resize) {
        placeWide();
        return false;
    }
    // While the publish sheet is open its keys are its own.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        (publishSheet_ == nullptr || !publishSheet_->isVisible()) &&
        (watched == this || isAncestorOf(static_cast<QWidget*>(watched)))) {
        return handleKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool ManualEditorScreen::handleKey(QWidget* receiver, QKeyEvent* event) {
    if (!state_->isActive()) {
        return false;
    }
    // The focused widget decides, also while the press travels up through
    // its parents after the widget let it pass.
    QWidget* focused = QApplication::focusWidget();
    // If a focused field ignores a press, Qt offers it to the parent and the filter runs again
    // with the parent as receiver; the field still counts as focused. The receiver stands in when
    // focus is elsewhere or nowhere.
    if (focused == nullptr || (focused != receiver && !receiver->isAncestorOf(focused))) {
        focused = receiver;
    }
    const EditorKeyAction action = editorKeyAction(
        {.key = event->key(), .modifiers = event->modifiers(), .autoRepeat = event->isAutoRepeat()},
        focusedControlOf(focused));
    return act(action, focused);
}

// Every action is listed, so a new one cannot be left out unnoticed.
bool ManualEditorScreen::act(EditorKeyAction action, QWidget* focused) {
    // True means the press is used up; false lets it go on to the widget.
    ManualEditorScreenState& state = *state_;
    switch (action) {
        case EditorKeyAction::none:
            return false;
        case EditorKeyAction::pressButton: {
            auto* button = qobject_cast<QAbstractButton*>(focused);
            if (button == nullptr || !button->isEnabled()) {
                return false;
            }
            button->animateClick();
            return true;
        }
        case EditorKeyAction::undo:
            state.undo();
            return true;
        case EditorKeyAction::redo:
            state.redo();
            return true;
        case EditorKeyAction::togglePlayback:
            state.togglePreviewPlayback();
            return true;
        case EditorKeyAction::deleteSelectedClip: {
            // Delete is offered only for unlocked clips.
            const TimelineClip* selected = state.selectedClip();
            // The key counts as used only if deleteClip() reports success; with no selection or a
            // locked clip it goes on.
            return selected != nullptr && !selected->locked && state.deleteClip(selected->id);
        }
        case EditorKeyAction::playheadToStart:
            state.setPlayhead(0);
            return true;
        case EditorKeyAction::playheadToEnd:
            state.setPlayhead(state.timelineDuration());
            return true;
        case EditorKeyAction::selectPreviousClip:
        case EditorKeyAction::selectNextClip:
        case EditorKeyAction::playheadBack:
        case EditorKeyAction::playheadForward:
        case EditorKeyAction::playheadBackSecond:
        case EditorKeyAction::playheadForwardSecond:
        case EditorKeyAction::moveClipBack:
        case EditorKeyAction::moveClipForward:
        case EditorKeyAction::zoomIn:
        case EditorKeyAction::zoomOut:
        case EditorKeyAction::openClipMenu: {
            // These act on the timeline strip itself, so it must be the focused control; anywhere
            // else the key passes on.
            auto* strip = qobject_cast<TimelineView*>(focused);
            return strip != nullptr && strip->act(action);
        }
    }
    return false;
}

void ManualEditorScreen::offerPublish(const QString& path) {
    if (toasts_ == nullptr) {
        return;
    }
    ToastRequest request{.message = QString::fromLatin1(ManualEditorScreenState::kPublishOfferText),
                         .duration = ManualEditorScreenState::kPublishOfferDuration};
    // Without a way to make the publish panel, the toast carries the message alone.
    if (makePublishPanel_) {
        request.actionLabel = QString::fromLatin1(ManualEditorScreenState::kPublishOfferAction);
        request.returnFocus = QApplication::focusWidget();
        // The toast may outlive the editor, so the action holds a QPointer and does nothing once
        // the editor is gone.
        request.onAction = [self = QPointer<ManualEditorScreen>(this), path] {
            if (self != nullptr) {
                self->openPublishSheet(path);
            }
        };
    }
    toasts_->show(std::move(request));
}

void ManualEditorScreen::openPublishSheet(const QString& path) {
    // A sheet that is already closing counts as gone, so even the same path gets a new one.
    if (publishSheet_ != nullptr && !publishSheet_->isClosing()) {
        // One sheet at a time: the same file keeps its sheet (and what was
        // typed into it); another file's export takes its place.
        if (publishSheet_->path() == path) {
            return;
        }
        publishSheet_->dismiss();
    }
    publishSheet_ =
        new PublishSheet(this, state_->services().preview, path,
                         ManualEditorScreenState::suggestedTitle(path), makePublishPanel_);
    publishSheet_->open();
}

QWidget* ManualEditorScreen::addVideoAnchor() const {
    // Null when there is no media bin to point at, so callers must check before using the anchor.
    return mediaBin_ != nullptr ? mediaBin_->addVideoButton() : nullptr;
}

QWidget* ManualEditorScreen::addTextAnchor() const {
    return mediaBin_ != nullptr ? mediaBin_->addTextButton() : nullptr;
}

QWidget* ManualEditorScreen::textContentAnchor() const {
    return inspector_ != nullptr ? inspector_->textContentAnchor() : nullptr;
}

QWidget* ManualEditorScreen::exportAnchor() const {
    return toolbar_->exportButton();
}

}  // namespace orvella
