/*
 * Chooses the first selection of a session from a start directory, the saved place, a tutorial
 * project or the first account, and hands it to the navigator. Places arrive as ids, where 0 means
 * none, and walkTo() looks them up in the store from the top down. The store therefore has to be
 * filled before either public method runs.
 */
#include "features/navigator/levels/start_place.h"

#include "base/lists.h"
#include "base/pattern.h"
#include "connections/amf_service.h"
#include "connections/hosts.h"
#include "features/navigator/data_menu.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/settings/local_so.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/system/address_opener.h"
#include "platform/system/platform.h"
#include "ui/core/text_field.h"
#include "ui/windows/dialog.h"

namespace qb {
namespace {

template <class T> Ref<T> withId(const std::vector<Ref<T>>& places, Id id) {
    return findFirst(places, [id](const Ref<T>& place) { return place->id == id; });
}

/// An id that is not found ends the walk on its level.
void walkTo(DataMenu& navigator, const LocalSO::Place& place) {
    // The account is handed over even when the lookup finds none. For ids 1, 2 and 9, with no
    // project 9, the walk selects account 1 and company 2 and stops there.
    const Ref<Account> account = DataBase::getAccount(place.selectedAccount);
    navigator.setSelectedAccount(account);
    const Ref<Company> company = account ? withId(account->companies, place.selectedCompany) : nullptr;
    if (!company)
        return;
    navigator.setSelectedCompany(company);
    if (const Ref<Project> project = withId(company->projects, place.selectedProject))
        navigator.setSelectedProject(project);
}

/// Reads "account:1/company:2/project:3", in which only the order counts.
LocalSO::Place parseDirectory(const std::string& directory) {
    static const Pattern PAIR("[A-Za-z]+:([0-9]+)");
    const auto pairs = PAIR.findAll(directory);
    // A missing pair gives 0, so "account:1/company:2" becomes 1, 2, 0. The words are not looked
    // at: "company:2/account:1" would make 2 the account.
    const auto idAt = [&](std::size_t index) { return index < pairs.size() ? Value(pairs[index][1]).toId() : 0; };
    return {idAt(0), idAt(1), idAt(2)};
}

Ref<Project> tutorial() {
    for (const Ref<Company>& company : DataBase::companies()) {
        // Projects in accounts that the user does not own are passed over, whatever their name.
        if (!company->account || company->account->role != UserRole::OWNER)
            continue;
        for (const Ref<Project>& project : company->projects)
            if (toLowerCase(project->name()) == "tutorial")
                return project;
    }
    return {};
}

void openInstaller() {
    // offerDesktopApp() lets through Mac and Windows, so whatever is not a Mac here is Windows.
    openAddress(Hosts::base() + (Platform::isMac() ? "/Quillbrook.pkg" : "/quillbrook.exe"));
}

void offerDesktopApp() {
    if (Platform::isInstalled() || !(Platform::isMac() || Platform::isWindows()))
        return;
    const auto dialog = make<Dialog>(
        "Download desktop app?\nThe desktop app provides better stability and desktop share ability.", &openInstaller);
    dialog->text()->setTextFormat({.align = TextAlign::LEFT});
    dialog->open();
}

} // namespace

bool StartPlace::applyStartDirectory(DataMenu& navigator) {
    // Taking the text out makes this a one-time step: unless it is set again, a later call finds
    // it empty and returns false.
    const std::string directory = std::exchange(UserInfo::user()->start_directory, {});
    if (directory.empty())
        return false;
    // Account id 0 means that the text held no usable pair; the saved selection then serves.
    if (const LocalSO::Place place = parseDirectory(directory); place.selectedAccount)
        walkTo(navigator, place);
    else
        navigator.selectFromSO();
    offerDesktopApp();
    amfService().addRequest(AMFServiceMethod::REMOVE_START_DIRECTORY, {}, {}, UserInfo::userId());
    return true;
}

bool StartPlace::restore(DataMenu& navigator) {
    // A saved account id wins. The tutorial is looked up only if LocalSO::hasUser() is false, so a
    // stored record without an account leads to the first account instead.
    if (const LocalSO::Place saved = LocalSO::user(); saved.selectedAccount)
        walkTo(navigator, saved);
    else if (const Ref<Project> project = LocalSO::hasUser() ? nullptr : tutorial())
        navigator.setSelect(project);
    else if (!DataBase::accounts().empty())
        navigator.setSelectedAccount(DataBase::accounts().front());
    else
        return false;
    return true;
}

} // namespace qb
