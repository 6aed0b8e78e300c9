/*
 * Reads and writes one library project as a JSON object. Reading starts from a default summary and
 * replaces what the JSON supplies, so unusable fields do not reject the entry; identity and times
 * fall back to the EntryDefaults shared by the whole read.
 */
#include "domain/library/project_summary.h"

#include "domain/common/hashing.h"
#include "domain/common/json_fields.h"

namespace orvella {
namespace {

// Both a missing value and text that DateTime::parse refuses end in the fallback.
DateTime readDateTime(const JsonFields& fields, std::string_view key, const DateTime& fallback) {
    const auto text = textForm(fields.value(key));
    if (!text) {
        return fallback;
    }
    return DateTime::parse(*text).value_or(fallback);
}

}  // namespace

ProjectSummary ProjectSummary::fromJson(const JsonValue& value, EntryDefaults& defaults) {
    const JsonFields fields(value);
    ProjectSummary summary;
    auto id = textForm(fields.value("id"));
    // The conditional asks for a new identity only when none was read; value_or would draw one
    // from the source every time.
    summary.id = id ? std::move(*id) : defaults.newIdentity();
    summary.name = textForm(fields.value("name")).value_or(summary.name);
    summary.pipeline = fields.enumeration("pipeline", summary.pipeline);
    summary.ownerId = textForm(fields.value("ownerId")).value_or(summary.ownerId);
    summary.createdAt = readDateTime(fields, "createdAt", defaults.localNow());
    summary.lastOpenedAt = readDateTime(fields, "lastOpenedAt", defaults.localNow());
    const JsonValue path = fields.value("projectFilePath");
    if (path.isString()) {
        summary.projectFilePath = std::string(path.asString());
    }
    return summary;
}

void ProjectSummary::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("id", id);
    sink.member("name", name);
    sink.member("pipeline", pipeline);
    sink.member("ownerId", ownerId);
    sink.member("createdAt", createdAt.toString());
    sink.member("lastOpenedAt", lastOpenedAt.toString());
    sink.member("projectFilePath", projectFilePath);
    sink.endObject();
}

std::size_t ProjectSummary::hashValue() const {
    // Covers the same fields as the defaulted equality, so equal summaries hash alike; a new field
    // belongs here too.
    return hashFields(id, name, pipeline, ownerId, createdAt, lastOpenedAt, projectFilePath);
}

}  // namespace orvella
