#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "domain/library/project_summary.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace orvella {

class ProjectComposer;
class ProjectHubState;
class ProjectListModel;
class ProjectListView;
class RoundedBox;
class StudioSignature;
class TextField;

// The hub's ready page, top to bottom: the heading (with the frame drawing on
// wide windows) and the composer toggle, "Your projects", the composer, the
// error banner, the filters and search, the library panel with the project
// list (or an empty state), the count line and a tip. The hub screen tells it
// the window size the layout depends on.
//
// The list keeps its place across changes: the current row stays on its
// project, moves to the neighbouring row when that project is removed, and
// to the restored project after an Undo.
class ProjectLibraryPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSignatureBreakpoint = 1200;
    static constexpr int kDateBreakpoint = 700;

    explicit ProjectLibraryPage(ProjectHubState& state, QWidget* parent = nullptr);

    void setWindowWidth(int width, bool hasRail);
    void refresh();

    ProjectComposer* composer() const { return composer_; }
    TextField* searchField() const { return search_; }
    ProjectListView* projectList() const { return list_; }

    // Ctrl+F: the search field takes the focus with its text selected.
    void focusSearch();

private:
    QWidget* buildHeading();
    QWidget* buildFilters();
    QWidget* buildBanner();
    QWidget* buildEmptyState();
    void syncRows();
    void requestRemoval(int row);
    void restored(const ProjectSummary& project);

    ProjectHubState& state_;
    int windowWidth_ = 0;
    StudioSignature* signature_ = nullptr;
    QPushButton* composerToggle_ = nullptr;
    QPushButton* switchProfile_ = nullptr;
    QWidget* composerHolder_ = nullptr;
    ProjectComposer* composer_ = nullptr;
    RoundedBox* banner_ = nullptr;
    QLabel* bannerText_ = nullptr;
    QButtonGroup* filterChips_ = nullptr;
    TextField* search_ = nullptr;
    QLabel* lastOpenedHeading_ = nullptr;
    ProjectListModel* model_ = nullptr;
    ProjectListView* list_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyLine_ = nullptr;
    QPushButton* clearFilters_ = nullptr;
    QPushButton* createFirst_ = nullptr;
    QLabel* countLine_ = nullptr;
    // Where the current row goes when the rows are rebuilt: the project it
    // showed, else the row at the same place (its neighbour after a removal).
    std::optional<std::string> currentId_;
    int currentRow_ = -1;
    bool syncing_ = false;
};

}  // namespace orvella
