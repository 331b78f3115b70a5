/*
 * Keeps the store, the accounts' lists and the navigator in step as workspaces come, change and
 * go. doAction() sends an "add" through a fetch that ends in addCompany(), and applies the other
 * actions at once to the stored workspace. Records that arrive during such a fetch wait in the
 * shared `fetching`, so that they are not lost for want of a workspace to apply them to. Each of
 * the three changes ends by refreshing the views and telling listeners.
 */
#include "features/sync/company_controller.h"

#include "base/lists.h"
#include "base/messenger.h"
#include "connections/amf_service.h"
#include "features/navigator/data_menu.h"
#include "features/sync/change_record.h"
#include "features/sync/data_manager.h"
#include "features/sync/pending_fetches.h"
#include "features/sync/place_sync.h"
#include "features/sync/unseen_marks.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/users_utils.h"
#include "model/utils/data_utils.h"

namespace qb {
namespace {

PendingFetches fetching;

// An answer without a workspace is ignored. The store is asked again here, since the workspace may
// have been added while the fetch ran, and a second copy would then stand in the lists.
void insertFetched(const AMFResult& answer) {
    const Ref<Company> company = answer.data.as<Company>();
    if (company && !DataBase::getCompany(company->id))
        CompanyController::addCompany(company);
}

void refreshThumbsUnlessCompanySelected() {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (navigator && !navigator->selectedCompany())
        DataManager::refreshThumbs();
}

} // namespace

void CompanyController::doAction(const Value& record) {
    const Id id = ChangeRecord::id(record, "companyId");
    const std::string action = record["action"].text();
    if (action == "add") {
        if (!DataBase::getCompany(id))
            fetching.fetch(id, AMFServiceMethod::GET_COMPANY, &insertFetched);
        return;
    }
    // This stands before the lookup: a workspace still being fetched is not in the store, so its
    // "change" or "remove" would end at the check below.
    if (fetching.keep(id, record, &CompanyController::doAction))
        return;
    const Ref<Company> company = DataBase::getCompany(id);
    if (!company)
        return;
    if (action == "change") {
        PlaceSync::applyListing(*company, record);
        // A record without a list of levels leaves the present ones as they are.
        if (record["levels"].isList())
            company->setLevels(Company::toLevels(record["levels"]));
        changeCompany(company, record["name"].text());
    } else if (action == "remove") {
        removeCompany(company);
    }
}

bool CompanyController::holdWhileFetched(Id companyId, std::function<void()> change) {
    return fetching.hold(companyId, std::move(change));
}

void CompanyController::addCompany(const Ref<Company>& company) {
    UsersUtils::addAndReplaceUsers(company->users);
    for (const Ref<Project>& project : company->projects)
        UsersUtils::addAndReplaceUsers(project->users);
    company->setIsNew(true);
    DataUtils::setParents(company->projects, company);
    // Without a known account the workspace still joins the store, but it gets no parent and no
    // item in the navigator.
    const Ref<Account> account = DataBase::getAccount(company->accountId);
    if (account) {
        account->companies.push_back(company);
        sortByName(account->companies);
        company->account = account;
    }
    DataBase::companies().push_back(company);
    sortByName(DataBase::companies());

    const Ref<DataMenu> navigator = DataMenu::current();
    // The navigator gets an item only while it shows this account and the workspace counts as
    // listed there.
    if (navigator && account && navigator->selectedAccount() == account && PlaceSync::isListed(*navigator, *company))
        navigator->addItem(DataType::COMPANY, company, true);
    refreshThumbsUnlessCompanySelected();
    DataManager::refreshAM();
    Messenger::dispatchEvent(PlaceEvent::ADD_COMPANY, company);
}

void CompanyController::removeCompany(const Ref<Company>& company) {
    // The uploads of every project are dropped first, while the workspace is still in the lists.
    for (const Ref<Project>& project : company->projects)
        PlaceSync::dropUploads(*project);
    if (const Ref<Account> account = company->account.lock())
        removeFirst(account->companies, company);
    refreshThumbsUnlessCompanySelected();
    removeFirst(DataBase::companies(), company);
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->removeItem(DataType::COMPANY, company);
    DataManager::refreshAM();
    Messenger::dispatchEvent(PlaceEvent::REMOVE_COMPANY, company);
}

void CompanyController::changeCompany(const Ref<Company>& company, const std::string& name) {
    if (!name.empty())
        company->setName(name);
    // Both lists are kept in order of name, so a new name means sorting each of them again.
    sortByName(DataBase::companies());
    if (const Ref<Account> account = company->account.lock())
        sortByName(account->companies);
    const Ref<DataMenu> navigator = DataMenu::current();
    Messenger::dispatchEvent(DataMenuEvent::CHANGE_COMPANY, navigator ? navigator->selection() : Selection());
    // A workspace that is open counts as seen at once; any other gets the changed mark, and the
    // thumbs are refreshed if no workspace is selected.
    if (navigator && navigator->selectedCompany() == company) {
        UnseenMarks::reportSeen(*company);
    } else {
        company->setIsChanged(true);
        refreshThumbsUnlessCompanySelected();
    }
    DataManager::refreshAM();
}

void CompanyController::reset() {
    fetching.clear();
}

} // namespace qb
