// Slows and then refuses repeated wrong passwords, counted for each address and for each source of calls, as the
// established services do. Unknown addresses are counted as known ones are, so the answers tell nothing of which exist.
#pragma once

#include "service/api/failure_counts.h"

#include <mutex>

namespace qb::service {

class PasswordGuard {
public:
    static constexpr FailureCounts::Limits PER_ADDRESS{.free = 3, .lockingFailure = 10};
    /// Higher, since an office may call from behind one address.
    static constexpr FailureCounts::Limits PER_SOURCE{.free = 20, .lockingFailure = 100};

    explicit PasswordGuard(std::chrono::milliseconds window);

    /// One check of a password, for the e-mail address as it was given, from the caller's network address.
    /// It counts as a failure unless it is told that the password matched.
    class Attempt {
    public:
        /// Refuses with 429, whatever the password, while the address or the source has to wait.
        Attempt(PasswordGuard& guard, const std::string& address, const std::string& source);
        Attempt(const Attempt&) = delete;
        ~Attempt();
        /// A success forgets the address's failures; those of the source run out with their window.
        void settle(bool matched);

    private:
        PasswordGuard& _guard;
        std::string _address;
        std::string _source;
        bool _settled = false;
    };

private:
    friend class Attempt;
    std::mutex _lock;
    FailureCounts _addresses;
    FailureCounts _sources;
};

} // namespace qb::service
