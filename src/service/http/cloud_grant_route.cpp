#include "service/api/backend.h"
#include "service/api/call.h"
#include "service/http/http_server.h"
#include "service/http/routes.h"
#include "service/store/sessions.h"

namespace qb::service {
namespace {

constexpr const char* GRANTED_PAGE =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Quillbrook</title></head>"
    "<body><p>Quillbrook may now read your files. You can close this page.</p>"
    "</body></html>";

// The page stands where the store's own consent page would: whoever opens it with his session grants access.
void grant(Backend& backend, const httplib::Request& request, httplib::Response& response, const std::string& store) {
    backend.transact([&](Call& call) {
        call.session = sessionWithSecret(call.db, request.get_param_value(SESSION_KEY));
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

void routeCloudGrants(httplib::Server& server, Backend& backend) {
    server.Get("/(dropbox|box)/grant", [&](const httplib::Request& request, httplib::Response& response) {
        grant(backend, request, response, request.matches[1]);
    });
}

} // namespace qb::service
