#pragma once

// The platform's secure key-value store (Windows Credential Manager, the
// Secret Service on Linux), where OAuth credentials live.
//
// Every operation is asynchronous and answers through a QFuture; callers wait
// with whenFinished (application/async/when_finished.h). Failures travel
// inside the result as a sentence. Destroying the store cancels what is still
// pending.

#include <optional>

#include <QFuture>
#include <QString>

#include "domain/common/result.h"

namespace orvella {

class SecureKeyValueStore {
public:
    virtual ~SecureKeyValueStore() = default;

    // The stored text, none when the key holds nothing, or why the store
    // could not be read.
    virtual QFuture<Result<std::optional<QString>>> read(const QString& key) = 0;
    // Replaces whatever the key held.
    virtual QFuture<Status> write(const QString& key, const QString& value) = 0;
    // Removing a key that holds nothing succeeds.
    virtual QFuture<Status> remove(const QString& key) = 0;
};

}  // namespace orvella
