#include "presentation/onboarding/login_state.h"

#include <algorithm>

#include "application/async/when_finished.h"

namespace orvella {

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

QString LoginState::countLine(int projects) {
    return QStringLiteral("%1 project%2 · local workspace")
        .arg(projects)
        .arg(projects == 1 ? QString() : QStringLiteral("s"));
}

void LoginState::load() {
    whenFinished(services_.library.load(), this, [this](const Result<SessionLibrary::Library>& r) {
        loading_ = false;
        if (r) {
            profiles_ = r->profiles;
            projects_ = r->projects;
        } else {
            errorMessage_ =
                QStringLiteral("Could not load profiles: ") + QString::fromStdString(r.message());
        }
        emit changed();
    });
}

void LoginState::setName(const QString& name) {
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
    if (creating_) {
        return;
    }
    const QString trimmed = name_.trimmed();
    if (trimmed.isEmpty()) {
        setError(QStringLiteral("Enter a name to create a profile."));
        return;
    }
    const UserProfile profile{.id = services_.ids.next(), .name = trimmed.toStdString()};
    std::vector<UserProfile> profiles = profiles_;
    profiles.push_back(profile);
    creating_ = true;
    whenFinished(services_.library.save(profiles, projects_), this,
                 [this, profiles, profile](const Status& saved) {
                     creating_ = false;
                     if (!saved) {
                         setError(QStringLiteral("Could not save the profile: ") +
                                  QString::fromStdString(saved.message()));
                         return;
                     }
                     profiles_ = profiles;
                     errorMessage_.clear();
                     name_.clear();
                     emit changed();
                     enter(profile);
                 });
}

void LoginState::removeProfile(const UserProfile& profile) {
    std::vector<UserProfile> profiles;
    std::copy_if(profiles_.begin(), profiles_.end(), std::back_inserter(profiles),
                 [&](const UserProfile& p) { return p.id != profile.id; });
    std::vector<ProjectSummary> projects;
    std::copy_if(projects_.begin(), projects_.end(), std::back_inserter(projects),
                 [&](const ProjectSummary& p) { return p.ownerId != profile.id; });
    whenFinished(services_.library.save(profiles, projects), this,
                 [this, profiles, projects](const Status& saved) {
                     if (!saved) {
                         setError(QStringLiteral("Could not remove the profile: ") +
                                  QString::fromStdString(saved.message()));
                         return;
                     }
                     profiles_ = profiles;
                     projects_ = projects;
                     emit changed();
                 });
}

void LoginState::enter(const UserProfile& profile) {
    emit entered(profile);
}

}  // namespace orvella
