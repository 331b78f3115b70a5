/*
 * Fills the sub-tabs of the signed-in user's own account from a user list fetched whenever the
 * page is shown or reloaded. Activation leads to reload(), which drops the old pages, resets the
 * headers and requests the list; the answer builds the three pages together. The user handed to
 * the constructor moves the view to USERS, and deactivation forgets him. The tabs exist from
 * build() to close(), and several methods take null tabs to mean a closed page.
 */
#include "features/settings/accounts_managment.h"

#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/settings/account_quotas_managment.h"
#include "features/settings/account_settings_managment.h"
#include "features/settings/users/account_users_managment.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/controls/loading_message.h"
#include "ui/controls/tabs/tabulator.h"
#include "ui/core/module_bg.h"

namespace qb {
namespace {

// These values are tab indices, so their order must match the addTab() calls in rebuildTabs().
enum SubTab { PROFILE, USERS, QUOTA };

/// Between the last sub-tab header and the PROFILE page's information line.
constexpr double HEADERS_GAP = 20;

bool manages(UserRole role) {
    return role == UserRole::OWNER || role == UserRole::ADMIN_TIER_1 || role == UserRole::ADMIN_TIER_2;
}

/// The account's users without the signed-in user, by name.
Users usersOf(const Value& list) {
    Users users;
    // Only the first entry with the signed-in user's id is left out; entries that are no user are
    // dropped further down.
    bool ownSkipped = false;
    for (const Value& entry : list.items()) {
        const Ref<User> user = entry.as<User>();
        if (!ownSkipped && user && user->id == UserInfo::userId()) {
            ownSkipped = true;
            continue;
        }
        if (user)
            users.push_back(user);
    }
    // Names that differ only in case count as equal, and the stable sort keeps those in the
    // answer's order.
    std::ranges::stable_sort(
        users, [](const Ref<User>& a, const Ref<User>& b) { return toLowerCase(a->name()) < toLowerCase(b->name()); });
    return users;
}

Companies managedCompanies(Id accountId) {
    Companies managed;
    for (const Ref<Company>& company : DataBase::companies())
        if (company->accountId == accountId && manages(company->role))
            managed.push_back(company);
    return managed;
}

} // namespace

AccountsManagment::AccountsManagment(const Ref<User>& userToOpen) : _userToOpen(userToOpen) {}

void AccountsManagment::build() {
    TabContent::build();
    _account = DataBase::ownedAccount();
    _background = add<ModuleBg>();
    _tabs = add<Tabulator>();
    _loading = make<LoadingMessage>();
    rebuildTabs();
}

bool AccountsManagment::loading() const {
    return _loading && _loading->parent() == this;
}

// PROFILE comes first, so that every rebuild returns to it. The account is always owned, so QUOTA is always there.
void AccountsManagment::rebuildTabs() {
    // Removing a tab shifts the rest down, so index 0 is taken until none is left.
    while (_tabs->numTabs() > 0)
        _tabs->removeTab(_tabs->getTabByIndex(0));
    _tabs->addTab({.label = "PROFILE"});
    _tabs->addTab({.label = "USERS"});
    _tabs->addTab({.label = "QUOTA"});
    _tabs->setSelectedIndex(PROFILE);
}

void AccountsManagment::activate() {
    if (_active)
        return;
    TabContent::activate();
    reload();
}

void AccountsManagment::deactivate() {
    if (!_active)
        return;
    TabContent::deactivate();
    // Cleared here, so the next showing starts on PROFILE; while the page stays shown, each reload
    // opens this user again.
    _userToOpen = nullptr;
    closePages();
}

void AccountsManagment::closePages() {
    for (int index = 0; index < _tabs->numTabs(); ++index)
        _tabs->setContentByIndex(index, nullptr);
    // Released along with the tab contents, or draw() would go on placing the line of a discarded
    // page.
    _settings = nullptr;
}

void AccountsManagment::reload() {
    if (!_active || !_account)
        return;
    closePages();
    rebuildTabs();
    addChild(_loading);
    amfService().addRequest(AMFServiceMethod::GET_ACCOUNT_USERS, {this, &AccountsManagment::onUsers}, {}, _account->id);
}

// Each answer builds the pages anew, so the later of two overlapping reloads decides.
void AccountsManagment::onUsers(const AMFResult& answer) {
    // An answer that comes after close() finds no tabs and is dropped.
    if (!_tabs)
        return;
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    if (loading())
        removeChild(_loading);
    const auto users = make<AccountUsersManagment>(_account, usersOf(answer.data), managedCompanies(_account->id));
    _tabs->setContentByIndex(USERS, users);
    _tabs->setContentByIndex(QUOTA, make<AccountQuotasManagment>(_account->id));
    _settings = make<AccountSettingsManagment>(_account);
    _tabs->setContentByIndex(PROFILE, _settings);
    // The new PROFILE page learns where the headers end only through draw(), and no change of size
    // would cause one here.
    draw();
    if (!_userToOpen)
        return;
    users->showUserSettings(_userToOpen);
    _tabs->setSelectedIndex(USERS);
}

void AccountsManagment::close() {
    // Must come before the tabs are released, because closePages() walks them.
    deactivate();
    if (!_tabs)
        return;
    _tabs->close();
    removeChildren();
    _tabs = nullptr;
}

void AccountsManagment::draw() {
    if (!_tabs)
        return;
    _background->setSize(_width, _height);
    _tabs->setSize(_width, _height);
    _loading->setSize(_width, _height);
    // The page lies in the sub-tabs as their content, also while another sub-tab is shown and it is set aside.
    if (_settings)
        _settings->setInformationLeftmost(std::round(_tabs->shownHeadersEnd() - _settings->x() + HEADERS_GAP));
}

} // namespace qb
