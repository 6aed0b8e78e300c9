/*
 * Presents the hub state's shown projects as rows without copying them: the model keeps a row
 * count, the listing revision and the busy flag, and reads the projects from the state. sync() is
 * what moves those three forward, so it has to run after the state changes.
 */
#include "presentation/onboarding/project_list_model.h"

#include "presentation/onboarding/project_hub_state.h"
#include "presentation/onboarding/project_row_delegate.h"

namespace orvella {

ProjectListModel::ProjectListModel(const ProjectHubState& state, QObject* parent)
    : QAbstractListModel(parent), state_(state) {
    sync();
}

bool ProjectListModel::sync() {
    // synced_ forces the first reset even if the state's revision equals the initial 0.
    if (!synced_ || revision_ != state_.listingRevision()) {
        beginResetModel();
        synced_ = true;
        revision_ = state_.listingRevision();
        rows_ = state_.shownCount();
        busy_ = state_.busy();
        endResetModel();
        return true;
    }
    if (busy_ != state_.busy()) {
        busy_ = state_.busy();
        // With no rows, index(rows_ - 1) would be invalid.
        if (rows_ > 0) {
            emit dataChanged(index(0), index(rows_ - 1));
        }
    }
    return false;
}

int ProjectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

// Does no range check; data() and rowOf() keep the row in range before calling.
const ProjectSummary& ProjectListModel::summary(int row) const {
    return state_.shownProject(row);
}

int ProjectListModel::rowOf(const std::string& id) const {
    for (int row = 0; row < rows_; ++row) {
        if (summary(row).id == id) {
            return row;
        }
    }
    return -1;
}

QString ProjectListModel::openLabel(const QString& name) {
    return QStringLiteral("Open ") + name;
}

QString ProjectListModel::removeLabel(const QString& name) {
    return QStringLiteral("Remove ") + name + QStringLiteral(" from library");
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const {
    // The state may shrink before the next sync(). If rows_ is 5 and the state now shows 3, row 4
    // yields an empty value instead of a read past the listing.
    if (!index.isValid() || index.row() >= rows_ || index.row() >= state_.shownCount()) {
        return {};
    }
    const ProjectSummary& project = summary(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return QString::fromStdString(project.name);
        case Qt::AccessibleDescriptionRole:
            return QString::fromUtf8(projectPipelineLabel(project.pipeline).data());
        case pipelineRole:
            return static_cast<int>(project.pipeline);
        case dateTextRole:
            return ProjectRowDelegate::dateText(project.lastOpenedAt);
        case openLabelRole:
            return openLabel(QString::fromStdString(project.name));
        case removeLabelRole:
            return removeLabel(QString::fromStdString(project.name));
        default:
            return {};
    }
}

Qt::ItemFlags ProjectListModel::flags(const QModelIndex& index) const {
    // Dropping the flags is what disables rows while busy, for the accessible buttons as well.
    if (!index.isValid() || busy_) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace orvella
