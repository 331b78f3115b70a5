/*
 * Keeps the configured endpoints and the session id in file-wide state and builds addresses from
 * them. config fills the gaps in the deployment once, so that the getters can return the stored
 * values as they are.
 */
#include "connections/hosts.h"

#include "base/digest.h"
#include "base/text.h"
#include "platform/system/deployment.h"

namespace qb {
namespace {

Deployment endpoints;
std::string currentSessionId;

} // namespace

void Hosts::config(const Deployment& deployment) {
    endpoints = deployment;
    // base reads the domain from endpoints, so the assignment above must come first.
    if (endpoints.pictureHost.empty())
        endpoints.pictureHost = base();
    // The picture paths begin with a slash, as in "/s/"; a host kept with its own would give two.
    if (endpoints.pictureHost.ends_with('/'))
        endpoints.pictureHost.pop_back();
    if (endpoints.uploadUrlInsecure.empty())
        endpoints.uploadUrlInsecure = endpoints.uploadUrl;
}

const std::string& Hosts::domain() {
    return endpoints.domain;
}

std::string Hosts::base() {
    return protocol() + "://" + domain();
}

const std::string& Hosts::rtmp() {
    return endpoints.rtmp;
}

const std::string& Hosts::rtmfp() {
    return endpoints.rtmfp;
}

std::string Hosts::upload() {
    // Only an https scheme is taken off; an address with another one comes back whole.
    return replaceFirst(endpoints.uploadUrl, protocol() + "://", "");
}

const std::string& Hosts::uploadUrl(bool isHttps) {
    return isHttps ? endpoints.uploadUrl : endpoints.uploadUrlInsecure;
}

const std::string& Hosts::userpic() {
    return endpoints.pictureHost;
}

const std::string& Hosts::sessionId() {
    return currentSessionId;
}

void Hosts::setSessionId(const std::string& id) {
    // An answer without an id thus leaves the known one in place.
    if (!id.empty())
        currentSessionId = id;
}

std::string Hosts::sessionProof() {
    // Yields a digest even while no id is known, so unlike sessionCookie it does not show by being
    // empty that the session is missing.
    return sha256Hex("channel:" + sessionId());
}

std::string Hosts::sessionCookie() {
    return sessionId().empty() ? std::string() : concat(sessionName(), '=', sessionId());
}

std::string Hosts::userpicUploadUrl() {
    return base() + "/upload/userpic/";
}

std::string Hosts::accountLogoUploadUrl(Id accountId) {
    return concat(base(), "/upload/accountLogo//?accountId=", accountId);
}

} // namespace qb
