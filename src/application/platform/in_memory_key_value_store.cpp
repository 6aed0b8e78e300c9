#include "application/platform/in_memory_key_value_store.h"

#include <QPointer>

namespace orvella {

InMemoryKeyValueStore::InMemoryKeyValueStore(QObject* parent) : QObject(parent) {}

void InMemoryKeyValueStore::later(QObject* context, std::function<void()> callback) {
    QMetaObject::invokeMethod(
        this,
        [guard = QPointer<QObject>(context), hasContext = context != nullptr,
         callback = std::move(callback)] {
            if (hasContext && guard.isNull()) {
                return;
            }
            callback();
        },
        Qt::QueuedConnection);
}

void InMemoryKeyValueStore::read(const QString& key, QObject* context, ReadCallback done) {
    Result<std::optional<QString>> result = peek(key);
    if (unavailable_) {
        result = Error{unavailable_->toStdString()};
    }
    later(context, [done = std::move(done), result = std::move(result)] { done(result); });
}

void InMemoryKeyValueStore::write(const QString& key, const QString& value, QObject* context,
                                  WriteCallback done) {
    Status status;
    if (unavailable_) {
        status = Error{unavailable_->toStdString()};
    } else {
        values_[key] = value;
    }
    later(context, [done = std::move(done), status] { done(status); });
}

void InMemoryKeyValueStore::remove(const QString& key, QObject* context, WriteCallback done) {
    Status status;
    if (unavailable_) {
        status = Error{unavailable_->toStdString()};
    } else {
        values_.erase(key);
    }
    later(context, [done = std::move(done), status] { done(status); });
}

std::optional<QString> InMemoryKeyValueStore::peek(const QString& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace orvella
