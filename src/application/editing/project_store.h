#pragma once

// Saves and opens Custom Timeline project files (".orvproj").
//
//   save  appends ".orvproj" unless the name already ends with it in any case,
//         creates missing folders, and replaces the file atomically.
//   open  reads a UTF-8 JSON object; a bad member never fails (it takes its
//         default), but a file that is missing, unreadable, too large, nested
//         absurdly deep, not UTF-8, not JSON or not an object is refused with a
//         sentence saying so and no partial project.

#include <QString>

#include "domain/common/json_document.h"
#include "domain/common/result.h"
#include "domain/editing/manual_edit_project.h"

namespace orvella {

class ProjectStore {
public:
    static constexpr const char* kExtension = ".orvproj";

    explicit ProjectStore(JsonDocumentLimits limits = {}) : limits_(limits) {}

    // The path a save to `path` writes: ".orvproj" appended unless present.
    static QString finalPath(const QString& path);

    // Returns the path actually written.
    Result<QString> save(const ManualEditProject& project, const QString& path) const;
    Result<ManualEditProject> open(const QString& path) const;

private:
    JsonDocumentLimits limits_;
};

}  // namespace orvella
