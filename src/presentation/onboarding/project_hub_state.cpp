/*
 * Holds the project library for one profile and turns what the user does in the hub into library
 * writes. Data runs one way: projects_ is the whole library, refreshMine sorts this profile's
 * entries into mine_, and refreshShown picks the rows that pass filter and search into shown_.
 * Writes go through change(), which feeds the written library into the start of that chain before
 * the caller's handler runs. Views follow by changed(), so it has to be emitted after the lists
 * agree with each other.
 */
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

// Used on the library about to be written and on the list in memory. An opening whose entry is
// gone matches nothing, so it cannot bring a removed project back.
void ProjectHubState::applyOpenings(std::vector<ProjectSummary>& projects,
                                    const std::vector<UnsavedOpening>& openings) {
    for (const UnsavedOpening& opening : openings) {
        for (ProjectSummary& project : projects) {
            if (project.id == opening.id) {
                project.lastOpenedAt = opening.at;
            }
        }
    }
}

ProjectHubState::ProjectHubState(ScreenServices services, UserProfile profile, bool showTour,
                                 TutorialCompleted tutorialCompleted, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      profile_(std::move(profile)),
      showTour_(showTour),
      tutorialCompleted_(std::move(tutorialCompleted)) {}

void ProjectHubState::refreshMine() {
    // Each entry's local time once per change of the library, not once per
    // comparison, and never on a resize or a keystroke.
    std::vector<std::pair<std::int64_t, const ProjectSummary*>> keyed;
    for (const ProjectSummary& project : projects_) {
        if (project.ownerId == profile_.id) {
            // The pointers refer into projects_, which must stay unchanged until the loop below
            // has copied the entries.
            keyed.emplace_back(toLocalWallClock(project.lastOpenedAt).micros(), &project);
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // mine_ and mineLowerNames_ are filled in step: index i means the same project in both, which
    // refreshShown relies on.
    mine_.clear();
    mine_.reserve(keyed.size());
    mineLowerNames_.clear();
    mineLowerNames_.reserve(keyed.size());
    for (const auto& entry : keyed) {
        mine_.push_back(*entry.second);
        mineLowerNames_.push_back(QString::fromStdString(entry.second->name).toLower());
    }
    refreshShown();
}

// An entry has to pass both tests. The result holds positions in mine_, so it is good only until
// mine_ is rebuilt; refreshMine therefore ends by calling this.
void ProjectHubState::refreshShown() {
    // Not trimmed: a trailing space in the search has to match too.
    const QString search = searchText_.toLower();
    shown_.clear();
    for (std::size_t i = 0; i < mine_.size(); ++i) {
        if (workflowFilter_ && *workflowFilter_ != mine_[i].pipeline) {
            continue;
        }
        if (!mineLowerNames_[i].contains(search)) {
            continue;
        }
        shown_.push_back(static_cast<int>(i));
    }
    // Counts up even when the same rows come out: an equal number means equal rows, a new one only
    // that they may differ.
    ++listingRevision_;
}

std::vector<ProjectSummary> ProjectHubState::shownProjects() const {
    std::vector<ProjectSummary> shown;
    shown.reserve(shown_.size());
    for (const int row : shown_) {
        shown.push_back(mine_[row]);
    }
    return shown;
}

// Lays the unsaved openings over the incoming list, because a library just read or written may
// still hold older times. Without that, a project opened a moment ago would drop back in the order
// when the answer to another write arrives.
void ProjectHubState::takeProjects(std::vector<ProjectSummary> projects) {
    projects_ = std::move(projects);
    applyOpenings(projects_, unsavedOpenings_);
    refreshMine();
}

QFuture<Result<SessionLibrary::Library>> ProjectHubState::change(
    SessionLibrary::Change change,
    std::function<void(const Result<SessionLibrary::Library>&)> done) {
    // Openings whose time has not been written yet go first, so the next
    // write carries them.
    const std::vector<UnsavedOpening> carried = unsavedOpenings_;
    auto written = services_.library.update(
        [carried, change = std::move(change)](SessionLibrary::Library library) {
            applyOpenings(library.projects, carried);
            return change(std::move(library));
        });
    whenFinished(written, this,
                 [this, carried, done = std::move(done)](const Result<SessionLibrary::Library>& r) {
                     if (r) {
                         // Openings that went out with this write are dropped before takeProjects
                         // lays the remaining ones over the library. Both id and time must match:
                         // if a project is opened at 10:00 and again at 10:05 while the first
                         // write runs, the answer carrying 10:00 leaves the 10:05 opening waiting
                         // for the next change.
                         std::erase_if(unsavedOpenings_, [&](const UnsavedOpening& opening) {
                             return std::find(carried.begin(), carried.end(), opening) !=
                                    carried.end();
                         });
                         takeProjects(r->projects);
                     }
                     if (done) {
                         done(r);
                     }
                 });
    return written;
}

QString ProjectHubState::countLine(int shown) {
    return QStringLiteral("%1 %2 · Media files stay in their original location")
        .arg(shown)
        .arg(shown == 1 ? QStringLiteral("project") : QStringLiteral("projects"));
}

// The timer is not stopped when loading ends first, so showSkeleton_ can turn true with the
// library ready; a view has to look at phase() as well.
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
            takeProjects(r->projects);
            phase_ = Phase::ready;
            errorMessage_.clear();
            // A successful load also sets the tour and the composer afresh: both on if this
            // profile gets the tour, both off otherwise.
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
        refreshShown();
        emit changed();
    }
}

void ProjectHubState::setWorkflowFilter(std::optional<ProjectPipeline> filter) {
    if (filter != workflowFilter_) {
        workflowFilter_ = filter;
        refreshShown();
        emit changed();
    }
}

void ProjectHubState::clearFilters() {
    workflowFilter_.reset();
    searchText_.clear();
    refreshShown();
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

// An unchanged choice is not filtered out: at tour step 1, picking the workflow that is already
// selected still has to move the tour on to step 2.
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
    // Noted before the write, because the tour may move or end while it runs.
    const bool lastTourStep = tourActive_ && tourStep_ == kLastTourStep;
    QString name = projectName_.trimmed();
    if (name.isEmpty()) {
        // Counts this profile's entries whatever the filter and search: with 4 of them a blank
        // name becomes "Project 5". Names may repeat; entries are told apart by id.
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

    auto append = [created](SessionLibrary::Library library) {
        library.projects.push_back(created);
        return library;
    };
    // On success the new entry is already in the lists when this runs, and busy_ is down before
    // openProject starts a write of its own. On failure the typed name and the open composer are
    // kept, so the user can try again at once.
    change(append, [this, created, lastTourStep](const Result<SessionLibrary::Library>& saved) {
        busy_ = false;
        if (!saved) {
            errorMessage_ = kCreateFailed;
            emit changed();
            return;
        }
        projectName_.clear();
        composerOpen_ = false;
        if (lastTourStep) {
            tourActive_ = false;
        }
        emit changed();
        openProject(created, lastTourStep);
    });
}

void ProjectHubState::openProject(ProjectSummary summary, bool guidedTour) {
    const DateTime now = localDateTime(services_.clock.now());
    std::erase_if(unsavedOpenings_,
                  [&](const UnsavedOpening& opening) { return opening.id == summary.id; });
    unsavedOpenings_.push_back({.id = summary.id, .at = now});
    // Runs the current list through takeProjects again, so the new time moves the project up
    // before anything is written.
    takeProjects(std::move(projects_));
    // Not waited for: the workspace opens anyway, and a failed write is
    // repeated by the next change, which carries the new time.
    change([](SessionLibrary::Library library) { return library; },
           [this](const Result<SessionLibrary::Library>& saved) {
               if (saved) {
                   emit changed();
               }
           });
    emit changed();

    const std::string id = summary.id;
    // An entry with a project file asks for the custom workflow, whatever pipeline it is stored
    // with. The save callback holds the hub through a QPointer, which turns null when the hub is
    // destroyed; it then answers with a failure instead of reaching a dead object.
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

void ProjectHubState::deleteProject(ProjectSummary summary) {
    if (busy_) {
        return;
    }
    busy_ = true;
    emit changed();
    auto remove = [id = summary.id](SessionLibrary::Library library) {
        std::erase_if(library.projects, [&](const ProjectSummary& p) { return p.id == id; });
        return library;
    };
    change(remove, [this, summary](const Result<SessionLibrary::Library>& saved) {
        busy_ = false;
        if (!saved) {
            errorMessage_ = kRemoveFailed;
            emit changed();
            return;
        }
        // The row leaves the list before Undo is offered. accessibleNavigation may be unset, which
        // counts as no; it is asked at each removal, and a yes gives 30 seconds instead of 8.
        emit changed();
        const bool accessible = services_.accessibleNavigation && services_.accessibleNavigation();
        emit undoOffered({
            .message = QStringLiteral("Removed “%1” from the library. Media files are kept.")
                           .arg(QString::fromStdString(summary.name)),
            .duration = accessible ? kAccessibleUndoDuration : kUndoDuration,
            .removed = summary,
        });
    });
}

void ProjectHubState::undoRemoval(ProjectSummary removed) {
    if (busy_) {
        return;
    }
    busy_ = true;
    emit changed();
    // The entry keeps its old lastOpenedAt, so although it is appended to the library, refreshMine
    // sorts it back to its place by time.
    auto restore = [removed](SessionLibrary::Library library) {
        if (!containsId(library.projects, removed.id)) {
            library.projects.push_back(removed);
        }
        return library;
    };
    change(restore, [this, removed](const Result<SessionLibrary::Library>& saved) {
        busy_ = false;
        if (!saved) {
            errorMessage_ = kRestoreFailed;
        }
        emit changed();
        // This has to follow changed(): the page syncs its rows on that signal and looks up the
        // restored row on this one.
        if (saved) {
            emit removalUndone(removed);
        }
    });
}

QFuture<Status> ProjectHubState::recordProjectFile(const std::string& projectId,
                                                   const QString& path) {
    // An id no longer in the library matches nothing, so a late save does not add a removed
    // project again.
    auto record = [projectId, path = path.toStdString()](SessionLibrary::Library library) {
        for (ProjectSummary& project : library.projects) {
            if (project.id == projectId) {
                project.projectFilePath = path;
            }
        }
        return library;
    };
    auto written = change(record, [this](const Result<SessionLibrary::Library>& saved) {
        if (saved) {
            emit changed();
        }
    });
    // The editor reports a failure itself, also after the hub has closed.
    return written.then([](const Result<SessionLibrary::Library>& saved) {
        return saved ? Status::success() : Status(saved.error());
    });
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

// Stops at step 2; the tour ends through createProject or finishGuidedTour, not by stepping past
// the end.
void ProjectHubState::advanceGuidedTour() {
    if (tourActive_ && tourStep_ < kLastTourStep) {
        ++tourStep_;
        emit changed();
    }
}

// The tour flag is down before the handler is called. Without a handler the caller gets a future
// that is already finished.
QFuture<void> ProjectHubState::finishGuidedTour() {
    tourActive_ = false;
    emit changed();
    return tutorialCompleted_ ? tutorialCompleted_() : readyFuture();
}

}  // namespace orvella
