/*
 * Reads a document with a size check ahead of the parser, and replaces it in a guarded sequence:
 * lock, read, compose, set a damaged file aside, write. Each step that can fail returns its error
 * before the next one runs. Damage is not such a failure; it travels inside Contents for the
 * caller to judge.
 */
#include "application/library/library_document.h"

#include <QDateTime>
#include <QFileInfo>

#include "application/storage/document_file.h"
#include "application/storage/document_lock.h"

namespace orvella {

Result<LibraryDocument::Contents> LibraryDocument::read() const {
    Contents contents;
    // An oversized library is a damaged library, not an I/O failure: it reads
    // as empty like any other unreadable document, without reading a byte.
    const QFileInfo info(path_);
    if (info.isFile() && static_cast<std::size_t>(info.size()) > options_.limits.maxBytes) {
        contents.exists = true;
        contents.parsed.error = {JsonDocumentProblem::tooLarge,
                                 "The document is too large (" +
                                     describeByteCount(static_cast<std::size_t>(info.size())) +
                                     "; the limit is " +
                                     describeByteCount(options_.limits.maxBytes) + ")."};
        return contents;
    }
    auto decoded = DocumentFile::read(path_, options_.limits);
    if (!decoded) {
        return decoded.error();
    }
    contents.exists = decoded->exists;
    contents.parsed = std::move(decoded).value().parsed;
    return contents;
}

Status LibraryDocument::replace(const Compose& compose) const {
    // Held until this function returns, so no other replacement can slip in between the read and
    // the write.
    const auto lock = DocumentLock::acquire(path_, options_.lockTimeout);
    if (!lock) {
        return lock.error();
    }
    const auto contents = read();
    if (!contents) {
        return contents.error();
    }
    // Composed from the contents in memory, before the file is renamed below.
    const std::string text = compose(contents.value());
    // A missing file has nothing to keep, and a readable object is simply overwritten.
    if (contents->exists && !contents->isObject()) {
        const auto millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch())
                .count();
        const auto keptAside =
            DocumentFile::keepAside(path_, QDateTime::fromMSecsSinceEpoch(millis));
        // Stopping here leaves the damaged document unwritten when it could not be renamed.
        if (!keptAside) {
            return keptAside.error();
        }
    }
    return DocumentFile::writeBytes(path_, text);
}

}  // namespace orvella
