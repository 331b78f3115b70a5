#include "service/store/marks.h"

#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"

namespace qb::service {
namespace {

// Opening a file names the colours of the marks that go; its new comments stay marked until they are scrolled to.
// A report about an item that the user may not see, or that is not there, changes nothing and is answered alike.
void feedDelete(Call& call) {
    if (!call.access.may(call.user(), Right::See, call.id(1)))
        return;
    markSeen(call.db, call.user(), call.id(1));
    if (!call[3].isList())
        markCommentsSeen(call.db, call.user(), call.id(1));
}

// A file that still waits to be created has the id 0, which is no error.
void setFlag(Call& call) {
    if (call.access.may(call.user(), Right::See, call.id(1)))
        setStar(call.db, call.user(), call.id(1), call[3].isSet());
}

} // namespace

void addMarkHandlers(Api& api) {
    api.operation("feedDelete", feedDelete);
    api.operation("setFlag", setFlag);
}

} // namespace qb::service
