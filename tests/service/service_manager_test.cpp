#include "service/system/descriptor.h"
#include "support/service_process.h"

#include <gmock/gmock.h>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace qb::test {
namespace {

constexpr int PATIENCE_MS = 120'000;

/// Listens where a service manager would, on a socket of a temporary folder.
class NotifySocket {
public:
    NotifySocket() : _socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{.sun_family = AF_UNIX};
        std::strncpy(address.sun_path, path().c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(_socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }

    std::string path() const { return _folder / "notify"; }

    /// The next state that it was told, or "" when none came in time.
    std::string next() const {
        pollfd waiting{.fd = _socket.get(), .events = POLLIN};
        if (::poll(&waiting, 1, PATIENCE_MS) != 1)
            return "";
        char state[256];
        const ssize_t size = ::recv(_socket.get(), state, sizeof state, 0);
        return size > 0 ? std::string(state, static_cast<std::size_t>(size)) : "";
    }

private:
    TemporaryFolder _folder;
    service::Descriptor _socket;
};

TEST(ServiceManager, HearsWhenTheServiceIsReadyAndWhenItStops) {
    const NotifySocket manager;
    ServiceProcess service;
    service.restartWith({}, {{"NOTIFY_SOCKET", manager.path()}});
    EXPECT_EQ(manager.next(), "READY=1");
    service.stop();
    EXPECT_EQ(manager.next(), "STOPPING=1");
}

} // namespace
} // namespace qb::test
