#pragma once

// A SessionLibrary held in memory, for tests and pictures of the screens. It
// keeps what a save would write (profiles, projects, the tour flag), can make
// any operation fail, and can hold its answers back so that a screen's busy
// and loading states can be seen: while holding, calls wait in order and take
// effect only when released.

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include <QString>

#include "application/library/session_library.h"

namespace orvella {

class InMemorySessionLibrary final : public SessionLibrary {
public:
    enum class Operation { load, save, update, hasCompletedTutorial, markTutorialCompleted };

    explicit InMemorySessionLibrary(Library library = {}, bool tutorialCompleted = false)
        : library_(std::move(library)), tutorialCompleted_(tutorialCompleted) {}

    QFuture<Result<Library>> load() override;
    QFuture<Status> save(std::vector<UserProfile> profiles,
                         std::vector<ProjectSummary> projects) override;
    QFuture<Result<Library>> update(Change change) override;
    QFuture<Result<bool>> hasCompletedTutorial() override;
    QFuture<Status> markTutorialCompleted() override;

    // What the library holds now.
    const Library& library() const { return library_; }
    bool tutorialCompleted() const { return tutorialCompleted_; }
    void setLibrary(Library library) { library_ = std::move(library); }

    // While set, the operation fails with this sentence and changes nothing.
    // Read when the call takes effect (so also for calls held back). An update
    // reads and writes: a load or save failure fails it too.
    void setFailure(Operation operation, std::optional<QString> message);

    // How many times the operation was called.
    int calls(Operation operation) const;

    void setHolding(bool holding) { holding_ = holding; }
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    // Answers the oldest held call; false when none is waiting.
    bool releaseNext();
    void releaseAll();

private:
    template <typename T>
    QFuture<T> answer(Operation operation, std::function<T()> effect);
    std::optional<Error> failure(Operation operation) const;

    Library library_;
    bool tutorialCompleted_;
    std::map<Operation, QString> failures_;
    std::map<Operation, int> calls_;
    bool holding_ = false;
    std::deque<std::function<void()>> pending_;
};

}  // namespace orvella
