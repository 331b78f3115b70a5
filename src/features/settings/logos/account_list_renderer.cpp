/*
 * Shows an account as a folding row whose body is a logo view, made at the first opening and kept
 * from then on. An owner's row also carries a mark with a tool tip in its header, and draw() keeps
 * the label clear of it.
 */
#include "features/settings/logos/account_list_renderer.h"

#include "base/numbers.h"
#include "features/settings/logos/account_logo_view.h"
#include "model/places/account.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double VIEW_X = 10;
// Serves both as the space under the open view and as the width taken off it; at x 10, that leaves
// 10 on either side.
constexpr double REVEAL_MARGIN = 20;
constexpr double MARK_MARGIN = 12;

// An account without a name is labelled with its logo string instead.
std::string labelOf(const Account& account) {
    return account.name().empty() ? account.accountLogo() : account.name();
}

} // namespace

AccountListRenderer::AccountListRenderer(const Ref<Account>& account)
    : FoldingRow({labelOf(*account)}), _account(account) {
    // For other roles the mark stays null, which draw() and remove() check for.
    if (account->role != UserRole::OWNER)
        return;
    _ownerMark = add<IconImage>(IconAssets::ACCOUNT_OWNER);
    ToolTipManager::registerToolTip(_ownerMark, "Your Account");
}

// Only the header opens and closes the row; clicks in the logo view are the view's.
void AccountListRenderer::clickHandler(MouseEvent& event) {
    if (!inHeader(event))
        return;
    ListRenderer::clickHandler(event);
}

void AccountListRenderer::unfolding(bool open) {
    // Closing leaves the view in place, and opening again reuses it.
    if (!open || _view)
        return;
    _view = add<AccountLogoView>(_account);
    _view->setPosition(VIEW_X, HEADER_HEIGHT);
}

double AccountListRenderer::openHeight() const {
    return HEADER_HEIGHT + AccountLogoView::HEIGHT + REVEAL_MARGIN;
}

void AccountListRenderer::draw() {
    FoldingRow::draw();
    if (_ownerMark) {
        _ownerMark->setPosition(_width - _ownerMark->width() - MARK_MARGIN,
                                roundHalfUp((HEADER_HEIGHT - _ownerMark->height()) / 2));
        // In a row 300 wide, a mark 16 wide sits at 300 - 16 - 12 = 272, and the label ends there.
        // The lower bound of 0 covers rows too narrow for both.
        _text->setWidth(std::max(0.0, _ownerMark->x() - _text->x()));
    }
    if (_view) {
        _view->setWidth(_width - REVEAL_MARGIN);
        // The view stays visible while the row slides shut and is hidden once only the header is
        // left.
        _view->setVisible(_height > HEADER_HEIGHT);
    }
}

void AccountListRenderer::remove() {
    // Stops the slide before the view is closed and the children are taken off.
    FoldingRow::remove();
    if (_view)
        _view->close();
    if (_ownerMark)
        ToolTipManager::removeToolTip(_ownerMark);
    removeChildren();
}

} // namespace qb
