#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"

namespace qb::service {
namespace {

// Only the caller's own link goes; his client hears of it as it hears of a grant.
Value unlink(Call& call, const char* store) {
    call.db.run("DELETE FROM cloud_links WHERE user_id = ? AND store = ?", call.user(), store);
    call.pushChange({call.user()}, store, Value::record({{"action", "accessRemoved"}}));
    return true;
}

} // namespace

void addCloudUnlinkHandlers(Api& api) {
    api.method("Service_Dropbox.removeDropboxAccount", [](Call& call) { return unlink(call, "dropbox"); });
    api.method("Service_Box.removeBoxAccount", [](Call& call) { return unlink(call, "box"); });
}

} // namespace qb::service
