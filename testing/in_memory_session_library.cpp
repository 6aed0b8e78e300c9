/*
 * Serves a library and a tutorial flag from memory, with failures and delays set by the caller.
 * Each operation wraps its effect in a function and passes it to answer(), which runs it at once
 * or queues it while holding. The failure check and the effect both happen at that run, so a
 * queued call sees the state at its release.
 */
#include "testing/in_memory_session_library.h"

#include <vector>

#include "application/async/shared_promise.h"

namespace orvella {

void InMemorySessionLibrary::setFailure(Operation operation, std::optional<QString> message) {
    if (message) {
        failures_[operation] = *message;
    } else {
        failures_.erase(operation);
    }
}

int InMemorySessionLibrary::calls(Operation operation) const {
    const auto found = calls_.find(operation);
    return found == calls_.end() ? 0 : found->second;
}

std::optional<Error> InMemorySessionLibrary::failure(Operation operation) const {
    // An update looks for its own message first, then load's, then save's. It does not work the
    // other way round: a failure set for update leaves load and save alone.
    const auto parts = operation == Operation::update
                           ? std::vector{Operation::update, Operation::load, Operation::save}
                           : std::vector{operation};
    for (const Operation part : parts) {
        if (const auto found = failures_.find(part); found != failures_.end()) {
            return Error{found->second.toStdString()};
        }
    }
    return std::nullopt;
}

// T has to be constructible from an Error, as Result and Status are here.
template <typename T>
QFuture<T> InMemorySessionLibrary::answer(Operation operation, std::function<T()> effect) {
    // Counted at the call, so held and failing calls are included.
    ++calls_[operation];
    // The copy captured by `run` settles the same future that is returned below, even if it runs
    // much later.
    const SharedPromise<T> promise;
    auto run = [this, operation, promise, effect = std::move(effect)] {
        if (auto error = failure(operation)) {
            promise.settle(T(std::move(*error)));
        } else {
            promise.settle(effect());
        }
    };
    if (holding_) {
        pending_.push_back(std::move(run));
    } else {
        run();
    }
    return promise.future();
}

QFuture<Result<SessionLibrary::Library>> InMemorySessionLibrary::load() {
    return answer<Result<Library>>(Operation::load, [this] { return Result<Library>(library_); });
}

QFuture<Status> InMemorySessionLibrary::save(std::vector<UserProfile> profiles,
                                             std::vector<ProjectSummary> projects) {
    return answer<Status>(Operation::save,
                          [this, profiles = std::move(profiles), projects = std::move(projects)] {
                              library_ = {profiles, projects};
                              return Status::success();
                          });
}

QFuture<Result<SessionLibrary::Library>> InMemorySessionLibrary::update(Change change) {
    return answer<Result<Library>>(Operation::update, [this, change = std::move(change)] {
        // Reads library_ when the call runs, so of two held updates the second builds on the
        // result of the first.
        library_ = change(library_);
        return Result<Library>(library_);
    });
}

QFuture<Result<bool>> InMemorySessionLibrary::hasCompletedTutorial() {
    return answer<Result<bool>>(Operation::hasCompletedTutorial,
                                [this] { return Result<bool>(tutorialCompleted_); });
}

QFuture<Status> InMemorySessionLibrary::markTutorialCompleted() {
    return answer<Status>(Operation::markTutorialCompleted, [this] {
        tutorialCompleted_ = true;
        return Status::success();
    });
}

bool InMemorySessionLibrary::releaseNext() {
    if (pending_.empty()) {
        return false;
    }
    // Taken off the queue before it runs, so a nested releaseNext() cannot run the same call
    // twice.
    auto run = std::move(pending_.front());
    pending_.pop_front();
    run();
    return true;
}

void InMemorySessionLibrary::releaseAll() {
    // The queue is checked again after each call, so calls held during the loop are released too.
    while (releaseNext()) {
    }
}

}  // namespace orvella
