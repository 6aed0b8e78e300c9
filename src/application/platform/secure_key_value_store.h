#pragma once

// The platform's secure key-value store (Windows Credential Manager, the
// Secret Service on Linux), where OAuth credentials live.
//
// Every operation is asynchronous: its callback runs exactly once, later, on
// the event loop (never inside the call), and not at all when `context` has
// been destroyed by then. A null `context` means the caller outlives the call.

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

#include "domain/common/result.h"

namespace orvella {

class SecureKeyValueStore {
public:
    // The stored text, none when the key holds nothing, or why the store
    // could not be read.
    using ReadCallback = std::function<void(Result<std::optional<QString>> value)>;
    using WriteCallback = std::function<void(Status status)>;

    virtual ~SecureKeyValueStore() = default;

    virtual void read(const QString& key, QObject* context, ReadCallback done) = 0;
    // Replaces whatever the key held.
    virtual void write(const QString& key, const QString& value, QObject* context,
                       WriteCallback done) = 0;
    // Removing a key that holds nothing succeeds.
    virtual void remove(const QString& key, QObject* context, WriteCallback done) = 0;
};

}  // namespace orvella
