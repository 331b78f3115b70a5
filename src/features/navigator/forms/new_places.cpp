/*
 * Links a newly made place to its parent, puts it into the lists that hold it, and shows it in the
 * navigator if its parent is selected there. Without a place or a parent nothing happens.
 */
#include "features/navigator/forms/new_places.h"

#include "features/navigator/data_menu.h"
#include "features/sync/place_sync.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/users_utils.h"

namespace qb {
namespace {

// Places are matched by id, not by pointer: a second object with a held id is dropped and the held
// one stays. The list is sorted by name even when nothing was added.
template <class T> void appendOnce(std::vector<Ref<T>>& places, const Ref<T>& place) {
    if (std::ranges::find(places, place->id, [](const Ref<T>& held) { return held->id; }) == places.end())
        places.push_back(place);
    sortByName(places);
}

} // namespace

void insertCompany(const Ref<Company>& company, const Ref<Account>& account) {
    if (!company || !account)
        return;
    UsersUtils::addAndReplaceUsers(company->users);
    company->account = account;
    company->accountId = account->id;
    appendOnce(account->companies, company);
    appendOnce(DataBase::companies(), company);
    // The row comes last, when the company already has its account and stands in the store.
    if (const Ref<DataMenu> navigator = DataMenu::current();
        navigator && navigator->selectedAccount() == account && PlaceSync::isListed(*navigator, *company))
        navigator->addItem(DataType::COMPANY, company);
}

void insertProject(const Ref<Project>& project, const Ref<Company>& company) {
    if (!project || !company)
        return;
    UsersUtils::addAndReplaceUsers(project->users);
    project->company = company;
    // A project goes into its company's list alone, while a company also joins the store's own
    // list.
    appendOnce(company->projects, project);
    if (const Ref<DataMenu> navigator = DataMenu::current();
        navigator && navigator->selectedCompany() == company && PlaceSync::isListed(*navigator, *project))
        navigator->addItem(DataType::PROJECT, project);
}

} // namespace qb
