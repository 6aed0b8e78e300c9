/*
 * Reads and writes the records of interrupted uploads as JSON, and decides whether two records
 * describe the same upload. Reading goes entry by entry: one that lacks a required field yields
 * nothing and is skipped, so a damaged entry does not cost the others. The reader and the writer
 * spell the same keys separately, so a key renamed in one must be renamed in the other.
 */
#include "domain/publishing/upload_session_record.h"

#include "domain/common/json_fields.h"

namespace orvella {
namespace {

constexpr int kSchemaVersion = 1;

std::optional<std::int64_t> wholeNumber(const JsonFields& fields, std::string_view key) {
    const JsonValue value = fields.value(key);
    if (!value.isInteger()) {
        return std::nullopt;
    }
    return value.asInteger();
}

}  // namespace

// Stricter than sameSlot: a file rendered again to the same path keeps its slot, but a new size or
// modification time stops the match. Two absent accounts count as equal, while an absent one never
// equals a named one.
bool UploadSessionRecord::sameUpload(const UploadSessionRecord& other) const {
    return sameSlot(other) && size == other.size && modifiedMs == other.modifiedMs &&
           account == other.account && metadataDigest == other.metadataDigest;
}

std::optional<UploadSessionRecord> UploadSessionRecord::fromJson(const JsonValue& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    const JsonFields fields(value);
    const auto target = enumFromName<PublishTarget>(fields.text("target").value_or(""));
    auto path = fields.text("path");
    const auto size = wholeNumber(fields, "size");
    const auto modified = wholeNumber(fields, "modifiedMs");
    auto account = fields.text("account");
    auto digest = fields.text("metadataDigest");
    auto sessionUrl = fields.text("sessionUrl");
    // The account and the digest are not required: a missing account stays absent and a missing
    // digest becomes empty. A size of 0 passes, a negative one rejects the entry, and the
    // modification time may be negative.
    if (!target || !path || !size || *size < 0 || !modified || !sessionUrl) {
        return std::nullopt;
    }
    return UploadSessionRecord{.target = *target,
                               .path = std::move(*path),
                               .size = *size,
                               .modifiedMs = *modified,
                               .account = std::move(account),
                               .metadataDigest = digest.value_or(""),
                               .sessionUrl = std::move(*sessionUrl)};
}

void UploadSessionRecord::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("target", target);
    sink.member("path", path);
    sink.member("size", size);
    sink.member("modifiedMs", modifiedMs);
    sink.member("account", account);
    sink.member("metadataDigest", metadataDigest);
    sink.member("sessionUrl", sessionUrl);
    sink.endObject();
}

UploadSessionRecords UploadSessionRecords::fromJson(const JsonValue& value) {
    UploadSessionRecords records;
    if (!value.isObject()) {
        return records;
    }
    // Kept entries stay in document order, and duplicates are not merged.
    for (const JsonValue entry : value["uploads"].elements()) {
        if (auto record = UploadSessionRecord::fromJson(entry)) {
            records.uploads.push_back(std::move(*record));
        }
    }
    return records;
}

void UploadSessionRecords::write(JsonSink& sink) const {
    sink.beginObject();
    sink.member("schemaVersion", kSchemaVersion);
    sink.key("uploads");
    sink.beginArray();
    for (const UploadSessionRecord& record : uploads) {
        record.write(sink);
    }
    sink.endArray();
    sink.endObject();
}

}  // namespace orvella
