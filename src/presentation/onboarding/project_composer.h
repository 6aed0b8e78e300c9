#pragma once

#include <QFrame>

#include "domain/library/project_pipeline.h"
#include "presentation/shared/tile_button.h"

class QPushButton;

namespace orvella {

class AnimatedValue;
class ProjectHubState;
class TextField;
class IconView;

// A workflow to choose in the composer: its name and what it does, with a
// check mark when chosen. The fill follows the choice over 200 ms (at once
// with reduced motion).
class WorkflowCard : public TileButton {
    Q_OBJECT

public:
    static constexpr int kFillMilliseconds = 200;

    WorkflowCard(ProjectPipeline pipeline, const QString& description, QWidget* parent = nullptr);

    ProjectPipeline pipeline() const { return pipeline_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectPipeline pipeline_;
    IconView* mark_;
    AnimatedValue* fill_;
    bool selected_ = false;
};

// The hub's "New project" panel: the project name, the two workflow cards
// and "Create project" ("Saving project…" while a save runs).
class ProjectComposer : public QFrame {
    Q_OBJECT

public:
    explicit ProjectComposer(ProjectHubState& state, QWidget* parent = nullptr);

    TextField* nameField() const { return nameField_; }
    WorkflowCard* card(ProjectPipeline pipeline) const;
    QPushButton* createButton() const { return create_; }

    void refresh();

private:
    ProjectHubState& state_;
    TextField* nameField_;
    WorkflowCard* automatic_;
    WorkflowCard* custom_;
    QPushButton* create_;
};

}  // namespace orvella
