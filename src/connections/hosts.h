#pragma once

#include "base/value.h"

namespace qb {

struct Deployment;

/// The endpoints that the client talks to, and the session id with which plain HTTP requests identify themselves.
/// The id goes in a cookie, never in an address, which ends up in logs; a browser's address carries a ticket of it.
class Hosts {
public:
    Hosts() = delete;

    /// Called once, before anything connects.
    static void config(const Deployment& deployment);

    static std::string protocol() { return "https"; }
    static const std::string& domain();
    /// The root of the service's HTTP paths, which is also the remote-call gateway.
    static std::string base();
    static std::string amf() { return base(); }
    static const std::string& rtmp();
    static const std::string& rtmfp();
    /// The bucket's host and path, without a scheme.
    static std::string upload();
    /// The bucket's whole address, for an account with or without HTTPS.
    static const std::string& uploadUrl(bool isHttps);
    /// The root of user pictures and account logos.
    static const std::string& userpic();

    /// The name of the session's cookie, and the query key of the grant pages' ticket.
    static std::string sessionName() { return "ZEZURO_DI"; }
    /// Empty until the first answer that carries one.
    static const std::string& sessionId();
    /// An empty id is ignored.
    static void setSessionId(const std::string& id);

    /// What shows the notification server and the introduction service that the session is ours, without giving it
    /// away.
    static std::string sessionProof();
    /// The value of a Cookie header that carries the session, for requests to `base` that are not remote calls; empty
    /// while no session id is known.
    static std::string sessionCookie();

    static std::string smallUserpicUrl(const std::string& picture) { return userpic() + "/s/" + picture; }
    static std::string mediumUserpicUrl(const std::string& picture) { return userpic() + "/m/" + picture; }
    static std::string accountLogoUrl(const std::string& logo) { return userpic() + "/accountlogo/" + logo; }
    /// Posted to with `sessionCookie`.
    static std::string userpicUploadUrl();
    static std::string accountLogoUploadUrl(Id accountId);
};

} // namespace qb
