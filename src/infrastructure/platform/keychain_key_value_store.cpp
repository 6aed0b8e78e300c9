#include "infrastructure/platform/keychain_key_value_store.h"

#include <qt6keychain/keychain.h>

namespace orvella {
namespace {

Error storeError(const char* action, const QKeychain::Job& job) {
    return Error{std::string("The secure store could not ") + action + " \"" +
                 job.key().toStdString() + "\": " + job.errorString().toStdString()};
}

// Jobs delete themselves once finished; the callback is tied to `context`
// when there is one, so it never runs for a caller that is gone.
template <typename Job, typename Handler>
void start(Job* job, QObject* context, Handler handler) {
    job->setAutoDelete(true);
    QObject* receiver = context != nullptr ? context : job;
    QObject::connect(job, &QKeychain::Job::finished, receiver,
                     [job, handler = std::move(handler)] { handler(*job); });
    job->start();
}

}  // namespace

KeychainKeyValueStore::KeychainKeyValueStore(QString service, QObject* parent)
    : QObject(parent), service_(std::move(service)) {}

void KeychainKeyValueStore::read(const QString& key, QObject* context, ReadCallback done) {
    auto* job = new QKeychain::ReadPasswordJob(service_, this);
    job->setKey(key);
    start(job, context, [done = std::move(done)](QKeychain::ReadPasswordJob& finished) {
        switch (finished.error()) {
            case QKeychain::NoError:
                done(std::optional<QString>(finished.textData()));
                return;
            case QKeychain::EntryNotFound:
                done(std::optional<QString>());
                return;
            default:
                done(storeError("read", finished));
        }
    });
}

void KeychainKeyValueStore::write(const QString& key, const QString& value, QObject* context,
                                  WriteCallback done) {
    auto* job = new QKeychain::WritePasswordJob(service_, this);
    job->setKey(key);
    job->setTextData(value);
    start(job, context, [done = std::move(done)](QKeychain::WritePasswordJob& finished) {
        done(finished.error() == QKeychain::NoError ? Status() : storeError("write", finished));
    });
}

void KeychainKeyValueStore::remove(const QString& key, QObject* context, WriteCallback done) {
    auto* job = new QKeychain::DeletePasswordJob(service_, this);
    job->setKey(key);
    start(job, context, [done = std::move(done)](QKeychain::DeletePasswordJob& finished) {
        const bool gone =
            finished.error() == QKeychain::NoError || finished.error() == QKeychain::EntryNotFound;
        done(gone ? Status() : storeError("remove", finished));
    });
}

}  // namespace orvella
