#include "infrastructure/platform/keychain_key_value_store.h"

#include <QDBusConnectionInterface>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/future_test_support.h"
#include "support/private_session_bus.h"
#include "support/wait_until.h"

namespace orvella {
namespace {

// The real store against a real Secret Service: GNOME Keyring on a private
// session bus, with a fresh keyring in a temporary home. The keychain library
// keeps its first session bus for the life of the process and ends the
// process when that bus goes away, so the bus and the keyring are set up once
// and left to end with the process.
class SecretService {
public:
    SecretService() {
        if (!bus.ok()) {
            problem = bus.problem();
            return;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
        qputenv("HOME", home.path().toUtf8());
        test::PrivateSessionBus::endWithThisProcess(keyring);
        keyring.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
        if (!keyring.waitForStarted(10000)) {
            problem = "gnome-keyring-daemon: " + keyring.errorString();
            return;
        }
        keyring.write("orvella-test-password");
        keyring.closeWriteChannel();
        QDBusConnection watcher = bus.connect();
        if (!test::waitUntil([&] {
                return watcher.interface()->isServiceRegistered("org.freedesktop.secrets").value();
            })) {
            problem = "the Secret Service did not appear";
        }
    }

    QTemporaryDir home;
    test::PrivateSessionBus bus;
    QProcess keyring;
    QString problem;
};

class KeychainKeyValueStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (service == nullptr) {
            service = new SecretService;  // never deleted, see above
        }
    }
    void SetUp() override {
        ASSERT_TRUE(service->problem.isEmpty()) << service->problem.toStdString();
    }

    static SecretService* service;

    KeychainKeyValueStore store{"Orvella test"};

    Result<std::optional<QString>> read(const QString& key) {
        return test::awaitResult(store.read(key));
    }
    Status write(const QString& key, const QString& value) {
        return test::awaitResult(store.write(key, value));
    }
    Status remove(const QString& key) { return test::awaitResult(store.remove(key)); }
};

TEST_F(KeychainKeyValueStoreTest, WritesReadsReplacesAndRemoves) {
    auto missing = read("oauth_youtube");
    ASSERT_TRUE(missing.ok()) << missing.message();
    EXPECT_EQ(missing.value(), std::nullopt);

    const QString credentials = R"({"accessToken":"ya29.ünï 'x'","refreshToken":null})";
    Status written = write("oauth_youtube", credentials);
    ASSERT_TRUE(written.ok()) << written.message();
    auto stored = read("oauth_youtube");
    ASSERT_TRUE(stored.ok()) << stored.message();
    EXPECT_EQ(stored.value(), credentials);

    ASSERT_TRUE(write("oauth_youtube", "{}").ok());
    EXPECT_EQ(read("oauth_youtube").value(), QString("{}"));
    EXPECT_EQ(read("oauth_tiktok").value(), std::nullopt) << "keys are separate";

    Status removed = remove("oauth_youtube");
    ASSERT_TRUE(removed.ok()) << removed.message();
    EXPECT_EQ(read("oauth_youtube").value(), std::nullopt);
    EXPECT_TRUE(remove("oauth_youtube").ok()) << "removing a missing key succeeds";
}

TEST_F(KeychainKeyValueStoreTest, PendingOperationsAreCancelledWithTheStore) {
    QFuture<Status> pending;
    {
        KeychainKeyValueStore doomed{"Orvella test"};
        pending = doomed.write("oauth_tiktok", "{}");
    }
    EXPECT_TRUE(pending.isCanceled());
}

SecretService* KeychainKeyValueStoreTest::service = nullptr;

}  // namespace
}  // namespace orvella
