/*
 * Moves the session store's synchronous calls onto a pool of one thread. Each public method wraps
 * its store call in a closure and passes it to run, which queues it and returns at once with a
 * future; the worker later settles the matching promise with the store's result. The single thread
 * is what makes calls take effect in order.
 */
#include "application/library/background_session_library.h"

#include <utility>

#include "application/async/shared_promise.h"

namespace orvella {

BackgroundSessionLibrary::BackgroundSessionLibrary(const AppSessionStore& store) : store_(store) {
    // One thread: calls run in the order they were queued.
    worker_.setMaxThreadCount(1);
    worker_.setObjectName(QStringLiteral("session library"));
}

BackgroundSessionLibrary::~BackgroundSessionLibrary() {
    // Queued closures use `this` and the store, so they must have run before the members go.
    worker_.waitForDone();
}

template <typename T, typename Call>
QFuture<T> BackgroundSessionLibrary::run(Call call) {
    const SharedPromise<T> promise;
    // The closure holds its own copy of the promise, because the local one is gone when run
    // returns, possibly before the call starts.
    worker_.start([promise, call = std::move(call)]() mutable { promise.settle(call()); });
    return promise.future();
}

QFuture<Result<SessionLibrary::Library>> BackgroundSessionLibrary::load() {
    return run<Result<Library>>([this] { return store_.load(); });
}

QFuture<Status> BackgroundSessionLibrary::save(std::vector<UserProfile> profiles,
                                               std::vector<ProjectSummary> projects) {
    // The lists move into the closure: the parameters no longer exist when the worker gets to
    // them.
    return run<Status>([this, profiles = std::move(profiles), projects = std::move(projects)] {
        return store_.save(profiles, projects);
    });
}

QFuture<Result<SessionLibrary::Library>> BackgroundSessionLibrary::update(Change change) {
    return run<Result<Library>>(
        [this, change = std::move(change)] { return store_.update(change); });
}

QFuture<Result<bool>> BackgroundSessionLibrary::hasCompletedTutorial() {
    return run<Result<bool>>([this] { return store_.hasCompletedTutorial(); });
}

QFuture<Status> BackgroundSessionLibrary::markTutorialCompleted() {
    return run<Status>([this] { return store_.markTutorialCompleted(); });
}

}  // namespace orvella
