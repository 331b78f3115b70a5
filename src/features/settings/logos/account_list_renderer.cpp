#include "features/settings/logos/account_list_renderer.h"

#include "base/numbers.h"
#include "features/settings/logos/account_logo_view.h"
#include "model/places/account.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double VIEW_X = 10;
constexpr double REVEAL_MARGIN = 20;
constexpr double MARK_MARGIN = 12;
constexpr double FOLD_SECONDS = 0.3;

std::string labelOf(const Account& account) {
    return account.name().empty() ? account.accountLogo() : account.name();
}

} // namespace

AccountListRenderer::AccountListRenderer(const Ref<Account>& account)
    : ListRenderer({labelOf(*account)}), _account(account) {
    if (account->role != UserRole::OWNER)
        return;
    _ownerMark = add<IconImage>(IconAssets::ACCOUNT_OWNER);
    ToolTipManager::registerToolTip(_ownerMark, "Your Account");
}

void AccountListRenderer::build() {
    ListRenderer::build();
    setSize(_width, HEADER_HEIGHT);
}

// Only the header opens and closes the row; clicks in the logo view are the view's.
void AccountListRenderer::clickHandler(MouseEvent& event) {
    if (globalToLocal({event.stageX, event.stageY}).y >= HEADER_HEIGHT)
        return;
    ListRenderer::clickHandler(event);
}

void AccountListRenderer::setSelected(bool selected) {
    ListRenderer::setSelected(selected);
    fold(selected);
}

void AccountListRenderer::fold(bool open) {
    if (std::exchange(_opened, open) == open)
        return;
    if (open && !_view) {
        _view = add<AccountLogoView>(_account);
        _view->setPosition(VIEW_X, HEADER_HEIGHT);
    }
    const double height = open ? AccountLogoView::HEIGHT + REVEAL_MARGIN : 0;
    if (!animation)
        return setRevealHeight(height);
    Tween::to(this, FOLD_SECONDS)
        .property(&AccountListRenderer::revealHeight, &AccountListRenderer::setRevealHeight, height)
        .ease(Ease::SINE_IN_OUT)
        .overwrite();
}

void AccountListRenderer::setRevealHeight(double height) {
    _reveal = roundHalfUp(height);
    setSize(_width, HEADER_HEIGHT + _reveal);
    dispatchEvent(Event::RESIZE);
}

void AccountListRenderer::draw() {
    ListRenderer::draw();
    _bg->setHeight(HEADER_HEIGHT);
    _bar->setHeight(HEADER_HEIGHT);
    _text->setY(roundHalfUp((HEADER_HEIGHT - _text->height()) / 2) - 1);
    if (_ownerMark) {
        _ownerMark->setPosition(_width - _ownerMark->width() - MARK_MARGIN,
                                roundHalfUp((HEADER_HEIGHT - _ownerMark->height()) / 2));
        _text->setWidth(std::max(0.0, _ownerMark->x() - _text->x()));
    }
    if (_view) {
        _view->setWidth(_width - REVEAL_MARGIN);
        _view->setVisible(_reveal > 0);
    }
}

void AccountListRenderer::remove() {
    ListRenderer::remove();
    Tween::killTweensOf(this);
    if (_view)
        _view->close();
    if (_ownerMark)
        ToolTipManager::removeToolTip(_ownerMark);
    removeChildren();
}

} // namespace qb
