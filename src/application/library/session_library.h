#pragma once

// The session library as screens use it: the four operations of
// AppSessionStore, each answered through a QFuture so a screen keeps painting
// (and can show that it is busy) while the document is read or written.
// Failures travel inside the result as sentences; callers wait with
// whenFinished (application/async/when_finished.h), which drops the answer
// for a screen that has closed meanwhile.
//
// Calls take effect in the order they are made: a save made after another
// never lands before it.
//
// Screens change the library with `update`, not `save`: a change is a
// function of the library, applied to what the document holds when its turn
// comes, so it works on the result of every change queued before it. Lists a
// screen loaded earlier may be stale by then (a removal still being written, a
// load that failed); writing them back whole would undo the changes in
// between, or replace the library with an empty one.

#include <vector>

#include <QFuture>

#include "application/library/app_session_store.h"

namespace orvella {

class SessionLibrary {
public:
    using Library = AppSessionStore::Library;
    using Change = AppSessionStore::Change;

    virtual ~SessionLibrary() = default;

    virtual QFuture<Result<Library>> load() = 0;
    virtual QFuture<Status> save(std::vector<UserProfile> profiles,
                                 std::vector<ProjectSummary> projects) = 0;
    // The library as written after the change; a document that cannot be read
    // or written fails the change and keeps what it held.
    virtual QFuture<Result<Library>> update(Change change) = 0;
    virtual QFuture<Result<bool>> hasCompletedTutorial() = 0;
    virtual QFuture<Status> markTutorialCompleted() = 0;
};

}  // namespace orvella
