#pragma once

#include "model/fwd.h"
#include "ui/core/tab_content.h"

namespace qb {

class AccountSettingsManagment;
class LoadingMessage;
class ModuleBg;
class Tabulator;
struct AMFResult;

/// The page of the SETTINGS tab: sub-tabs for the signed-in user's own account, built anew from a fresh user list at
/// every reload.
class AccountsManagment : public TabContent {
public:
    /// With the user whose settings are to be opened, or with nobody.
    explicit AccountsManagment(const Ref<User>& userToOpen = {});

    void activate() override;
    void deactivate() override;
    void close() override;
    /// Only while the page is shown.
    void reload();

    const Ref<Tabulator>& subTabs() const { return _tabs; }
    bool loading() const;

protected:
    void build() override;
    void draw() override;

private:
    void rebuildTabs();
    void closePages();
    void onUsers(const AMFResult& answer);

    Ref<Account> _account;
    Ref<User> _userToOpen;
    Ref<ModuleBg> _background;
    Ref<Tabulator> _tabs;
    Ref<AccountSettingsManagment> _settings;
    /// Over the whole page while the users are being fetched.
    Ref<LoadingMessage> _loading;
};

} // namespace qb
