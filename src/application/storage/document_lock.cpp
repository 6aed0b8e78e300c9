/*
 * Gives one holder at a time the right to save a document. acquire() first takes a mutex shared by
 * the threads of this process, then a ".lock" file next to the document that keeps other processes
 * out. One deadline covers both waits, and the returned DocumentLock holds both until it is
 * destroyed.
 */
#include "application/storage/document_lock.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace orvella {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::string describe(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

// One mutex per document for the whole process; entries go when no lock
// refers to them any more.
std::shared_ptr<std::timed_mutex> mutexFor(const QString& key) {
    static std::mutex registryMutex;
    static std::map<QString, std::weak_ptr<std::timed_mutex>> registry;
    // Guards the map only for the lookup; waiting for a document happens later, outside it.
    const std::lock_guard guard(registryMutex);
    for (auto it = registry.begin(); it != registry.end();) {
        it = it->second.expired() ? registry.erase(it) : std::next(it);
    }
    auto& slot = registry[key];
    // A new slot is an empty weak_ptr, so lock() gives null and a mutex is made. The registry
    // never keeps a mutex alive; the locks using it do.
    auto mutex = slot.lock();
    if (!mutex) {
        mutex = std::make_shared<std::timed_mutex>();
        slot = mutex;
    }
    return mutex;
}

// The document's path with its (existing) folder resolved, so that
// "a/./b.json" and a link to "a" name the same lock.
QString lockKey(const QFileInfo& document) {
    // canonicalFilePath() is empty for a missing path, so acquire() creates the folder before
    // asking for the key. Only the folder is resolved, as the document itself may not exist yet.
    QString key = QFileInfo(document.absolutePath()).canonicalFilePath() + QLatin1Char('/') +
                  document.fileName();
#ifdef Q_OS_WIN
    key = key.toCaseFolded();
#endif
    return key;
}

}  // namespace

DocumentLock::DocumentLock() = default;
DocumentLock::DocumentLock(DocumentLock&&) noexcept = default;
DocumentLock& DocumentLock::operator=(DocumentLock&&) noexcept = default;
DocumentLock::~DocumentLock() = default;

Result<DocumentLock> DocumentLock::acquire(const QString& documentPath,
                                           std::chrono::milliseconds timeout) {
    const auto deadline = SteadyClock::now() + timeout;
    const QFileInfo document(documentPath);
    if (!QDir().mkpath(document.absolutePath())) {
        return Result<DocumentLock>::failure("Could not create the folder " +
                                             describe(document.absolutePath()) + ".");
    }
    const std::string busy =
        "Could not write " + describe(documentPath) + ": another save of it is still running.";

    DocumentLock lock;
    // mutex_ shares ownership of the mutex that guard_ locks, so it must be set first and stay
    // alive while guard_ holds it.
    lock.mutex_ = mutexFor(lockKey(document));
    lock.guard_ = std::unique_lock(*lock.mutex_, std::defer_lock);
    if (!lock.guard_.try_lock_until(deadline)) {
        return Result<DocumentLock>::failure(busy);
    }

    lock.file_ = std::make_unique<QLockFile>(documentPath + QStringLiteral(".lock"));
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    // With a 5000 ms timeout and 1200 ms spent so far, 3800 ms remain. The lower bound matters
    // because tryLock() waits forever on a negative value; the upper one, a day, fits an int.
    const auto waitMillis = std::clamp<std::int64_t>(left.count(), 0, 24 * 3600 * 1000);
    if (!lock.file_->tryLock(static_cast<int>(waitMillis))) {
        switch (lock.file_->error()) {
            // Another holder kept the lock file for the whole wait, so the text is the same as for
            // the mutex.
            case QLockFile::LockFailedError:
                return Result<DocumentLock>::failure(busy);
            case QLockFile::PermissionError:
                return Result<DocumentLock>::failure("Could not write " + describe(documentPath) +
                                                     ": permission denied.");
            default:
                return Result<DocumentLock>::failure(
                    "Could not write " + describe(documentPath) + ": the lock file " +
                    describe(documentPath + QStringLiteral(".lock")) + " could not be created.");
        }
    }
    return lock;
}

}  // namespace orvella
