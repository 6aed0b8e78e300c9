#pragma once

// The secure key-value store of the system through QtKeychain: the Windows
// Credential Manager on Windows, the Secret Service (GNOME Keyring, KWallet)
// on Linux. Entries are filed under one service name. There is no plain-text
// fallback: without a keychain every operation fails with a sentence.

#include <QObject>
#include <QString>

#include "application/platform/secure_key_value_store.h"

namespace orvella {

class KeychainKeyValueStore final : public QObject, public SecureKeyValueStore {
public:
    explicit KeychainKeyValueStore(QString service = QStringLiteral("Orvella"),
                                   QObject* parent = nullptr);

    QFuture<Result<std::optional<QString>>> read(const QString& key) override;
    QFuture<Status> write(const QString& key, const QString& value) override;
    QFuture<Status> remove(const QString& key) override;

private:
    QString service_;
};

}  // namespace orvella
