#pragma once

#include "features/settings/folding_row.h"
#include "model/fwd.h"

namespace qb {

class AccountLogoView;
class IconImage;

/// An account in the list of account logos: a header with its name and, once opened, its logo view under it.
/// Selecting the row opens it; deselecting closes it.
class AccountListRenderer : public FoldingRow {
public:
    explicit AccountListRenderer(const Ref<Account>& account);

    const Ref<Account>& account() const { return _account; }
    const Ref<AccountLogoView>& logoView() const { return _view; }
    /// Empty unless the signed-in user owns the account.
    const Ref<IconImage>& ownerMark() const { return _ownerMark; }

    void open() { fold(true); }
    void close() { fold(false); }
    void remove() override;

protected:
    void draw() override;
    void clickHandler(MouseEvent& event) override;

private:
    void unfolding(bool open) override;
    double openHeight() const override;

    Ref<Account> _account;
    Ref<IconImage> _ownerMark;
    Ref<AccountLogoView> _view;
};

} // namespace qb
