/*
 * Asks for a group name, sends it to the service and, on a good answer, files the new group in the
 * account and hands it to the caller. Two nested callbacks carry this: create runs with the
 * entered name, onAnswer with the reply. A failed answer shows its status and leaves the account
 * unchanged.
 */
#include "features/settings/users/new_group_prompt.h"

#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "model/places/account.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/windows/promt.h"
#include "ui/windows/window.h"

#include <algorithm>

namespace qb {
namespace {

constexpr int LONGEST_GROUP_NAME = 25;

// Sorting ignores case, so "beta" lands between "Alpha" and "Gamma". Being stable, it puts a new
// group after those with an equal name.
void file(Account& account, const AccountGroup& group) {
    account.groups.push_back(group);
    std::ranges::stable_sort(account.groups, [](const AccountGroup& a, const AccountGroup& b) {
        return toLowerCase(a.name) < toLowerCase(b.name);
    });
}

} // namespace

Ref<Window> NewGroupPrompt::show(const Ref<Account>& account, const Callback<const AccountGroup&>& onAdded) {
    if (!account)
        return {};
    const auto create = [account, onAdded](std::string name) {
        // Without a callback no request is sent, so no group is created.
        if (!onAdded)
            return;
        const auto onAnswer = [account, onAdded = onAdded.retained()](const AMFResult& answer) {
            if (!answer.ok())
                return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
            const AccountGroup group = AccountGroup::fromRecord(answer.data);
            // The group is filed first, so onAdded already finds it in account.groups.
            file(*account, group);
            onAdded(group);
        };
        amfService().addRequest(AMFServiceMethod::ADD_ACCOUNT_GROUP, onAnswer, {}, account->id, name);
    };
    const Ref<Window> window = Promt::show(escaped("Please enter group name:"), create, {},
                                           {.width = 250, .okLabel = "Create", .cancelLabel = "Cancel"});
    if (const auto prompt = window ? window->content().as<Promt>() : nullptr)
        prompt->input()->input()->setMaxChars(LONGEST_GROUP_NAME);
    return window;
}

} // namespace qb
