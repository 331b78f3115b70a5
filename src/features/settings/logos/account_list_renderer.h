#pragma once

#include "model/fwd.h"
#include "ui/controls/lists/list_renderer.h"

namespace qb {

class AccountLogoView;
class IconImage;

/// An account in the list of account logos: a header with its name and, once opened, its logo view under it.
/// Selecting the row opens it; deselecting closes it.
class AccountListRenderer : public ListRenderer {
public:
    static constexpr double HEADER_HEIGHT = 50;

    explicit AccountListRenderer(const Ref<Account>& account);

    const Ref<Account>& account() const { return _account; }
    bool opened() const { return _opened; }
    const Ref<AccountLogoView>& logoView() const { return _view; }
    /// Empty unless the signed-in user owns the account.
    const Ref<IconImage>& ownerMark() const { return _ownerMark; }
    bool animation = true;

    void open() { fold(true); }
    void close() { fold(false); }
    void setSelected(bool selected) override;
    void remove() override;

protected:
    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;

private:
    void fold(bool open);
    double revealHeight() const { return _reveal; }
    void setRevealHeight(double height);

    Ref<Account> _account;
    Ref<IconImage> _ownerMark;
    Ref<AccountLogoView> _view;
    double _reveal = 0;
    bool _opened = false;
};

} // namespace qb
