#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace qb {
struct GrantTicket;
}

namespace qb::service {

/// The grant tickets already taken, each remembered until it would have expired anyway, so that none is taken twice.
class SpentTickets {
public:
    /// False when the ticket was spent before.
    bool spend(const GrantTicket& ticket, std::int64_t now);

private:
    std::mutex _lock;
    /// By user and nonce.
    std::map<std::string, std::int64_t> _expiries;
};

} // namespace qb::service
