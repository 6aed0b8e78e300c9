#pragma once

// Where an interrupted upload can go on: one rendered file, one destination
// and account, and the upload session the platform opened for it. Kept in the
// studio's data folder between runs, so a later publish of the same unchanged
// file to the same account asks that session how far it got instead of
// sending everything again. It holds no token: requests to the session carry
// the account's own credentials.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/common/json_value.h"
#include "domain/common/json_writer.h"
#include "domain/publishing/publish_target.h"

namespace orvella {

struct UploadSessionRecord {
    PublishTarget target = PublishTarget::youtubeShort;
    std::string path;  // absolute
    std::int64_t size = 0;
    std::int64_t modifiedMs = 0;         // the file's modification time, ms since the epoch
    std::optional<std::string> account;  // the account's display name, when known
    // A digest of what the session was opened with (title, description,
    // privacy...): a session opened with other words would publish those.
    std::string metadataDigest;
    std::string sessionUrl;

    // Whether `other` records the same upload: the same destination, file,
    // size, modification time, account and metadata (the session aside).
    bool sameUpload(const UploadSessionRecord& other) const;
    // Whether both are about the same file at the same destination.
    bool sameSlot(const UploadSessionRecord& other) const {
        return target == other.target && path == other.path;
    }

    // Nothing when the entry lacks what a resume needs.
    static std::optional<UploadSessionRecord> fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;

    friend bool operator==(const UploadSessionRecord&, const UploadSessionRecord&) = default;
};

// The document that holds them: {"schemaVersion": 1, "uploads": [...]}.
struct UploadSessionRecords {
    std::vector<UploadSessionRecord> uploads;

    // Entries that cannot be read are left out.
    static UploadSessionRecords fromJson(const JsonValue& value);
    void write(JsonSink& sink) const;
};

}  // namespace orvella
