/*
 * Holds the login screen's data and carries out its operations on the session library. Loading,
 * creating and removing start asynchronous work and return; their handlers store the outcome and
 * emit changed, which tells the view to redraw. The profiles and projects kept here are copies of
 * the library last loaded or saved, and are replaced when an operation succeeds. Creating and
 * removing do nothing until a load has succeeded.
 */
#include "presentation/onboarding/login_state.h"

#include <algorithm>

#include "application/async/when_finished.h"

namespace orvella {
namespace {

const QString kLoadFailedPrefix = QStringLiteral("Could not load profiles: ");
const QString kChangesWait =
    QStringLiteral("Profiles cannot be created or removed until the library loads.");

}  // namespace

LoginState::LoginState(ScreenServices services, bool showTour, TutorialCompleted tutorialCompleted,
                       QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      showTour_(showTour),
      tutorialCompleted_(std::move(tutorialCompleted)) {}

int LoginState::projectCount(const std::string& profileId) const {
    return static_cast<int>(
        std::count_if(projects_.begin(), projects_.end(),
                      [&](const ProjectSummary& project) { return project.ownerId == profileId; }));
}

// 1 gives "1 project · local workspace"; 0 and 3 give "0 projects" and "3 projects".
QString LoginState::countLine(int projects) {
    return QStringLiteral("%1 project%2 · local workspace")
        .arg(projects)
        .arg(projects == 1 ? QString() : QStringLiteral("s"));
}

void LoginState::load() {
    if (!loading_) {
        loading_ = true;
        emit changed();
    }
    whenFinished(services_.library.load(), this, [this](const Result<SessionLibrary::Library>& r) {
        loading_ = false;
        if (r) {
            loaded_ = true;
            takeLibrary(r.value());
            // Only a failed load can be retried: its message goes with it.
            errorMessage_.clear();
        } else {
            errorMessage_ = kLoadFailedPrefix + QString::fromStdString(r.message()) +
                            QStringLiteral("\n") + kChangesWait;
        }
        emit changed();
    });
}

// Replaces both lists together, so the project counts match the profiles shown beside them.
void LoginState::takeLibrary(const SessionLibrary::Library& library) {
    profiles_ = library.profiles;
    projects_ = library.projects;
}

void LoginState::setName(const QString& name) {
    // An unchanged name emits nothing, which stops a view that writes the name back from causing
    // endless updates.
    if (name != name_) {
        name_ = name;
        emit changed();
    }
}

void LoginState::setError(const QString& message) {
    errorMessage_ = message;
    emit changed();
}

void LoginState::createProfile() {
    // creating_ ignores a second Return or click while the first save is running, which would
    // otherwise add the same name twice under two ids.
    if (creating_ || !loaded_) {
        return;
    }
    const QString trimmed = name_.trimmed();
    if (trimmed.isEmpty()) {
        setError(QStringLiteral("Enter a name to create a profile."));
        return;
    }
    const UserProfile profile{.id = services_.ids.next(), .name = trimmed.toStdString()};
    creating_ = true;
    // Works on the library it is handed and on its own copy of the profile, so it does not depend
    // on the lists held here.
    auto append = [profile](SessionLibrary::Library library) {
        library.profiles.push_back(profile);
        return library;
    };
    whenFinished(services_.library.update(append), this,
                 [this, profile](const Result<SessionLibrary::Library>& saved) {
                     // Reset on failure as well, so the user can try again; the typed name is
                     // still there then, as it is cleared only after a successful save.
                     creating_ = false;
                     if (!saved) {
                         setError(QStringLiteral("Could not save the profile: ") +
                                  QString::fromStdString(saved.message()));
                         return;
                     }
                     takeLibrary(saved.value());
                     errorMessage_.clear();
                     name_.clear();
                     emit changed();
                     // Comes last, so listeners of entered find the lists, name and message
                     // already up to date.
                     enter(profile);
                 });
}

void LoginState::removeProfile(const UserProfile& profile) {
    if (!loaded_) {
        return;
    }
    // Removes the profile's projects in the same update, so no project summary is saved with an
    // owner that is gone.
    auto remove = [id = profile.id](SessionLibrary::Library library) {
        std::erase_if(library.profiles, [&](const UserProfile& p) { return p.id == id; });
        std::erase_if(library.projects, [&](const ProjectSummary& p) { return p.ownerId == id; });
        return library;
    };
    whenFinished(services_.library.update(remove), this,
                 [this](const Result<SessionLibrary::Library>& saved) {
                     if (!saved) {
                         setError(QStringLiteral("Could not remove the profile: ") +
                                  QString::fromStdString(saved.message()));
                         return;
                     }
                     takeLibrary(saved.value());
                     emit changed();
                 });
}

void LoginState::enter(const UserProfile& profile) {
    emit entered(profile);
}

}  // namespace orvella
