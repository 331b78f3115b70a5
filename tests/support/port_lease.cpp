#include "support/port_lease.h"

#include "base/text.h"

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <unistd.h>

namespace qb::test {
namespace {

constexpr int LEASE_TRIES = 1000;

std::filesystem::path leaseFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillbrook-test-ports";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

std::optional<PortLease> PortLease::take(int port) {
    const std::string path = leaseFolder() / concat(port);
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return std::nullopt;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return std::nullopt;
    }
    return PortLease(port, descriptor);
}

PortLease PortLease::any(const std::function<bool(int port)>& acceptable) {
    std::random_device random;
    for (int tries = 0; tries < LEASE_TRIES; ++tries) {
        const int port = std::uniform_int_distribution(LOWEST, HIGHEST)(random);
        if (acceptable && !acceptable(port))
            continue;
        if (std::optional<PortLease> lease = take(port))
            return std::move(*lease);
    }
    throw std::runtime_error("No free port to lease");
}

PortLease::PortLease(PortLease&& other) noexcept
    : _port(other._port), _descriptor(std::exchange(other._descriptor, -1)) {}

PortLease& PortLease::operator=(PortLease&& other) noexcept {
    std::swap(_port, other._port);
    std::swap(_descriptor, other._descriptor);
    return *this;
}

PortLease::~PortLease() {
    if (_descriptor >= 0)
        ::close(_descriptor);
}

} // namespace qb::test
