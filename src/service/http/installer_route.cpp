#include "base/text.h"
#include "service/api/backend.h"
#include "service/http/http_server.h"
#include "service/http/routes.h"
#include "service/installers.h"

namespace qb::service {

// The route's pattern admits plain installer names only, so no request reaches outside the folder.
void routeInstallers(HttpRoutes& server, Backend& backend) {
    server.Get(
        concat("/(", INSTALLER_NAME, ")"), [&backend](const httplib::Request& request, httplib::Response& response) {
            const std::string& folder = backend.site().installersFolder;
            if (folder.empty())
                return answerText(request, response, 404, "Not found");
            answerFile(request, response, folder + "/" + std::string(request.matches[1]), "application/octet-stream");
        });
}

} // namespace qb::service
