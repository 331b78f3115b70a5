#include "features/settings/logos/account_logo_view.h"

#include "base/json.h"
#include "base/messenger.h"
#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/hosts.h"
#include "features/settings/picture_square.h"
#include "features/settings/picture_upload.h"
#include "model/events/event_type.h"
#include "model/places/account.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/v_box.h"
#include "ui/windows/alert.h"

namespace qb {
namespace {

constexpr double BUTTON_GAP = 20;
constexpr double BUTTON_WIDTH = 170;
constexpr double CHANGE_HEIGHT = 34;
/// Room for the corner button above the logo.
constexpr double FRAME_TOP = 5;

} // namespace

AccountLogoView::AccountLogoView(const Ref<Account>& account) : _account(account) {}

std::string AccountLogoView::logoAddress(const Account& account) {
    return account.accountLogo().empty() ? std::string() : Hosts::accountLogoUrl(account.accountLogo());
}

void AccountLogoView::build() {
    Container::build();
    _square = make<PictureSquare>(concat("logo ", _account->id));
    _square->on(PictureSquare::REMOVE, this, [this] { removeLogoOf(_account); });
    Messenger::addEventListener(EventType::ACCOUNT_LOGO_CHANGED, this, &AccountLogoView::onLogoChanged);
    _change = make<Button>("Change account logo");
    _change->setFixedSize(BUTTON_WIDTH, CHANGE_HEIGHT);
    _change->setVAlign(LayoutTypes::CENTER);
    _change->on(MouseEvent::CLICK, this, &AccountLogoView::choose);
    _upload = make<PictureUpload>(Callback<const std::string&>{this, &AccountLogoView::onUploaded});
    // The logo keeps to the top, under the room of its corner button; the button stands in the middle beside it.
    const auto logo = make<VBox>();
    logo->setElements({EmptySpace::getHSpace(FRAME_TOP), _square});
    const auto row = add<HBox>();
    row->setWholePixels(true);
    row->setGap(BUTTON_GAP);
    row->setElements({logo, _change});
    setSize(PictureSquare::SIDE + BUTTON_GAP + BUTTON_WIDTH, HEIGHT);
    row->setSize(_width, _height);
    loadLogo();
}

void AccountLogoView::loadLogo() {
    _square->show(logoAddress(*_account));
}

const Ref<Uploader>& AccountLogoView::uploader() const {
    return _upload->uploader();
}

void AccountLogoView::choose() {
    _upload->browse(Hosts::accountLogoUploadUrl(_account->id));
}

void AccountLogoView::onUploaded(const std::string& answer) {
    const Value parsed = parseJson(answer);
    if (parsed["status"].text() != "OK") {
        Alert::show(escaped(answer));
        return;
    }
    _account->setAccountLogo(parsed["account"]["accountlogo"].text());
    Messenger::dispatchEvent(EventType::ACCOUNT_LOGO_CHANGED, _account->id);
}

void AccountLogoView::onLogoChanged(Id account) {
    if (account == _account->id && _square)
        loadLogo();
}

void AccountLogoView::removeLogoOf(const Ref<Account>& account) {
    const std::string previous = account->accountLogo();
    account->setAccountLogo("");
    const auto onAnswer = [account, previous](const AMFResult& answer) {
        if (answer.ok())
            return;
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        account->setAccountLogo(previous);
        Messenger::dispatchEvent(EventType::ACCOUNT_LOGO_CHANGED, account->id);
    };
    amfService().addRequest(AMFServiceMethod::REMOVE_ACCOUNT_LOGO, {account.get(), onAnswer}, {}, account->id);
    Messenger::dispatchEvent(EventType::ACCOUNT_LOGO_CHANGED, account->id);
}

void AccountLogoView::close() {
    Messenger::removeEventListeners(this);
    if (_square) {
        _square->off(this);
        _square->close();
    }
    if (_change)
        _change->off(this);
    if (_upload)
        _upload->close();
    removeChildren();
    _square = nullptr;
}

} // namespace qb
