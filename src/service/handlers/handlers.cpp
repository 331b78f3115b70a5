#include "service/handlers/handlers.h"

#include "service/api/api.h"

namespace qb::service {

Api completeApi() {
    Api api;
    addAccountHandlers(api);
    addAuthHandlers(api);
    addFileHandlers(api);
    addFriendHandlers(api);
    addCallHandlers(api);
    addChatHandlers(api);
    addConferenceHandlers(api);
    addMarkHandlers(api);
    addMembershipRelays(api);
    addPlaceChangeHandlers(api);
    addProfileHandlers(api);
    addRefreshTokenHandlers(api);
    addRelayHandlers(api);
    addStartupHandlers(api);
    addUploadHandlers(api);
    return api;
}

} // namespace qb::service
