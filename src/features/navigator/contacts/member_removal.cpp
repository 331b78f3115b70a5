/*
 * Sends one removal request per confirmed user and changes the client's data when each answer
 * arrives. The selection taken at construction decides both which service method is called and
 * which places are updated, so moving about in the navigator meanwhile has no effect. The user's
 * id travels with the request and is looked up again on the answer.
 */
#include "features/navigator/contacts/member_removal.h"

#include "base/messenger.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/channel.h"
#include "connections/rtmp_notifier_type.h"
#include "features/navigator/data_menu.h"
#include "features/sync/user_controller.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/user_managment_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "model/users/user_info.h"

namespace qb {

// `navigator` is read here and must not be null. The hooks are copied, so installing others later
// does not touch a removal under way.
MemberRemoval::MemberRemoval(std::vector<ContactEntry> entries, const Ref<DataMenu>& navigator,
                             const ContactRemoval::Hooks& hooks)
    : _entries(std::move(entries)), _navigator(navigator), _selection(navigator->selection()), _hooks(hooks) {}

void MemberRemoval::send() {
    // No request waits for the one before it, so a refusal for one user does not stop the rest. A
    // group id takes precedence over a user, and an entry with neither is skipped.
    for (const ContactEntry& entry : _entries) {
        if (entry.groupId) {
            if (_hooks.deleteGroup)
                _hooks.deleteGroup(entry.groupId);
        } else if (entry.user) {
            removeUser(entry.user);
        }
    }
}

void MemberRemoval::removeUser(const Ref<User>& user) {
    const Id me = UserInfo::userId();
    const AMFRequest::CompleteHandler onAnswer{this, &MemberRemoval::removeUserAnswerHandler};
    // The deepest selected place wins: with a project open the user leaves only that project,
    // although its company and account are selected too.
    if (_selection.project)
        return amfService().addRequestWithCompleteParams(AMFServiceMethod::DELETE_PROJECT_USER, onAnswer, {},
                                                         Value(user->id), _selection.project->id, user->id, me);
    if (_selection.company)
        return amfService().addRequestWithCompleteParams(AMFServiceMethod::DELETE_COMPANY_USER, onAnswer, {},
                                                         Value(user->id), _selection.company->id, user->id, me);
    if (_selection.account)
        amfService().addRequestWithCompleteParams(AMFServiceMethod::REMOVE_ACCOUNT_USER, onAnswer, {}, Value(user->id),
                                                  _selection.account->id, user->id, me);
}

void MemberRemoval::removeUserAnswerHandler(const AMFResult& answer, const Value& userId) {
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    // The user may have left the data by the time the answer comes; then nothing is left to
    // update.
    const Ref<User> user = DataBase::getUser(userId.toId());
    if (!user)
        return;
    // The type of the returned object tells which removal was answered: a company, a project, or
    // else the account.
    if (answer.data.as<Company>() && _selection.company) {
        leaveCompany(user, _selection.company);
    } else if (answer.data.as<Project>() && _selection.project && _selection.company) {
        UserController::removeUser(user, {_selection.company->id}, {_selection.project->id});
        Messenger::dispatchEvent(DataMenuEvent::CHANGE_PROJECT, _selection);
    } else if (_selection.account) {
        onRemovedFromAccount(user);
    }
    // Reached from each level, so leaving a single project also takes the user out of the chat
    // groups.
    if (_hooks.leaveGroups)
        _hooks.leaveGroups(user);
}

void MemberRemoval::leaveCompany(const Ref<User>& user, const Ref<Company>& company) {
    UserController::removeUser(user, {company->id}, {});
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_COMPANY, _selection);
}

// The removed user's client drops this user from its friends; both happen only once the service has agreed.
void MemberRemoval::onRemovedFromAccount(const Ref<User>& user) {
    const Ref<Account> account = _selection.account;
    Messenger::dispatchEvent(UserManagmentEvent::USER_DELETED, ManagedUser{user});
    // The loop runs over a copy, so changes to the account's list cannot disturb it. Three
    // companies give three CHANGE_COMPANY events, followed by one CHANGE_ACCOUNT.
    for (const Ref<Company>& company : Companies(account->companies))
        leaveCompany(user, company);
    UserController::removeUserFromAccount(user, {account->id});
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_ACCOUNT, _selection);
    if (Channel::isUp())
        Channel::notifyOthers(RTMPNotifierType::REMOVE_USER_FROM_ACCOUNT_AND_FRIENDS, {user->id},
                              Value::record({{"userId", user->id}, {"accountId", account->id}}));
    const bool isFriend =
        std::ranges::any_of(DataBase::friends(), [&](const Ref<User>& one) { return one->id == user->id; });
    if (isFriend && _hooks.removeFriend)
        _hooks.removeFriend(user);
}

} // namespace qb
