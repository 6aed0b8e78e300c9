/*
 * Carries a project file from the command line to the screens. The path is made absolute and goes
 * to opener_ together with the profile of the hub on the navigator, if there is one. The opener
 * calls back for reading, which runs on reader_, and for the choice of a profile, which a sheet
 * answers through a promise. Its signals end in show(), which brings up the owner's hub and opens
 * the entry there, or in tell(), which shows the sentence as a toast.
 */
#include "app/project_file_route.h"

#include <QDir>
#include <QFileInfo>

#include "app/navigator.h"
#include "app/studio_routes.h"
#include "application/async/shared_promise.h"
#include "application/editing/project_store.h"
#include "presentation/onboarding/profile_choice_sheet.h"
#include "presentation/onboarding/project_hub_screen.h"
#include "presentation/onboarding/project_hub_state.h"
#include "presentation/render_home_screen/render_home_screen.h"
#include "presentation/render_home_screen/render_home_screen_state.h"
#include "presentation/shared/toast_host.h"

namespace orvella {
namespace {

// Opens the project only to learn whether it can be read; the content is discarded. It runs on the
// worker and therefore uses nothing of the route.
Result<QString> readProjectFile(const QString& path) {
    const auto project = ProjectStore().open(path);
    if (!project) {
        // Every sentence names the file the user opened.
        const std::string shown = QDir::toNativeSeparators(path).toStdString();
        if (project.message().find(shown) == std::string::npos) {
            return Result<QString>::failure("Could not open " + shown + ": " + project.message());
        }
        return project.error();
    }
    // Links are resolved here. The result is empty if the file has vanished since it was read, and
    // matching then relies on the given path alone.
    return QFileInfo(path).canonicalFilePath();
}

// Searches all the navigator's screens, not just the top one, so a hub is found while a workspace
// lies over it.
ProjectHubScreen* hubOn(const Navigator& navigator) {
    for (QWidget* screen : navigator.screens()) {
        if (auto* hub = qobject_cast<ProjectHubScreen*>(screen)) {
            return hub;
        }
    }
    return nullptr;
}

}  // namespace

// reader_ is declared after opener_ and does not exist yet when the callbacks are handed over.
// That works because the opener's constructor only stores them; they must not be called before
// this constructor is done.
ProjectFileRoute::ProjectFileRoute(Navigator& navigator, StudioRoutes& routes,
                                   ScreenServices services, QWidget& window, QObject* parent)
    : QObject(parent),
      navigator_(navigator),
      routes_(routes),
      window_(window),
      opener_(
          std::move(services),
          [this](const QString& path) {
              return reader_.run<Result<QString>>([path] { return readProjectFile(path); });
          },
          [this](const std::vector<UserProfile>& profiles, const QString& name) {
              // The sheet's callback holds its own copy of the promise, so the future can be
              // returned now and settled when the user answers.
              const SharedPromise<std::optional<UserProfile>> chosen;
              new ProfileChoiceSheet(&window_, profiles, name,
                                     [chosen](std::optional<UserProfile> profile) {
                                         chosen.settle(std::move(profile));
                                     });
              return chosen.future();
          },
          this) {
    connect(&opener_, &ProjectFileOpener::opened, this, &ProjectFileRoute::show);
    connect(&opener_, &ProjectFileOpener::failed, this, &ProjectFileRoute::tell);
    connect(&opener_, &ProjectFileOpener::waiting, this, &ProjectFileRoute::tell);
    // The first profile, entered at the login screen, arrives as its hub.
    connect(&navigator_, &Navigator::topChanged, this, [this](QWidget* top) {
        // The top changes for many reasons; only a hub that appears while a request is parked
        // matters here.
        if (auto* hub = qobject_cast<ProjectHubScreen*>(top); hub && opener_.waitingForProfile()) {
            opener_.profileEntered(hub->state().profile());
        }
    });
}

// For "-x a.orvproj" the result is "a.orvproj"; for "-- -a.orvproj" it is "-a.orvproj", as the
// first "--" ends the options. An option is not known to take a value, so the word after it counts
// as the file.
std::optional<QString> ProjectFileRoute::projectFileArgument(const QStringList& arguments) {
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (!options || !argument.startsWith(u'-')) {
            return argument;
        }
    }
    return std::nullopt;
}

void ProjectFileRoute::openCommandLine(const QStringList& arguments) {
    if (const auto file = projectFileArgument(arguments)) {
        openFile(*file);
    }
}

void ProjectFileRoute::openFile(const QString& path) {
    // A relative path is taken from the working directory: "../a.orvproj" in "/work/x" becomes
    // "/work/a.orvproj". The signed-in profile is the one at this moment, not the one when the
    // library answers.
    opener_.open(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), signedInProfile());
}

ToastHost& ProjectFileRoute::toasts() {
    if (toasts_ == nullptr) {
        toasts_ = new ToastHost(&window_);
    }
    return *toasts_;
}

std::optional<UserProfile> ProjectFileRoute::signedInProfile() const {
    if (const ProjectHubScreen* hub = hubOn(navigator_)) {
        return hub->state().profile();
    }
    return std::nullopt;
}

void ProjectFileRoute::tell(const QString& message) {
    toasts().show({.message = message, .persist = true});
}

void ProjectFileRoute::show(const UserProfile& owner, const ProjectSummary& entry) {
    // Messages from tell() stay until closed, so they are cleared once a project opens. No host is
    // created just to clear it.
    if (toasts_ != nullptr) {
        toasts_->clear();
    }
    if (auto* workspace = qobject_cast<RenderHomeScreen*>(navigator_.top())) {
        const auto& shown = workspace->state().request().projectFilePath;
        if (shown && entry.projectFilePath &&
            QFileInfo(*shown) == QFileInfo(QString::fromStdString(*entry.projectFilePath))) {
            return;
        }
        // A workspace without a project file is closed too. The hub is looked up only afterwards,
        // on the screens that remain.
        navigator_.pop();
    }
    ProjectHubScreen* hub = hubOn(navigator_);
    // The entry belongs to `owner`, so another profile's hub must not open it.
    if (hub == nullptr || hub->state().profile().id != owner.id) {
        hub = routes_.makeHub(owner, false, {});
        navigator_.replace(hub);
    }
    hub->state().openProject(entry);
}

}  // namespace orvella
