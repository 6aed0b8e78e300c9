/*
 * Turns projects into document files and back, passing file errors on to the caller unchanged.
 */
#include "application/editing/project_store.h"

#include <QDir>

#include "application/storage/document_file.h"

namespace orvella {

// "cut" becomes "cut.orvproj" and "cut.json" becomes "cut.json.orvproj", while "Cut.ORVPROJ" stays
// as it is.
QString ProjectStore::finalPath(const QString& path) {
    if (path.endsWith(QLatin1String(kExtension), Qt::CaseInsensitive)) {
        return path;
    }
    return path + QLatin1String(kExtension);
}

Result<QString> ProjectStore::save(const ManualEditProject& project, const QString& path) const {
    const QString target = finalPath(path);
    const auto written = DocumentFile::writeBytes(target, toDocumentText(project));
    if (!written) {
        return written.error();
    }
    return target;
}

Result<ManualEditProject> ProjectStore::open(const QString& path) const {
    const auto tree = DocumentFile::open(path, limits_);
    if (!tree) {
        return tree.error();
    }
    const JsonValue root = tree->root();
    // Valid JSON can still have an array or number at its root, which holds no project members.
    if (!root.isObject()) {
        return Result<ManualEditProject>::failure("Project file must contain a JSON object.");
    }
    return ManualEditProject::fromJson(root);
}

}  // namespace orvella
