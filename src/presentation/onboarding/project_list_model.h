#pragma once

#include <cstdint>
#include <string>

#include <QAbstractListModel>

#include "domain/library/project_summary.h"

namespace orvella {

class ProjectHubState;

// The hub's shown projects as a list model, one row per entry in library
// order. It reads the state's listing and rebuilds only when the state says
// the listing changed (sync), so a resize or a keystroke elsewhere costs
// nothing. While the hub is busy writing, the rows are disabled.
class ProjectListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        pipelineRole = Qt::UserRole + 1,  // ProjectPipeline as int
        dateTextRole,                     // d/M/yyyy of lastOpenedAt
        openLabelRole,                    // "Open " + name
        removeLabelRole,                  // "Remove " + name + " from library"
    };

    explicit ProjectListModel(const ProjectHubState& state, QObject* parent = nullptr);

    // Follows the state: a reset when the listing changed, a data change
    // when only busy did. True when the rows were rebuilt.
    bool sync();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const ProjectSummary& summary(int row) const;
    // The row that shows the entry `id`, or -1.
    int rowOf(const std::string& id) const;

    static QString openLabel(const QString& name);
    static QString removeLabel(const QString& name);

private:
    const ProjectHubState& state_;
    int rows_ = 0;
    std::uint64_t revision_ = 0;
    bool synced_ = false;
    bool busy_ = false;
};

}  // namespace orvella
