/*
 * Keeps a short list of upload records in one JSON document, with nothing cached between calls.
 * Lookups go through load(), and edits go through change(), which hands the current list to a
 * function and writes back what it leaves. find() matches by sameUpload(), while remember() and
 * forget() match by sameSlot().
 */
#include "application/publishing/upload_session_store.h"

#include <algorithm>

#include <QFile>

#include "application/library/library_document.h"

namespace orvella {
namespace {

UploadSessionRecords recordsIn(const LibraryDocument::Contents& contents) {
    return UploadSessionRecords::fromJson(contents.object());
}

}  // namespace

UploadSessionRecords UploadSessionStore::load() const {
    const LibraryDocument document(path_, clock_, {});
    const auto contents = document.read();
    return contents ? recordsIn(contents.value()) : UploadSessionRecords{};
}

std::optional<UploadSessionRecord> UploadSessionStore::find(
    const UploadSessionRecord& upload) const {
    for (const UploadSessionRecord& record : load().uploads) {
        if (record.sameUpload(upload)) {
            return record;
        }
    }
    return std::nullopt;
}

Status UploadSessionStore::remember(const UploadSessionRecord& record) const {
    return change([&](std::vector<UploadSessionRecord>& uploads) {
        // Removing the slot's old record first leaves at most one per slot and puts the new one
        // last, so the list runs from oldest to newest.
        std::erase_if(uploads, [&](const auto& kept) { return kept.sameSlot(record); });
        uploads.push_back(record);
        // The surplus is cut from the front, where the oldest are. With 33 records, end() - 32
        // points at the second one, so just the first is erased.
        if (uploads.size() > kMaxRecords) {
            uploads.erase(uploads.begin(),
                          uploads.end() - static_cast<std::ptrdiff_t>(kMaxRecords));
        }
    });
}

Status UploadSessionStore::forget(const UploadSessionRecord& slot) const {
    // Without a file there is nothing to drop, and going on would write a document just to hold an
    // empty list.
    if (!QFile::exists(path_)) {
        return {};
    }
    return change([&](std::vector<UploadSessionRecord>& uploads) {
        std::erase_if(uploads, [&](const auto& kept) { return kept.sameSlot(slot); });
    });
}

Status UploadSessionStore::change(
    const std::function<void(std::vector<UploadSessionRecord>&)>& edit) const {
    const LibraryDocument document(path_, clock_, {});
    // The edit works on the contents replace() supplies under its lock, not on an earlier load(),
    // so a record the other program has just added is not lost.
    const Status written = document.replace([&](const LibraryDocument::Contents& contents) {
        UploadSessionRecords records = recordsIn(contents);
        edit(records.uploads);
        return toDocumentText(records);
    });
    if (written) {
        // Session addresses are the user's business alone.
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return written;
}

}  // namespace orvella
