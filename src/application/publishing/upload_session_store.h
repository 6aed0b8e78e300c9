#pragma once

// The records of unfinished uploads (upload_session_record.h), kept in
// upload_sessions.json in the studio's data folder, which the studio and the
// command-line tool share: {"schemaVersion": 1, "uploads": [...]}.
//
// Every call reads the file afresh; changes are made under the document's
// lock and written atomically (library_document.h), and the file is readable
// by its owner only. A file that cannot be read counts as holding no record:
// losing a record only means the next upload starts from the beginning. At
// most kMaxRecords are kept, the newest.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "domain/common/clock.h"
#include "domain/common/result.h"
#include "domain/publishing/upload_session_record.h"

namespace orvella {

class UploadSessionStore {
public:
    static constexpr const char* kFileName = "upload_sessions.json";
    static constexpr std::size_t kMaxRecords = 32;

    // The clock must outlive the store.
    UploadSessionStore(QString path, const Clock& clock) : path_(std::move(path)), clock_(clock) {}

    const QString& path() const { return path_; }

    // The record of the same upload as `upload` (see sameUpload), if kept.
    std::optional<UploadSessionRecord> find(const UploadSessionRecord& upload) const;
    // Keeps `record` in place of any other record of the same file and
    // destination.
    Status remember(const UploadSessionRecord& record) const;
    // Drops the record of that file and destination.
    Status forget(const UploadSessionRecord& slot) const;

    // What the file holds now.
    UploadSessionRecords load() const;

private:
    Status change(const std::function<void(std::vector<UploadSessionRecord>&)>& edit) const;

    QString path_;
    const Clock& clock_;
};

}  // namespace orvella
