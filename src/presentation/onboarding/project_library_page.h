#pragma once

#include <vector>

#include <QWidget>

#include "domain/library/project_summary.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvella {

class ProjectComposer;
class ProjectHubState;
class RoundedBox;
class StudioSignature;
class TextField;

// The hub's ready page, top to bottom: the heading (with the frame drawing on
// wide windows) and the composer toggle, "Your projects", the composer, the
// error banner, the filters and search, the library panel with one row per
// shown project (or an empty state), the count line and a tip. The hub
// screen tells it the window size the layout depends on.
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

private:
    QWidget* buildHeading();
    QWidget* buildFilters();
    QWidget* buildBanner();
    void rebuildRows(const std::vector<ProjectSummary>& shown);

    ProjectHubState& state_;
    int windowWidth_ = 0;
    StudioSignature* signature_ = nullptr;
    QPushButton* composerToggle_ = nullptr;
    QPushButton* switchProfile_ = nullptr;
    QWidget* composerHolder_ = nullptr;
    ProjectComposer* composer_ = nullptr;
    RoundedBox* banner_ = nullptr;
    QLabel* bannerText_ = nullptr;
    std::vector<QPushButton*> filterChips_;
    TextField* search_ = nullptr;
    QLabel* lastOpenedHeading_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QLabel* countLine_ = nullptr;
    // What the rows show now, so typing elsewhere does not rebuild them.
    std::vector<ProjectSummary> shownRows_;
    bool rowsBusy_ = false;
    bool rowsWithDate_ = false;
    bool rowsBuilt_ = false;
};

}  // namespace orvella
