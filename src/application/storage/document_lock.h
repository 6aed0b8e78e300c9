#pragma once

// Serialises the read-modify-write cycles of one document.
//
// Two saves of the same file overlap when they come from two threads, from two
// store objects, or from two running copies of the studio; each reads the old
// document and the later write silently drops what the earlier one changed.
// A DocumentLock excludes all three while it lives: a mutex per file inside
// the process (paths are compared after resolving ".", ".." and links) and a
// lock file beside the document ("<name>.lock", QLockFile) between processes.
// A lock file left by a process that died is taken over.

#include <chrono>
#include <memory>
#include <mutex>

#include <QString>

#include "domain/common/result.h"

class QLockFile;

namespace orvella {

class DocumentLock {
public:
    // Creates the document's folder when it is missing, then waits at most
    // `timeout` for the lock.
    static Result<DocumentLock> acquire(const QString& documentPath,
                                        std::chrono::milliseconds timeout);

    DocumentLock(DocumentLock&&) noexcept;
    DocumentLock& operator=(DocumentLock&&) noexcept;
    ~DocumentLock();

private:
    DocumentLock();

    // Declared in the order they are taken; released in reverse.
    std::shared_ptr<std::timed_mutex> mutex_;
    std::unique_lock<std::timed_mutex> guard_;
    std::unique_ptr<QLockFile> file_;
};

}  // namespace orvella
