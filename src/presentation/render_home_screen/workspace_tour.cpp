/*
 * Moves the guided tour from step to step, either when advance() is called or when a cue reports
 * that the user did what the step asks for. Cues go through a check of the current step, so one
 * that arrives early or late changes nothing. Once finish() has run the tour is inactive, and
 * advance() and the cues do nothing.
 */
#include "presentation/render_home_screen/workspace_tour.h"

#include <utility>

#include "application/async/ready_future.h"

namespace orvella {

WorkspaceTour::WorkspaceTour(bool active, TutorialCompleted tutorialCompleted, QObject* parent)
    : QObject(parent), active_(active), tutorialCompleted_(std::move(tutorialCompleted)) {}

void WorkspaceTour::moveTo(Step step) {
    if (!active_) {
        return;
    }
    step_ = step;
    emit stepChanged(step);
    emit changed();
}

// For example, canvasChosen() while the tour is still at addVideos is ignored, so an action out of
// turn can't skip steps.
void WorkspaceTour::moveOn(Step from, Step to) {
    if (active_ && step_ == from) {
        moveTo(to);
    }
}

void WorkspaceTour::advance() {
    if (!active_) {
        return;
    }
    switch (step_) {
        case Step::customEditor:
            emit customEditorRequested();
            // If the request switched the view, the cue has already moved the tour to editorVideo
            // and this call does nothing.
            customEditorShown();  // when it was in view already
            break;
        case Step::editorText:
            // Without an added text there is no content to edit, so that step is skipped.
            moveTo(textAdded_ ? Step::editorTextContent : Step::editorExport);
            break;
        case Step::editorExport:
            finish();
            break;
        default:
            // Adding one relies on Step listing these steps in tour order, without gaps.
            moveTo(static_cast<Step>(static_cast<int>(step_) + 1));
            break;
    }
}

QFuture<void> WorkspaceTour::finish() {
    if (!active_) {
        return readyFuture();
    }
    // Clearing the flag before the callback means a repeated finish() gets a ready future and
    // doesn't report completion again.
    active_ = false;
    emit changed();
    return tutorialCompleted_ ? tutorialCompleted_() : readyFuture();
}

void WorkspaceTour::sourcesQueued() {
    moveOn(Step::addVideos, Step::canvas);
}

// No cue leaves editActions, so advance() has to carry the tour on from there.
void WorkspaceTour::canvasChosen() {
    moveOn(Step::canvas, Step::editActions);
}

void WorkspaceTour::colorStyleChosen() {
    moveOn(Step::colorStyle, Step::render);
}

void WorkspaceTour::renderStarted() {
    moveOn(Step::render, Step::customEditor);
}

void WorkspaceTour::customEditorShown() {
    moveOn(Step::customEditor, Step::editorVideo);
}

void WorkspaceTour::editorVideoAdded() {
    moveOn(Step::editorVideo, Step::editorText);
}

void WorkspaceTour::editorTextAdded() {
    if (active_ && step_ == Step::editorText) {
        textAdded_ = true;
        moveTo(Step::editorTextContent);
    }
}

void WorkspaceTour::editorTextContentChanged() {
    moveOn(Step::editorTextContent, Step::editorExport);
}

void WorkspaceTour::editorExportStarted() {
    if (active_ && step_ == Step::editorExport) {
        finish();
    }
}

}  // namespace orvella
