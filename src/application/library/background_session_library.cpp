#include "application/library/background_session_library.h"

namespace orvella {

BackgroundSessionLibrary::BackgroundSessionLibrary(const AppSessionStore& store) : store_(store) {}

BackgroundSessionLibrary::~BackgroundSessionLibrary() = default;

QFuture<Result<SessionLibrary::Library>> BackgroundSessionLibrary::load() {
    return worker_.run<Result<Library>>([this] { return store_.load(); });
}

QFuture<Status> BackgroundSessionLibrary::save(std::vector<UserProfile> profiles,
                                               std::vector<ProjectSummary> projects) {
    return worker_.run<Status>(
        [this, profiles = std::move(profiles), projects = std::move(projects)] {
            return store_.save(profiles, projects);
        });
}

QFuture<Result<SessionLibrary::Library>> BackgroundSessionLibrary::update(Change change) {
    return worker_.run<Result<Library>>(
        [this, change = std::move(change)] { return store_.update(change); });
}

QFuture<Result<bool>> BackgroundSessionLibrary::hasCompletedTutorial() {
    return worker_.run<Result<bool>>([this] { return store_.hasCompletedTutorial(); });
}

QFuture<Status> BackgroundSessionLibrary::markTutorialCompleted() {
    return worker_.run<Status>([this] { return store_.markTutorialCompleted(); });
}

}  // namespace orvella
