#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/refusal.h"
#include "service/store/marks.h"
#include "service/store/tasks.h"

#include <algorithm>

namespace qb::service {

namespace {

constexpr std::size_t LONGEST_COMMENT = 65536;
// How deep a comment may stand in its thread, one on the version being the first. Each reply stands two levels below
// the comment that it answers in every answer that holds the thread, and the start-up record holds threads under a
// dozen levels of its own, within the 64 levels that a value may have on the wire: a much deeper thread would leave
// every member of the project without his start-up record.
constexpr int DEEPEST_COMMENT = 16;

// Tells the others who see the file which comment came, changed or went; their clients fetch the comment themselves.
void pushCommentAction(Call& call, const Item& comment, const char* action) {
    const Item file = getItem(call.db, comment.task);
    call.pushChange(call.others(file), "comment",
                    Value::record({{"action", action},
                                   {"companyId", comment.company},
                                   {"projectId", comment.project},
                                   {"taskId", comment.task},
                                   {"subtaskId", comment.version},
                                   {"commentId", comment.id},
                                   {"parentId", comment.parent == comment.version ? 0 : comment.parent}}));
}

// A reply must answer a comment of the same version, in a thread that is not too deep already.
Id parentOf(const Call& call, const Item& version, Id answered) {
    if (answered == 0)
        return version.id;
    const Item parent = call.require(Right::See, Kind::Comment, answered);
    if (parent.version != version.id)
        throw Refusal::invalid("This comment belongs to another version.");
    if (commentDepth(call.db, parent.id) >= DEEPEST_COMMENT)
        throw Refusal::invalid("This thread has as many replies within replies as it may hold.");
    return parent.id;
}

void becomeParticipant(Call& call, const Item& file) {
    if (addResponder(call.db, file.id, call.user()))
        call.pushChange(call.others(file), "responsibility",
                        Value::record({{"action", "add"}, {"taskId", file.id}, {"userId", call.user()}}));
}

// Only the author changes his words; a moderator may also take them away.
Item ownComment(const Call& call, Id id, bool moderatorMay) {
    const Item comment = call.require(Right::Annotate, Kind::Comment, id);
    if (comment.creator != call.user() && !(moderatorMay && call.access.may(call.user(), Right::Moderate, id)))
        throw Refusal::forbidden();
    return comment;
}

// The arguments: the version, the answered comment or 0, the text, an attachment (never taken) and the moment.
Value addComment(Call& call) {
    const Item version = call.require(Right::Annotate, Kind::Version, call.id(0));
    const Id parent = parentOf(call, version, call.id(1));
    const int frame = std::max(0, static_cast<int>(call.number(4)));
    const Id id = createComment(call.db, parent, call.user(), call.name(2, "a comment", LONGEST_COMMENT), frame);
    const Item file = getItem(call.db, version.task);
    becomeParticipant(call, file);
    markUnseen(call.db, call.user(), file.id, Unseen::NewComments);
    pushCommentAction(call, getItem(call.db, id), "add");
    return call.records().comment(id);
}

Value updateComment(Call& call) {
    const Item comment = ownComment(call, call.id(0), false);
    renameItem(call.db, comment.id, call.name(1, "a comment", LONGEST_COMMENT));
    pushCommentAction(call, comment, "change");
    return call.records().comment(comment.id);
}

Value deleteComment(Call& call) {
    const Item comment = ownComment(call, call.id(0), true);
    pushCommentAction(call, comment, "remove");
    removeItem(call.db, comment.id);
    return true;
}

// The participant is always the caller, whoever the second argument names.
Value addTaskResponsibility(Call& call) {
    becomeParticipant(call, call.require(Right::See, Kind::Task, call.id(0)));
    return true;
}

} // namespace

void addCommentHandlers(Api& api) {
    api.method("Service_Task.addComment", addComment);
    api.method("Service_Task.updateComment", updateComment);
    api.method("Service_Task.deleteComment", deleteComment);
    api.method("Service_User.addTaskResponsibility", addTaskResponsibility);
}

} // namespace qb::service
