#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class PictureSquare;

/// The owned account's logo on the PROFILE page. A tap opens the window of account logos; the corner button removes
/// the logo.
class AccountLogoColumn : public Container {
public:
    const Ref<PictureSquare>& square() const { return _square; }
    /// The first account that the signed-in user owns; none when he owns none.
    const Ref<Account>& account() const { return _account; }
    /// Takes the account that the signed-in user now owns first, and shows its logo.
    void chooseAccount();
    void close();

protected:
    void build() override;

private:
    void openLogos();
    void onLogoChanged(Id account);
    void loadLogo();

    Ref<Account> _account;
    Ref<PictureSquare> _square;
};

} // namespace qb
