#include "service/api/api.h"
#include "service/api/call.h"
#include "service/api/live_calls.h"
#include "service/handlers/handlers.h"

// A conference's leader keeps the members on his gantt view with the relay "ganttNotify", which carries only the
// view: it reaches those who are in his call, and nobody else.
namespace qb::service {
namespace {

Value ganttView(Call& call, const Value& data, Id recipient) {
    return call.calls.together(call.user(), recipient) ? data : Value();
}

} // namespace

void addGanttHandlers(Api& api) {
    api.relay("ganttNotify", ganttView);
}

} // namespace qb::service
