#pragma once

// One project of the library, whichever workflow it uses. A Custom Timeline
// project also points to its project file once the editor has saved it.

#include <cstddef>
#include <optional>
#include <string>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/library/date_time.h"
#include "domain/library/entry_defaults.h"
#include "domain/library/project_pipeline.h"

namespace orvella {

struct ProjectSummary {
    std::string id;
    std::string name = "Untitled project";
    ProjectPipeline pipeline = ProjectPipeline::simple;
    std::string ownerId;  // "" when unknown
    DateTime createdAt;
    DateTime lastOpenedAt;  // the library is sorted by it
    std::optional<std::string> projectFilePath;

    // Lenient: "id", "name" and "ownerId" in their text form, a fresh identity
    // from `defaults` for a missing or null "id"; "pipeline" by exact value
    // name, else simple; the times parsed leniently, else the read's local
    // time; "projectFilePath" only when it is JSON text.
    static ProjectSummary fromJson(const JsonValue& value, EntryDefaults& defaults);
    // Exactly the seven keys, in declaration order; no file path is null.
    void write(JsonSink& sink) const;
    Json toJson() const { return toJsonValue(*this); }

    std::size_t hashValue() const;
    friend bool operator==(const ProjectSummary&, const ProjectSummary&) = default;
};

}  // namespace orvella
