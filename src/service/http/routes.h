// What the service's two HTTP ports answer.
#pragma once

#include <string>
#include <string_view>

namespace qb::service {

class Backend;
class HttpRoutes;

/// The name of the session's cookie, and the query key of the ticket that stands for the session in a browser's
/// address.
inline constexpr const char* SESSION_KEY = "ZEZURO_DI";

/// The session's secret in a Cookie header; empty when it holds none. Requests carry it there, never in their
/// address, which ends up in logs.
std::string sessionCookie(std::string_view header);

/// POST / takes remote calls.
void routeGateway(HttpRoutes& server, Backend& backend);
/// POST /bucket takes the signed upload form.
void routeBucket(HttpRoutes& server, Backend& backend);
/// GET /media/<token>/<pass>/<name>, with ranges and "?start=", and the stock previews under /thumbs.
void routeMedia(HttpRoutes& server, Backend& backend);
/// POST /upload/userpic/ and /upload/accountLogo/, as the session of the cookie.
void routePictureUploads(HttpRoutes& server, Backend& backend);
/// GET /dropbox/grant and /box/grant: the pages on which a user lets the service read his cloud storage.
void routeCloudGrants(HttpRoutes& server, Backend& backend);
/// GET and POST /confirm/<token>: the page of a mailed invitation, on which the invitee accepts it.
void routeInvitations(HttpRoutes& server, Backend& backend);
/// GET /Quillbrook_<version>.exe and .pkg: the client installers, when the service offers a folder of them.
void routeInstallers(HttpRoutes& server, Backend& backend);
/// GET /s/, /m/ and /accountlogo/.
void routePictures(HttpRoutes& server, Backend& backend);

} // namespace qb::service
