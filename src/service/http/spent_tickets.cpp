/*
 * Remembers taken grant tickets in memory and drops the expired ones at each new claim.
 */
#include "service/http/spent_tickets.h"

#include "base/text.h"
#include "wire/grant_ticket.h"

namespace qb::service {

bool SpentTickets::spend(const GrantTicket& ticket, std::int64_t now) {
    const std::lock_guard lock(_lock);
    std::erase_if(_expiries, [now](const auto& entry) { return entry.second < now; });
    // `emplace` changes nothing when the key exists, and `second` is then false.
    return _expiries.emplace(concat(ticket.user, ".", ticket.nonce), ticket.expiry).second;
}

} // namespace qb::service
