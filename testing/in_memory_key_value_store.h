#pragma once

// A SecureKeyValueStore held in memory, for tests: it never touches the
// user's real keychain. Its futures are finished at once; the
// callers' whenFinished still answers from the event loop, as with the real
// store. It can be made unavailable to exercise failure paths.

#include <map>
#include <optional>

#include "application/platform/secure_key_value_store.h"

namespace orvella {

class InMemoryKeyValueStore final : public SecureKeyValueStore {
public:
    QFuture<Result<std::optional<QString>>> read(const QString& key) override;
    QFuture<Status> write(const QString& key, const QString& value) override;
    QFuture<Status> remove(const QString& key) override;

    // While set, every operation fails with this sentence and changes nothing.
    void setUnavailable(std::optional<QString> message) { unavailable_ = std::move(message); }

    // What the store holds now, read synchronously for assertions.
    std::optional<QString> peek(const QString& key) const;

private:
    std::map<QString, QString> values_;
    std::optional<QString> unavailable_;
};

}  // namespace orvella
