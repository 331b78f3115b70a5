/*
 * Asks the service for a new workspace in the chosen account, then adds the answer to the client
 * and invites the chosen users. `setAccount` has to come first, since the account supplies the
 * users to invite and the id in the request. The rest waits for the answer in `onCreated`, where
 * only a success leads to `Event::COMPLETE`.
 */
#include "features/navigator/forms/add_company_form2.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "features/navigator/forms/invitation_block.h"
#include "features/navigator/forms/labelled_checkbox.h"
#include "features/navigator/forms/new_places.h"
#include "features/sync/data_manager.h"
#include "model/places/account.h"
#include "model/places/company.h"

namespace qb {
AddCompanyForm2::AddCompanyForm2() : PlaceAddForm("workspace", "Create workspace") {}

void AddCompanyForm2::setAccount(const Ref<Account>& account) {
    _account = account;
    // A null account is stored as well, but the invitation block then keeps its former contents.
    if (account)
        fillInvitations(account, account->role);
}

void AddCompanyForm2::sendCreation(const std::string& name) {
    if (!_account)
        return;
    const bool calendar = calendarBox()->selected();
    amfService().addRequest(AMFServiceMethod::ADD_COMPANY, {this, &AddCompanyForm2::onCreated}, {}, name, _account->id,
                            calendar, true, calendar);
}

void AddCompanyForm2::onCreated(const AMFResult& answer) {
    if (!answer.ok() || !answer.data.as<Company>())
        return refuse(answer);
    // Kept before the invitations are built, because their record needs the id that only the
    // answer brings.
    company = answer.data.as<Company>();
    insertCompany(company, _account);
    sendInvitations(_account, Value::record({{"id", company->id},
                                             {"is_auto_add", true},
                                             {"name", company->name()},
                                             {"projects", Value::list()},
                                             {"role", std::string(wireWord(invitations().role()))}}));
    DataManager::refreshAM();
    DataManager::refreshThumbs(false);
    dispatchEvent(Event::COMPLETE);
}

} // namespace qb
