// Every area of the service adds its handlers to the API through one function here.
#pragma once

namespace qb::service {

// A forward declaration is enough here, since the add functions take the Api by reference and
// completeApi is only declared. Whoever calls completeApi needs the full type from
// service/api/api.h, because it returns one by value.
class Api;

// Each of these registers its handlers in the Api it is given and returns nothing; the declaration
// alone registers nothing until completeApi calls the function.
void addAccountHandlers(Api& api);
void addAuthHandlers(Api& api);
void addBlackboardHandlers(Api& api);
void addCalendarHandlers(Api& api);
void addCalendarDrawingHandlers(Api& api);
void addFrameDrawingHandlers(Api& api);
void addFileHandlers(Api& api);
void addCallHandlers(Api& api);
void addChatHandlers(Api& api);
void addCommentHandlers(Api& api);
void addFileListHandlers(Api& api);
void addFriendHandlers(Api& api);
void addGanttHandlers(Api& api);
void addGoogleSignInHandlers(Api& api);
void addGroupHandlers(Api& api);
void addInvitationHandlers(Api& api);
void addCloudHandlers(Api& api);
void addCloudUnlinkHandlers(Api& api);
void addConferenceHandlers(Api& api);
void addMarkHandlers(Api& api);
void addMemberHandlers(Api& api);
void addMembershipRelays(Api& api);
void addNoteAndArrowHandlers(Api& api);
void addPlaceAdditionHandlers(Api& api);
void addPlaceChangeHandlers(Api& api);
void addProfileHandlers(Api& api);
void addRefreshTokenHandlers(Api& api);
void addRelayHandlers(Api& api);
void addStartupHandlers(Api& api);
void addUploadHandlers(Api& api);

/// All of the above.
Api completeApi();

} // namespace qb::service
