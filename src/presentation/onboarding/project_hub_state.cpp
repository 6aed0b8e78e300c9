#include "presentation/onboarding/project_hub_state.h"

#include <algorithm>

#include <QPointer>

#include "application/async/ready_future.h"
#include "application/async/when_finished.h"
#include "application/library/local_date_time.h"

namespace orvella {
namespace {

const QString kLoadFailed = QStringLiteral(
    "Your library could not be loaded. Check access to your app data folder and retry.");
const QString kCreateFailed =
    QStringLiteral("Project could not be saved. Check disk access, then try again.");
const QString kRemoveFailed =
    QStringLiteral("Could not remove the project. Check disk access and try again.");
const QString kRestoreFailed = QStringLiteral("Could not restore the project. Retry Undo.");

bool containsId(const std::vector<ProjectSummary>& projects, const std::string& id) {
    return std::any_of(projects.begin(), projects.end(),
                       [&](const ProjectSummary& p) { return p.id == id; });
}

}  // namespace

ProjectHubState::ProjectHubState(ScreenServices services, UserProfile profile, bool showTour,
                                 TutorialCompleted tutorialCompleted, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      profile_(std::move(profile)),
      showTour_(showTour),
      tutorialCompleted_(std::move(tutorialCompleted)) {}

std::vector<ProjectSummary> ProjectHubState::myProjects() const {
    // Each entry's local time once, not once per comparison.
    std::vector<std::pair<std::int64_t, const ProjectSummary*>> keyed;
    for (const ProjectSummary& project : projects_) {
        if (project.ownerId == profile_.id) {
            keyed.emplace_back(toLocalWallClock(project.lastOpenedAt).micros(), &project);
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ProjectSummary> mine;
    mine.reserve(keyed.size());
    for (const auto& entry : keyed) {
        mine.push_back(*entry.second);
    }
    return mine;
}

int ProjectHubState::myProjectCount() const {
    return static_cast<int>(
        std::count_if(projects_.begin(), projects_.end(),
                      [this](const auto& p) { return p.ownerId == profile_.id; }));
}

std::vector<ProjectSummary> ProjectHubState::shownProjects() const {
    // Not trimmed: a trailing space in the search has to match too.
    const QString search = searchText_.toLower();
    std::vector<ProjectSummary> shown;
    for (ProjectSummary& project : myProjects()) {
        if (workflowFilter_ && *workflowFilter_ != project.pipeline) {
            continue;
        }
        if (!QString::fromStdString(project.name).toLower().contains(search)) {
            continue;
        }
        shown.push_back(std::move(project));
    }
    return shown;
}

QString ProjectHubState::countLine(int shown) {
    return QStringLiteral("%1 %2 · Media files stay in their original location")
        .arg(shown)
        .arg(shown == 1 ? QStringLiteral("project") : QStringLiteral("projects"));
}

void ProjectHubState::open() {
    skeletonTimer_ = services_.timers.once(kSkeletonDelay, [this] {
        showSkeleton_ = true;
        emit changed();
    });
    load();
}

void ProjectHubState::load() {
    if (loadRunning_) {
        return;
    }
    loadRunning_ = true;
    whenFinished(services_.library.load(), this, [this](const Result<SessionLibrary::Library>& r) {
        loadRunning_ = false;
        if (r) {
            profiles_ = r->profiles;
            projects_ = r->projects;
            phase_ = Phase::ready;
            errorMessage_.clear();
            tourActive_ = showTour_;
            composerOpen_ = showTour_;
        } else {
            phase_ = Phase::failed;
            errorMessage_ = kLoadFailed;
        }
        emit changed();
    });
}

void ProjectHubState::setSearchText(const QString& text) {
    if (text != searchText_) {
        searchText_ = text;
        emit changed();
    }
}

void ProjectHubState::setWorkflowFilter(std::optional<ProjectPipeline> filter) {
    if (filter != workflowFilter_) {
        workflowFilter_ = filter;
        emit changed();
    }
}

void ProjectHubState::clearFilters() {
    workflowFilter_.reset();
    searchText_.clear();
    emit changed();
}

void ProjectHubState::dismissError() {
    errorMessage_.clear();
    emit changed();
}

void ProjectHubState::setProjectName(const QString& name) {
    if (name != projectName_) {
        projectName_ = name;
        emit changed();
    }
}

void ProjectHubState::selectPipeline(ProjectPipeline pipeline) {
    selectedPipeline_ = pipeline;
    if (tourActive_ && tourStep_ == 1) {
        advanceGuidedTour();
    }
    emit changed();
}

void ProjectHubState::setComposerOpen(bool open) {
    if (open != composerOpen_) {
        composerOpen_ = open;
        emit changed();
    }
}

void ProjectHubState::submitProjectName() {
    if (!tourActive_) {
        createProject();
    }
}

void ProjectHubState::createProject() {
    if (busy_) {
        return;
    }
    const bool lastTourStep = tourActive_ && tourStep_ == kLastTourStep;
    QString name = projectName_.trimmed();
    if (name.isEmpty()) {
        name = QStringLiteral("Project %1").arg(myProjectCount() + 1);
    }
    const DateTime now = localDateTime(services_.clock.now());
    const ProjectSummary created{.id = services_.ids.next(),
                                 .name = name.toStdString(),
                                 .pipeline = selectedPipeline_,
                                 .ownerId = profile_.id,
                                 .createdAt = now,
                                 .lastOpenedAt = now,
                                 .projectFilePath = std::nullopt};
    busy_ = true;
    errorMessage_.clear();
    emit changed();

    std::vector<ProjectSummary> projects = projects_;
    projects.push_back(created);
    whenFinished(services_.library.save(profiles_, projects), this,
                 [this, created, lastTourStep](const Status& saved) {
                     busy_ = false;
                     if (!saved) {
                         errorMessage_ = kCreateFailed;
                         emit changed();
                         return;
                     }
                     projects_.push_back(created);
                     projectName_.clear();
                     composerOpen_ = false;
                     if (lastTourStep) {
                         tourActive_ = false;
                     }
                     emit changed();
                     openProject(created, lastTourStep);
                 });
}

void ProjectHubState::openProject(const ProjectSummary& summary, bool guidedTour) {
    const DateTime now = localDateTime(services_.clock.now());
    for (ProjectSummary& project : projects_) {
        if (project.id == summary.id) {
            project.lastOpenedAt = now;
        }
    }
    // Not waited for: the workspace opens anyway, and a failed write is
    // repeated by the next save, which carries the new time.
    static_cast<void>(services_.library.save(profiles_, projects_));
    emit changed();

    const std::string id = summary.id;
    emit openProjectRequested({
        .projectName = QString::fromStdString(summary.name),
        .projectFilePath = summary.projectFilePath
                               ? std::optional(QString::fromStdString(*summary.projectFilePath))
                               : std::nullopt,
        .workflow = summary.projectFilePath ? ProjectPipeline::custom : summary.pipeline,
        .guidedTour = guidedTour,
        .tutorialCompleted = tutorialCompleted_,
        .onProjectFileSaved = [hub = QPointer(this), id](const QString& path) -> QFuture<Status> {
            if (hub == nullptr) {
                return readyFuture(
                    Status::failure("The project library is closed; reopen the project."));
            }
            return hub->recordProjectFile(id, path);
        },
    });
}

void ProjectHubState::deleteProject(const ProjectSummary& summary) {
    if (busy_) {
        return;
    }
    const std::vector<ProjectSummary> remembered = projects_;
    std::vector<ProjectSummary> remaining;
    std::copy_if(projects_.begin(), projects_.end(), std::back_inserter(remaining),
                 [&](const ProjectSummary& p) { return p.id != summary.id; });
    busy_ = true;
    emit changed();
    whenFinished(services_.library.save(profiles_, remaining), this,
                 [this, summary, remaining, remembered](const Status& saved) {
                     busy_ = false;
                     if (!saved) {
                         projects_ = remembered;
                         errorMessage_ = kRemoveFailed;
                         emit changed();
                         return;
                     }
                     projects_ = remaining;
                     emit changed();
                     const bool accessible =
                         services_.accessibleNavigation && services_.accessibleNavigation();
                     emit undoOffered({
                         .message = QStringLiteral("Removed “%1” from the library. Media files "
                                                   "are kept.")
                                        .arg(QString::fromStdString(summary.name)),
                         .duration = accessible ? kAccessibleUndoDuration : kUndoDuration,
                         .removed = summary,
                     });
                 });
}

void ProjectHubState::undoRemoval(const ProjectSummary& removed) {
    if (busy_) {
        return;
    }
    std::vector<ProjectSummary> restored = projects_;
    if (!containsId(restored, removed.id)) {
        restored.push_back(removed);
    }
    busy_ = true;
    emit changed();
    whenFinished(services_.library.save(profiles_, restored), this,
                 [this, restored](const Status& saved) {
                     busy_ = false;
                     if (saved) {
                         projects_ = restored;
                     } else {
                         errorMessage_ = kRestoreFailed;
                     }
                     emit changed();
                 });
}

QFuture<Status> ProjectHubState::recordProjectFile(const std::string& projectId,
                                                   const QString& path) {
    std::vector<ProjectSummary> projects = projects_;
    for (ProjectSummary& project : projects) {
        if (project.id == projectId) {
            project.projectFilePath = path.toStdString();
        }
    }
    QFuture<Status> saved = services_.library.save(profiles_, projects);
    whenFinished(saved, this, [this, projects](const Status& status) {
        if (status) {
            projects_ = projects;
            emit changed();
        }
    });
    return saved;
}

void ProjectHubState::signOut() {
    emit signOutRequested();
}

void ProjectHubState::showTutorial() {
    composerOpen_ = true;
    tourActive_ = true;
    tourStep_ = 0;
    projectName_.clear();
    emit changed();
}

void ProjectHubState::advanceGuidedTour() {
    if (tourActive_ && tourStep_ < kLastTourStep) {
        ++tourStep_;
        emit changed();
    }
}

QFuture<void> ProjectHubState::finishGuidedTour() {
    tourActive_ = false;
    emit changed();
    return tutorialCompleted_ ? tutorialCompleted_() : readyFuture();
}

}  // namespace orvella
