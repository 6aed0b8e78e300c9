#pragma once

// The studio's SessionLibrary: an AppSessionStore whose calls run one at a
// time, in the order they were made, on a thread of the library's own. The
// store itself is synchronous and safe to call from any thread (its writes
// are serialised per file); only the file work leaves the event loop, every
// answer comes back to it through the future.

#include <QThreadPool>

#include "application/library/session_library.h"

namespace orvella {

class BackgroundSessionLibrary final : public SessionLibrary {
public:
    // The store must outlive the library.
    explicit BackgroundSessionLibrary(const AppSessionStore& store);
    // Waits for the call under way and those queued behind it: a save that was
    // asked for is written, also when the studio closes right after.
    ~BackgroundSessionLibrary() override;

    QFuture<Result<Library>> load() override;
    QFuture<Status> save(std::vector<UserProfile> profiles,
                         std::vector<ProjectSummary> projects) override;
    QFuture<Result<Library>> update(Change change) override;
    QFuture<Result<bool>> hasCompletedTutorial() override;
    QFuture<Status> markTutorialCompleted() override;

private:
    template <typename T, typename Call>
    QFuture<T> run(Call call);

    const AppSessionStore& store_;
    QThreadPool worker_;
};

}  // namespace orvella
