// What the service's two HTTP ports answer.
#pragma once

namespace qb::service {

class Backend;
class HttpRoutes;

/// The name of the session's cookie, and of the query key that carries it where no cookie is sent.
inline constexpr const char* SESSION_KEY = "ZEZURO_DI";

/// POST / takes remote calls.
void routeGateway(HttpRoutes& server, Backend& backend);
/// POST /bucket takes the signed upload form.
void routeBucket(HttpRoutes& server, Backend& backend);
/// GET /media/<token>/<pass>/<name>, with ranges and "?start=", and the stock previews under /thumbs.
void routeMedia(HttpRoutes& server, Backend& backend);
/// POST /upload/userpic/ and /upload/accountLogo/.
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
