/*
 * Builds the service's whole API by handing one empty Api to each area's add function in turn. An
 * area whose function is not called here stays out of the result, even if it is declared in the
 * header and links without complaint, so a new area needs both the declaration and a call.
 */
#include "service/handlers/handlers.h"

#include "service/api/api.h"

namespace qb::service {

Api completeApi() {
    Api api;
    addAccountHandlers(api);
    addAuthHandlers(api);
    addBlackboardHandlers(api);
    addCalendarHandlers(api);
    addCalendarDrawingHandlers(api);
    addFrameDrawingHandlers(api);
    addFileHandlers(api);
    addCallHandlers(api);
    addChatHandlers(api);
    addCommentHandlers(api);
    addFileListHandlers(api);
    addFriendHandlers(api);
    addGanttHandlers(api);
    addCloudHandlers(api);
    addCloudUnlinkHandlers(api);
    addConferenceHandlers(api);
    addGoogleSignInHandlers(api);
    addGroupHandlers(api);
    addInvitationHandlers(api);
    addMarkHandlers(api);
    addMemberHandlers(api);
    addMembershipRelays(api);
    addNoteAndArrowHandlers(api);
    addPlaceAdditionHandlers(api);
    addPlaceChangeHandlers(api);
    addProfileHandlers(api);
    addRefreshTokenHandlers(api);
    addRelayHandlers(api);
    addStartupHandlers(api);
    addUploadHandlers(api);
    return api;
}

} // namespace qb::service
