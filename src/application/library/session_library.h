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

#include <vector>

#include <QFuture>

#include "application/library/app_session_store.h"

namespace orvella {

class SessionLibrary {
public:
    using Library = AppSessionStore::Library;

    virtual ~SessionLibrary() = default;

    virtual QFuture<Result<Library>> load() = 0;
    virtual QFuture<Status> save(std::vector<UserProfile> profiles,
                                 std::vector<ProjectSummary> projects) = 0;
    virtual QFuture<Result<bool>> hasCompletedTutorial() = 0;
    virtual QFuture<Status> markTutorialCompleted() = 0;
};

}  // namespace orvella
