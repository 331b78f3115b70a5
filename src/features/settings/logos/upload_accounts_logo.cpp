#include "features/settings/logos/upload_accounts_logo.h"

#include "base/text.h"
#include "features/settings/logos/account_list_renderer.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "platform/display/display_event.h"

namespace qb {
namespace {

bool managesLogo(UserRole role) {
    return role == UserRole::OWNER || role == UserRole::ADMIN_TIER_1;
}

} // namespace

void UploadAccountsLogo::build() {
    DataContainer::build();
    _list = add<ListOf<AccountListRenderer, ComplexList>>();
    Accounts accounts = DataBase::accounts();
    std::ranges::stable_sort(accounts, [](const Ref<Account>& a, const Ref<Account>& b) {
        return toLowerCase(a->name()) < toLowerCase(b->name());
    });
    for (const Ref<Account>& account : accounts)
        if (managesLogo(account->role))
            _list->addItem(account);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &UploadAccountsLogo::close);
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

void UploadAccountsLogo::draw() {
    _list->setSize(_width, _height);
}

void UploadAccountsLogo::close() {
    off(DisplayEvent::REMOVED_FROM_STAGE, this);
    if (_list)
        _list->removeAll();
}

} // namespace qb
