#pragma once

// The project hub's state: one profile's library with search, workflow filter
// and most-recent-first order; the composer that creates a project; opening,
// removing (with Undo) and the tour flags the hub carries.
//
//   open            starts the skeleton timer (the loading placeholder may
//                   show after 180 ms) and loads the library.
//   load / retry    loading → ready, or failed with the library message;
//                   a failed library stays failed until a retry succeeds.
//   createProject   the composer's button and Enter (unless the tour runs);
//                   a blank name becomes "Project N+1". Saves, then opens.
//   openProject     moves the entry's lastOpenedAt to now, saves without
//                   waiting (a failure is ignored) and asks for the workspace.
//   deleteProject   saves the list without the entry and offers Undo; Undo
//                   puts it back at the end unless it is already there.
//   recordProjectFile  what the workspace's editor calls after saving the
//                   project file: that entry alone gets the path.
//
// Every write is a change to the library (SessionLibrary::update) applied, in
// call order, to what the changes before it left; the state then shows the
// library as written. A change therefore never brings back an entry another
// change removed, and other profiles' entries are carried through untouched.
// Busy is set while create, remove or undo is being written, and those three
// do nothing while it is set. A refused or failed operation leaves the lists
// as they were; only an opening's new time is kept when its write fails, and
// written with the next change. Answers that arrive after the state is gone
// are dropped.
//
// The library order (newest lastOpenedAt first) is worked out once per change
// of the library; search and filter only pick from it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "domain/library/project_summary.h"
#include "domain/library/user_profile.h"
#include "presentation/render_home_screen/project_workspace_request.h"
#include "presentation/shared/screen_callbacks.h"
#include "presentation/shared/screen_services.h"

namespace orvella {

// The toast that follows a removal.
struct UndoOffer {
    QString message;
    std::chrono::milliseconds duration;
    ProjectSummary removed;
};

class ProjectHubState : public QObject {
    Q_OBJECT

public:
    enum class Phase { loading, ready, failed };

    static constexpr std::chrono::milliseconds kSkeletonDelay{180};
    static constexpr std::chrono::milliseconds kUndoDuration{8000};
    static constexpr std::chrono::milliseconds kAccessibleUndoDuration{30000};
    static constexpr int kLastTourStep = 2;

    ProjectHubState(ScreenServices services, UserProfile profile, bool showTour,
                    TutorialCompleted tutorialCompleted, QObject* parent = nullptr);

    const UserProfile& profile() const { return profile_; }
    Phase phase() const { return phase_; }
    bool busy() const { return busy_; }
    bool composerOpen() const { return composerOpen_; }
    bool showSkeleton() const { return showSkeleton_; }
    ProjectPipeline selectedPipeline() const { return selectedPipeline_; }
    std::optional<ProjectPipeline> workflowFilter() const { return workflowFilter_; }
    const QString& searchText() const { return searchText_; }
    const QString& projectName() const { return projectName_; }
    // The banner text, or the failed library's message; empty for none.
    const QString& errorMessage() const { return errorMessage_; }
    bool tourActive() const { return tourActive_; }
    int tourStep() const { return tourStep_; }
    const std::vector<ProjectSummary>& projects() const { return projects_; }

    // This profile's entries, newest lastOpenedAt first.
    const std::vector<ProjectSummary>& myProjects() const { return mine_; }
    int myProjectCount() const { return static_cast<int>(mine_.size()); }
    // myProjects through the workflow filter and the search text, as
    // positions in myProjects; shownProject(i) is the i-th shown entry.
    const std::vector<int>& shownRows() const { return shown_; }
    int shownCount() const { return static_cast<int>(shown_.size()); }
    const ProjectSummary& shownProject(int i) const { return mine_[shown_[i]]; }
    // The shown entries as a list of their own.
    std::vector<ProjectSummary> shownProjects() const;
    // Changes whenever the shown entries may have changed (library, filter or
    // search); a view of them rebuilds only then.
    std::uint64_t listingRevision() const { return listingRevision_; }
    // "N project(s) · Media files stay in their original location".
    static QString countLine(int shown);

    void open();
    void load();

    void setSearchText(const QString& text);
    void setWorkflowFilter(std::optional<ProjectPipeline> filter);
    // No filter and an empty search ("Clear filters", the rail's "Projects").
    void clearFilters();
    void dismissError();

    void setProjectName(const QString& name);
    void selectPipeline(ProjectPipeline pipeline);
    void setComposerOpen(bool open);
    void createProject();
    // Enter in the project-name field: creates unless the tour is running.
    void submitProjectName();

    // By value: callers may pass an entry of myProjects, which these change.
    void openProject(ProjectSummary summary, bool guidedTour = false);
    void deleteProject(ProjectSummary summary);
    void undoRemoval(ProjectSummary removed);
    QFuture<Status> recordProjectFile(const std::string& projectId, const QString& path);

    void signOut();
    void showTutorial();
    void advanceGuidedTour();
    QFuture<void> finishGuidedTour();

signals:
    void changed();
    void undoOffered(const UndoOffer& offer);
    // An Undo was written: the entry is back in the library.
    void removalUndone(const ProjectSummary& restored);
    void openProjectRequested(const ProjectWorkspaceRequest& request);
    void signOutRequested();

private:
    // An opening's new time that has not been written yet.
    struct UnsavedOpening {
        std::string id;
        DateTime at;
        friend bool operator==(const UnsavedOpening&, const UnsavedOpening&) = default;
    };
    static void applyOpenings(std::vector<ProjectSummary>& projects,
                              const std::vector<UnsavedOpening>& openings);

    // Writes `change` after the unsaved openings. On success the state takes
    // the library as written; then `done` gets the answer.
    QFuture<Result<SessionLibrary::Library>> change(
        SessionLibrary::Change change,
        std::function<void(const Result<SessionLibrary::Library>&)> done);
    void takeProjects(std::vector<ProjectSummary> projects);
    void refreshMine();
    void refreshShown();

    ScreenServices services_;
    UserProfile profile_;
    bool showTour_;
    TutorialCompleted tutorialCompleted_;

    std::vector<ProjectSummary> projects_;
    std::vector<ProjectSummary> mine_;
    std::vector<QString> mineLowerNames_;
    std::vector<int> shown_;
    std::uint64_t listingRevision_ = 0;
    std::vector<UnsavedOpening> unsavedOpenings_;
    ProjectPipeline selectedPipeline_ = ProjectPipeline::simple;
    Phase phase_ = Phase::loading;
    bool loadRunning_ = false;
    bool busy_ = false;
    bool composerOpen_ = false;
    QString searchText_;
    std::optional<ProjectPipeline> workflowFilter_;
    bool showSkeleton_ = false;
    // Cancelled with the state: the delay ends with the screen.
    std::unique_ptr<ScheduledTimer> skeletonTimer_;
    bool tourActive_ = false;
    int tourStep_ = 0;
    QString errorMessage_;
    QString projectName_;
};

}  // namespace orvella
