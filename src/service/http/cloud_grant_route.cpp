#include "service/api/backend.h"
#include "service/api/call.h"
#include "service/http/http_server.h"
#include "service/http/routes.h"
#include "service/http/spent_tickets.h"
#include "service/store/sessions.h"
#include "service/system/time.h"
#include "wire/grant_ticket.h"

#include <memory>

namespace qb::service {
namespace {

/// A ticket that claims to last longer than clients make them is refused.
constexpr std::int64_t LONGEST_TICKET_MS = 5 * 60 * SECOND_MS;

constexpr const char* GRANTED_PAGE =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Quillbrook</title></head>"
    "<body><p>Quillbrook may now read your files. You can close this page.</p>"
    "</body></html>";

// The browser's address carries a ticket of the session rather than its id, since addresses end up in histories.
Session sessionOfTicket(Database& db, const httplib::Request& request, SpentTickets& spent) {
    const std::optional<GrantTicket> ticket = GrantTicket::parse(request.get_param_value(SESSION_KEY));
    const std::int64_t now = nowMs();
    if (!ticket || ticket->expiry < now || ticket->expiry > now + LONGEST_TICKET_MS)
        return {};
    const Session session = sessionOfUser(
        db, ticket->user, [&](const std::string& digest) { return ticket->isSignedBy(digest, request.path); });
    if (!session.user || !spent.spend(*ticket, now))
        return {};
    return session;
}

// The page stands where the store's own consent page would: whoever opens it with his session grants access.
void grant(Backend& backend, const httplib::Request& request, httplib::Response& response, const std::string& store,
           SpentTickets& spent) {
    backend.transact([&](Call& call) {
        call.session = sessionOfTicket(call.db, request, spent);
        if (!call.user())
            throw Refusal::sessionExpired();
        call.db.run("INSERT INTO cloud_links (user_id, store) VALUES (?, ?) "
                    "ON CONFLICT (user_id, store) DO UPDATE SET expires = 0",
                    call.user(), store);
        call.pushChange({call.user()}, store, Value::record({{"action", "accessGranted"}}));
    });
    response.status = 200;
    response.set_content(GRANTED_PAGE, "text/html; charset=utf-8");
}

} // namespace

void routeCloudGrants(HttpRoutes& server, Backend& backend) {
    server.Get("/(dropbox|box)/grant", [&backend, spent = std::make_shared<SpentTickets>()](
                                           const httplib::Request& request, httplib::Response& response) {
        grant(backend, request, response, request.matches[1], *spent);
    });
}

} // namespace qb::service
