#pragma once

// A SecureKeyValueStore held in memory, for tests and for anything that must
// not touch the user's real keychain. It keeps the asynchronous contract of
// the real store, and can be made unavailable to exercise failure paths.

#include <map>
#include <optional>

#include <QObject>

#include "application/platform/secure_key_value_store.h"

namespace orvella {

class InMemoryKeyValueStore final : public QObject, public SecureKeyValueStore {
public:
    explicit InMemoryKeyValueStore(QObject* parent = nullptr);

    void read(const QString& key, QObject* context, ReadCallback done) override;
    void write(const QString& key, const QString& value, QObject* context,
               WriteCallback done) override;
    void remove(const QString& key, QObject* context, WriteCallback done) override;

    // While set, every operation fails with this sentence and changes nothing.
    void setUnavailable(std::optional<QString> message) { unavailable_ = std::move(message); }

    // What the store holds now, read synchronously for assertions.
    std::optional<QString> peek(const QString& key) const;

private:
    // Runs `callback` later on the event loop unless `context` died meanwhile.
    void later(QObject* context, std::function<void()> callback);

    std::map<QString, QString> values_;
    std::optional<QString> unavailable_;
};

}  // namespace orvella
