#pragma once

#include "features/navigator/forms/place_add_form.h"

namespace qb {

/// Makes a workspace in an account, and invites users into it. It does not change the navigator's selection.
class AddCompanyForm2 : public PlaceAddForm {
public:
    static constexpr double DEFAULT_MINIMAZE_HEIGHT = 220;
    static constexpr double DEFAULT_MAXIMAZE_HEIGHT = 590;

    AddCompanyForm2();

    Ref<Account> account() const { return _account; }
    /// Refills the groups, the roles and the users to invite from that account.
    void setAccount(const Ref<Account>& account);
    /// Made by the last successful request.
    Ref<Company> company;

protected:
    double collapsedHeight() const override { return DEFAULT_MINIMAZE_HEIGHT; }
    double expandedHeight() const override { return DEFAULT_MAXIMAZE_HEIGHT; }
    bool checksAddressesOnEnter() const override { return true; }
    void sendCreation(const std::string& name) override;

private:
    void onCreated(const AMFResult& answer);

    Ref<Account> _account;
};

} // namespace qb
