#pragma once

#include <optional>

#include <QString>

#include "domain/library/project_pipeline.h"
#include "presentation/shared/screen_callbacks.h"

namespace orvella {

// What the project hub hands to the project workspace it opens.
struct ProjectWorkspaceRequest {
    QString projectName;
    std::optional<QString> projectFilePath;
    // custom when the project has a saved project file, else its pipeline.
    ProjectPipeline workflow = ProjectPipeline::simple;
    // Set only when the project was created by the tour's last hub step.
    bool guidedTour = false;
    TutorialCompleted tutorialCompleted;
    // Handed to the Custom Timeline editor, which calls it whenever it saves
    // the project file.
    ProjectFileSaved onProjectFileSaved;
};

}  // namespace orvella
