/*
 * Keeps string values in a map and answers each request with a finished future. Every operation
 * checks `unavailable_` first, so a failing store leaves its values untouched and they are there
 * again once the message is cleared.
 */
#include "testing/in_memory_key_value_store.h"

#include "application/async/ready_future.h"

namespace orvella {

QFuture<Result<std::optional<QString>>> InMemoryKeyValueStore::read(const QString& key) {
    if (unavailable_) {
        return readyFuture(Result<std::optional<QString>>(Error{unavailable_->toStdString()}));
    }
    // A missing key is a success holding nullopt, not an Error.
    return readyFuture(Result<std::optional<QString>>(peek(key)));
}

QFuture<Status> InMemoryKeyValueStore::write(const QString& key, const QString& value) {
    if (unavailable_) {
        return readyFuture(Status(Error{unavailable_->toStdString()}));
    }
    values_[key] = value;
    return readyFuture(Status());
}

QFuture<Status> InMemoryKeyValueStore::remove(const QString& key) {
    if (unavailable_) {
        return readyFuture(Status(Error{unavailable_->toStdString()}));
    }
    // Removing an absent key also succeeds.
    values_.erase(key);
    return readyFuture(Status());
}

// Ignores `unavailable_`, so values can be inspected even while operations fail.
std::optional<QString> InMemoryKeyValueStore::peek(const QString& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace orvella
