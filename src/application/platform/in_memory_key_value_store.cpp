/*
 * Keeps strings in a map and answers read, write and remove with futures that are already finished
 * when returned. These three look at unavailable_ first, so a set message becomes an Error before
 * values_ is touched; peek skips that check and still shows what is held.
 */
#include "application/platform/in_memory_key_value_store.h"

#include <QPromise>

namespace orvella {
namespace {

template <typename T>
QFuture<T> finished(T value) {
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return promise.future();
}

}  // namespace

QFuture<Result<std::optional<QString>>> InMemoryKeyValueStore::read(const QString& key) {
    if (unavailable_) {
        return finished(Result<std::optional<QString>>(Error{unavailable_->toStdString()}));
    }
    return finished(Result<std::optional<QString>>(peek(key)));
}

QFuture<Status> InMemoryKeyValueStore::write(const QString& key, const QString& value) {
    if (unavailable_) {
        return finished(Status(Error{unavailable_->toStdString()}));
    }
    values_[key] = value;
    return finished(Status());
}

QFuture<Status> InMemoryKeyValueStore::remove(const QString& key) {
    if (unavailable_) {
        return finished(Status(Error{unavailable_->toStdString()}));
    }
    // Erasing an absent key does nothing to a std::map, so removing the same key twice succeeds
    // both times.
    values_.erase(key);
    return finished(Status());
}

std::optional<QString> InMemoryKeyValueStore::peek(const QString& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace orvella
