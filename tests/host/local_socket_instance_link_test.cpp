#include "host/local_socket_instance_link.h"

#include <cstring>
#include <future>
#include <thread>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "host/instance_message.h"
#include "support/wait_until.h"

#ifdef __linux__
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace orvella {
namespace {

using Claim = StudioInstanceLink::Claim;
using namespace std::chrono_literals;

struct InstanceLinks : ::testing::Test {
    QTemporaryDir runtime;
    std::vector<std::vector<std::string>> received;

    StudioInstanceLink::Receiver recorder() {
        return [this](std::vector<std::string> arguments) {
            received.push_back(std::move(arguments));
        };
    }

    // A later start on a thread of its own: sending blocks, and the first
    // studio answers from this thread's event loop.
    Claim claimElsewhere(const std::vector<std::string>& arguments,
                         std::chrono::milliseconds patience = 3000ms) {
        auto claimed = std::async(std::launch::async, [&] {
            LocalSocketInstanceLink later(runtime.path(), "studio", patience);
            return later.claim(arguments, {});
        });
        test::waitUntil([&] { return claimed.wait_for(0ms) == std::future_status::ready; }, 20000);
        return claimed.get();
    }
};

TEST_F(InstanceLinks, TheFirstListensAndLaterStartsHandTheirLinesOver) {
    LocalSocketInstanceLink first(runtime.path(), "studio");
    ASSERT_EQ(first.claim({"--ignored"}, recorder()), Claim::first);
    EXPECT_TRUE(QFileInfo(first.socketPath()).exists());

    EXPECT_EQ(claimElsewhere({"/home/ana/a b.orvproj"}), Claim::handedOver);
    EXPECT_EQ(claimElsewhere({}), Claim::handedOver);
    ASSERT_TRUE(test::waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0], (std::vector<std::string>{"/home/ana/a b.orvproj"}));
    EXPECT_EQ(received[1], std::vector<std::string>{});
}

// A holder of the lock that does not listen yet (a studio still starting)
// is waited for; one that never listens makes the later start go on alone.
TEST_F(InstanceLinks, AHolderThatNeverAnswersLeavesTheLaterStartAlone) {
    LocalSocketInstanceLink probe(runtime.path(), "studio");
    QLockFile held(probe.lockPath());
    ASSERT_TRUE(held.tryLock(0));

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(claimElsewhere({"x"}, 500ms), Claim::unavailable);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 500ms);
}

#ifdef __linux__
// A crashed studio leaves its socket behind: connecting is refused, and the
// next start takes the address over.
TEST_F(InstanceLinks, AStaleSocketIsReplaced) {
    LocalSocketInstanceLink link(runtime.path(), "studio");
    const QByteArray path = QFile::encodeName(link.socketPath());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);  // the file stays, nobody listens
    ASSERT_TRUE(QFileInfo::exists(link.socketPath()));

    ASSERT_EQ(link.claim({}, recorder()), Claim::first);
    EXPECT_EQ(claimElsewhere({"after the crash"}), Claim::handedOver);
    ASSERT_TRUE(test::waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], std::vector<std::string>{"after the crash"});
}
#endif

// A client that sends something else is dropped without reaching the
// studio, which goes on serving the next one.
TEST_F(InstanceLinks, AStrangerIsDroppedAndTheNextStartIsServed) {
    LocalSocketInstanceLink first(runtime.path(), "studio");
    ASSERT_EQ(first.claim({}, recorder()), Claim::first);

    QLocalSocket stranger;
    stranger.connectToServer(first.socketPath());
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write("GET / HTTP/1.1\r\n\r\n");
    stranger.flush();
    ASSERT_TRUE(
        test::waitUntil([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(received.empty());

    EXPECT_EQ(claimElsewhere({"next"}), Claim::handedOver);
    ASSERT_TRUE(test::waitUntil([&] { return received.size() == 1; }));
}

// Destroying the first studio's link frees the address for the next one.
TEST_F(InstanceLinks, AClosedStudioLeavesTheAddressFree) {
    {
        LocalSocketInstanceLink first(runtime.path(), "studio");
        ASSERT_EQ(first.claim({}, recorder()), Claim::first);
    }
    LocalSocketInstanceLink next(runtime.path(), "studio", 300ms);
    EXPECT_EQ(next.claim({}, recorder()), Claim::first);
}

}  // namespace
}  // namespace orvella
