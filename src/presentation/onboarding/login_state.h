#pragma once

// The login screen's state: the local profiles, every library entry (for the
// counts and for removal), whether the library has answered, the one message
// line and the "Creator name" text.
//
//   load            asks the library when the screen opens, and again on
//                   "Retry" after a failed load (loading meanwhile).
//   createProfile   from "Enter Orvella" or Enter in the name field: a blank
//                   name is refused with a message; otherwise the profile is
//                   appended to the library, and once written the name is
//                   emptied, the message cleared and the studio entered with
//                   it. A second request while one is being saved is ignored.
//   removeProfile   at once, without a question: the profile and every
//                   project it owns leave the library; a failed save changes
//                   nothing. A removal leaves the message as it was.
//   enter           announces the profile the user goes on with.
//
// Until the library has loaded, creating and removing do nothing: lists that
// were never read must not be written back over the library. Both are
// changes to the library (SessionLibrary::update), applied in call order to
// what the previous one left, so a profile created while a removal is still
// being written does not bring the removed profile back.
//
// Answers that arrive after the state is gone are dropped. The show-tour flag
// and the tutorial-completed callback are only carried on to the hub.

#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "domain/library/project_summary.h"
#include "domain/library/user_profile.h"
#include "presentation/shared/screen_callbacks.h"
#include "presentation/shared/screen_services.h"

namespace orvella {

class LoginState : public QObject {
    Q_OBJECT

public:
    LoginState(ScreenServices services, bool showTour, TutorialCompleted tutorialCompleted,
               QObject* parent = nullptr);

    const std::vector<UserProfile>& profiles() const { return profiles_; }
    const std::vector<ProjectSummary>& projects() const { return projects_; }
    bool loading() const { return loading_; }
    // The library has been read; creating and removing profiles wait for it.
    bool libraryLoaded() const { return loaded_; }
    // The last load failed and no load is running: "Retry" is offered.
    bool loadFailed() const { return !loading_ && !loaded_; }
    // Empty when there is no message.
    const QString& errorMessage() const { return errorMessage_; }
    const QString& name() const { return name_; }

    bool showTour() const { return showTour_; }
    void setShowTour(bool showTour) { showTour_ = showTour; }
    const TutorialCompleted& tutorialCompleted() const { return tutorialCompleted_; }

    // The library entries owned by the profile.
    int projectCount(const std::string& profileId) const;
    // "N project(s) · local workspace".
    static QString countLine(int projects);

    void load();
    void setName(const QString& name);
    void createProfile();
    void removeProfile(const UserProfile& profile);
    void enter(const UserProfile& profile);

signals:
    void changed();
    void entered(const UserProfile& profile);

private:
    void setError(const QString& message);
    void takeLibrary(const SessionLibrary::Library& library);

    ScreenServices services_;
    bool showTour_;
    TutorialCompleted tutorialCompleted_;
    std::vector<UserProfile> profiles_;
    std::vector<ProjectSummary> projects_;
    bool loading_ = true;
    bool loaded_ = false;
    bool creating_ = false;
    QString errorMessage_;
    QString name_;
};

}  // namespace orvella
