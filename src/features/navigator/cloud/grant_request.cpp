/*
 * Opens the grant page when an answer has the status `NO_CLOUD_ACCESS`; any other answer, refusals
 * included, gives false and is left to the caller.
 */
#include "features/navigator/cloud/grant_request.h"

#include "connections/amf_result.h"
#include "connections/hosts.h"
#include "model/cloud/grant_page.h"
#include "model/users/user_info.h"
#include "platform/system/address_opener.h"

namespace qb {

bool openGrantPageFor(const AMFResult& answer) {
    if (answer.statusCode != NO_CLOUD_ACCESS)
        return false;
    openAddress(
        grantPageAddress(answer.data["grantUrl"].text(), Hosts::base(), UserInfo::userId(), Hosts::sessionId()));
    return true;
}

} // namespace qb
