#pragma once

// Opens the project files handed to the studio (its command line, a later
// start, the file manager) through the same screens as opening one from the
// library: ProjectFileOpener decides which entry and profile, then the hub of
// that profile opens the entry (ProjectHubState::openProject), which pushes
// the workspace with the editor on the file.
//
//   on the screen   what happens
//   entry gate,     the hub of the owner replaces it, then the workspace
//   login           opens over the hub
//   hub             the same hub when it is the owner's, else the owner's
//                   hub replaces it
//   workspace       nothing when it shows this project file; otherwise it
//                   closes as its back button closes it, then as above
//
// With several profiles the choice is a ProfileChoiceSheet over the window.
// With none, the request waits until the first profile is entered at the
// login screen and the hub it opens takes it over. A file that cannot be
// read, and a library that fails, are told in a toast that stays until it
// is closed.

#include <QObject>
#include <QStringList>

#include "app/project_file_opener.h"
#include "application/async/serial_worker.h"
#include "presentation/shared/screen_services.h"

class QWidget;

namespace orvella {

class Navigator;
class StudioRoutes;
class ToastHost;

class ProjectFileRoute : public QObject {
    Q_OBJECT

public:
    // Everything given outlives the route; `window` shows its sheets and
    // toasts.
    ProjectFileRoute(Navigator& navigator, StudioRoutes& routes, ScreenServices services,
                     QWidget& window, QObject* parent = nullptr);

    // A command line without the program name: its first argument that is
    // not an option (after "--", any argument) is opened; none opens nothing.
    void openCommandLine(const QStringList& arguments);
    void openFile(const QString& path);

    static std::optional<QString> projectFileArgument(const QStringList& arguments);

    const ProjectFileOpener& opener() const { return opener_; }
    ToastHost& toasts();

private:
    void show(const UserProfile& owner, const ProjectSummary& entry);
    std::optional<UserProfile> signedInProfile() const;
    void tell(const QString& message);

    Navigator& navigator_;
    StudioRoutes& routes_;
    QWidget& window_;
    ToastHost* toasts_ = nullptr;
    ProjectFileOpener opener_;
    SerialWorker reader_{QStringLiteral("ProjectFileReader")};
};

}  // namespace orvella
