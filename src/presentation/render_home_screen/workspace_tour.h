#pragma once

// The project workspace's part of the guided tour, without widgets: which
// step is on, what moves it on, and its end. The hub shows the studio's
// steps 1-3; the workspace's ten steps are shown as 4-13 (shownNumber).
//
//   Step               what moves it on (a cue)
//   addVideos          videos queued in Auto Render
//   canvas             a canvas chosen
//   editActions        only its card's button
//   colorStyle         a colour style chosen
//   render             a render started
//   customEditor       the Custom Editor shown
//   editorVideo        the editor added a video
//   editorText         the editor added a text layer
//   editorTextContent  the text layer's words edited
//   editorExport       an export started: the tour ends
//
// A cue counts only at its own step: an action that belongs to a later step
// never skips ahead. advance() is the coach card's main button: the next
// step, except at customEditor (asks the workspace to show the Custom Editor
// through customEditorRequested, then moves on), editorText (straight to
// editorExport when no text layer was added) and editorExport (finishes).
// finish() ("Skip tour", "Finish hands-on tour", the export) ends the tour
// once and reports it as completed. Nothing moves while the tour is not
// active. Every move emits stepChanged, then changed().

#include <QFuture>
#include <QObject>

#include "presentation/shared/screen_callbacks.h"

namespace orvella {

class WorkspaceTour : public QObject {
    Q_OBJECT

public:
    enum class Step {
        addVideos,
        canvas,
        editActions,
        colorStyle,
        render,
        customEditor,
        editorVideo,
        editorText,
        editorTextContent,
        editorExport,
    };
    Q_ENUM(Step)

    // The step's number as the user sees it, of the studio's 13.
    static int shownNumber(Step step) { return static_cast<int>(step) + 4; }

    // `active` when the project was opened by the tour; `tutorialCompleted`
    // records the end (may be empty).
    WorkspaceTour(bool active, TutorialCompleted tutorialCompleted, QObject* parent = nullptr);

    bool isActive() const { return active_; }
    Step step() const { return step_; }
    // The editor added a text layer at its step.
    bool textAdded() const { return textAdded_; }

    void advance();
    // Ends the tour and reports it as completed; the future ends when that
    // was attempted.
    QFuture<void> finish();

    // The Auto Render workflow's and the workspace's cues.
    void sourcesQueued();
    void canvasChosen();
    void colorStyleChosen();
    void renderStarted();
    void customEditorShown();

    // The Custom Editor's cues.
    void editorVideoAdded();
    void editorTextAdded();
    void editorTextContentChanged();
    void editorExportStarted();

signals:
    void changed();
    void stepChanged(orvella::WorkspaceTour::Step step);
    // advance() at customEditor: the workspace shows the Custom Editor.
    void customEditorRequested();

private:
    void moveTo(Step step);
    void moveOn(Step from, Step to);

    bool active_;
    TutorialCompleted tutorialCompleted_;
    Step step_ = Step::addVideos;
    bool textAdded_ = false;
};

}  // namespace orvella
