/*
 * Turns each store operation into a keychain job and its outcome into a future. Read, write and
 * remove create a job parented to the store, set its key, and pass it to run with a function that
 * maps the job's error code to a result. Failures arrive as error values inside a finished future.
 */
#include "infrastructure/platform/keychain_key_value_store.h"

#include <qt6keychain/keychain.h>

#include "application/async/shared_promise.h"

namespace orvella {
namespace {

// Builds a sentence such as: The secure store could not read "name": reason. It includes the key
// but not the value.
Error storeError(const char* action, const QKeychain::Job& job) {
    return Error{std::string("The secure store could not ") + action + " \"" +
                 job.key().toStdString() + "\": " + job.errorString().toStdString()};
}

// Runs `job` and settles a future with what `answer` makes of it. Jobs belong
// to the store and delete themselves once finished; a job destroyed with the
// store takes its promise along, which cancels the future.
template <typename T, typename Job, typename Answer>
QFuture<T> run(Job* job, Answer answer) {
    const SharedPromise<T> promise;
    job->setAutoDelete(true);
    // Connected before start, so the finish cannot be missed. The answer is computed inside the
    // signal, while the job still exists.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [job, promise, answer] { promise.settle(answer(*job)); });
    job->start();
    return promise.future();
}

}  // namespace

KeychainKeyValueStore::KeychainKeyValueStore(QString service, QObject* parent)
    : QObject(parent), service_(std::move(service)) {}

QFuture<Result<std::optional<QString>>> KeychainKeyValueStore::read(const QString& key) {
    auto* job = new QKeychain::ReadPasswordJob(service_, this);
    job->setKey(key);
    return run<Result<std::optional<QString>>>(
        job, [](QKeychain::ReadPasswordJob& finished) -> Result<std::optional<QString>> {
            switch (finished.error()) {
                case QKeychain::NoError:
                    return std::optional<QString>(finished.textData());
                // A missing entry is a successful read with an empty optional, which keeps it
                // distinct from a stored empty string and from a failure.
                case QKeychain::EntryNotFound:
                    return std::optional<QString>();
                default:
                    return storeError("read", finished);
            }
        });
}

QFuture<Status> KeychainKeyValueStore::write(const QString& key, const QString& value) {
    auto* job = new QKeychain::WritePasswordJob(service_, this);
    job->setKey(key);
    job->setTextData(value);
    return run<Status>(job, [](QKeychain::WritePasswordJob& finished) {
        return finished.error() == QKeychain::NoError ? Status() : storeError("write", finished);
    });
}

QFuture<Status> KeychainKeyValueStore::remove(const QString& key) {
    auto* job = new QKeychain::DeletePasswordJob(service_, this);
    job->setKey(key);
    return run<Status>(job, [](QKeychain::DeletePasswordJob& finished) {
        // Removing a key that is not there counts as success, so remove can be repeated.
        const bool gone =
            finished.error() == QKeychain::NoError || finished.error() == QKeychain::EntryNotFound;
        return gone ? Status() : storeError("remove", finished);
    });
}

}  // namespace orvella
