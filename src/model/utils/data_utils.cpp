/*
 * Links places downwards to their parents, and settles their new and changed marks upwards. Each
 * setParents overload fills the back reference of one level and hands the level below to the next
 * overload, while validateStatus climbs through parent(), recomputing each folder from its
 * children. The other functions look up a comment or a task by id, and turn service records into
 * conversations with users taken from DataBase.
 */
#include "model/utils/data_utils.h"

#include "model/data_base.h"
#include "model/messenger/conversation.h"
#include "model/messenger/message.h"
#include "model/places/account.h"
#include "model/places/comment.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/users/user_info.h"
#include "model/utils/array_utils.h"

namespace qb {
namespace {

template <class Child> void markFromChildren(Place& folder, const std::vector<Ref<Child>>& children) {
    folder.setIsChanged(ArrayUtils::hasItemWith(children, &Place::isChanged, true));
    folder.setIsNew(ArrayUtils::hasItemWith(children, &Place::isNew, true));
}

Ref<Conversation> toConversation(const Value& record) {
    Users members;
    // The user whose id UserInfo holds is left out of the members, but not out of the authors
    // below.
    for (const Value& member : record["members"].items())
        if (Ref<User> user = DataBase::listedUser(member.toId()); user && member.toId() != UserInfo::userId())
            members.push_back(std::move(user));

    Messages history;
    for (const Value& line : record["history"].items())
        if (const Ref<User> author = DataBase::getUser(line["creator_id"].toId()))
            history.push_back(make<Message>(author, line["name"].text(), line["created"].toDate()));
    // The service sends the newest first.
    std::reverse(history.begin(), history.end());

    return make<Conversation>(std::move(members), record["id"].toId(), std::move(history));
}

} // namespace

void DataUtils::setParents(const Companies& companies) {
    for (const Ref<Company>& company : companies)
        setParents(company->projects, company);
}

void DataUtils::setParents(const Projects& projects, const Ref<Company>& parent) {
    for (const Ref<Project>& project : projects) {
        project->company = parent;
        setParents(project->tasks, project);
    }
}

void DataUtils::setParents(const Tasks& tasks, const Ref<Project>& parent) {
    for (const Ref<Task>& task : tasks) {
        task->project = parent;
        setParents(task->versions, task);
    }
}

void DataUtils::setParents(const Subtasks& versions, const Ref<Task>& parent) {
    for (const Ref<Subtask>& version : versions)
        version->task = parent;
}

// A climb that starts at a task ends at its company; an account is recomputed only when it is
// passed in itself. A null item falls through to the last test and changes nothing.
void DataUtils::validateStatus(const Ref<Place>& item) {
    if (const Ref<Task> task = item.as<Task>()) {
        // The marks are cleared before the climb, because the project reads them back from its
        // tasks. With two new tasks, seeing one leaves the project new until the other is seen
        // too.
        task->setIsNew(false);
        task->setIsChanged(false);
        validateStatus(task->parent());
    } else if (const Ref<Project> project = item.as<Project>()) {
        markFromChildren(*project, project->tasks);
        validateStatus(project->parent());
    } else if (const Ref<Company> company = item.as<Company>()) {
        markFromChildren(*company, company->projects);
    } else if (const Ref<Account> account = item.as<Account>()) {
        markFromChildren(*account, account->companies);
    } else if (item) {
        item->setIsNew(false);
    }
}

// Depth first: a comment is compared before its replies, and its replies before the next comment,
// so the first match in reading order wins.
Ref<Comment> DataUtils::getComment(const Comments& comments, Id id) {
    for (const Ref<Comment>& comment : comments)
        if (Ref<Comment> found = comment->id == id ? comment : getComment(comment->comments, id))
            return found;
    return {};
}

// Goes through the tasks alone, so the id of one of their versions is not looked for.
Ref<Task> DataUtils::findTask(const Companies& companies, Id id) {
    for (const Ref<Company>& company : companies)
        for (const Ref<Project>& project : company->projects)
            for (const Ref<Task>& task : project->tasks)
                if (task->id == id)
                    return task;
    return {};
}

Conversations DataUtils::convertObjectsToConversations(const Value& records) {
    return mapped(records.items(), toConversation);
}

} // namespace qb
