#include "features/settings/logos/account_logo_column.h"

#include "base/messenger.h"
#include "features/settings/logos/account_logo_view.h"
#include "features/settings/logos/upload_accounts_logo.h"
#include "features/settings/picture_square.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "ui/core/v_box.h"
#include "ui/windows/window_manager.h"

namespace qb {

void AccountLogoColumn::build() {
    Container::build();
    _account = DataBase::ownedAccount();
    _square = make<PictureSquare>("accountLogo");
    _square->on(PictureSquare::TAPPED, this, &AccountLogoColumn::openLogos);
    _square->on(PictureSquare::REMOVE, this, [this] {
        if (_account)
            AccountLogoView::removeLogoOf(_account);
    });
    Messenger::addEventListener(EventType::ACCOUNT_LOGO_CHANGED, this, &AccountLogoColumn::onLogoChanged);
    const Ref<VBox> column = tapToChangeColumn("Account logo", _square);
    addChild(column);
    setSize(PictureSquare::SIDE, column->height());
    loadLogo();
}

void AccountLogoColumn::chooseAccount() {
    const Ref<Account> owned = DataBase::ownedAccount();
    if (owned == _account || !_square)
        return;
    _account = owned;
    loadLogo();
}

void AccountLogoColumn::loadLogo() {
    _square->show(_account ? AccountLogoView::logoAddress(*_account) : std::string());
}

void AccountLogoColumn::onLogoChanged(Id account) {
    if (_account && account == _account->id && _square)
        loadLogo();
}

void AccountLogoColumn::openLogos() {
    const auto logos = make<UploadAccountsLogo>();
    logos->setWindow(WindowManager::createWindow(logos));
}

void AccountLogoColumn::close() {
    Messenger::removeEventListeners(this);
    if (_square) {
        _square->off(this);
        _square->close();
    }
    _square = nullptr;
    _account = nullptr;
}

} // namespace qb
