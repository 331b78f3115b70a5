/*
 * Shows an account's balance, plan, users and storage as four lines of text. `activate` asks the
 * service for them, and a user being added or deleted asks again while the page is active;
 * `onAnswer` lets `linesOf` format the data and fills the lines. `deactivate` empties the lines
 * and ends the listening, and `close` also drops the controls, so they have to be built anew
 * before the page can show data again.
 */
#include "features/settings/account_quotas_managment.h"

#include "base/messenger.h"
#include "base/numbers.h"
#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "model/events/user_managment_event.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/empty_space.h"
#include "ui/core/module_bg.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

namespace qb {
namespace {

constexpr double MARGIN = 20;
constexpr double LINE_HEIGHT = 26;
constexpr double TEXT_SIZE = 14;
constexpr int STORAGE_DECIMALS = 3;

bool unlimited(const Value& limit) {
    // A missing limit, a false one and zero mean no limit; the numeric test also catches a value
    // that counts as true but converts to zero.
    return limit.isNothing() || !limit.truthy() || limit.toNumber() == 0;
}

std::string gigabytes(const Value& amount) {
    // An amount of 1.5 reads `1.500Gb`.
    return concat(toFixed(amount.toNumber(), STORAGE_DECIMALS), "Gb");
}

} // namespace

std::array<RichText, 4> AccountQuotasManagment::linesOf(const Value& info) {
    const Value& users = info["limit_users"];
    const Value& storage = info["limit_storage"];
    // The order here is the order of the lines on the page. With 3 users and a limit of 10 the
    // third reads `3  /  10`, and with a limit of 0 `3  /  unlimited`.
    return {rich("<b>Balance: </b>\t${}", info["balance"].text()),
            rich("<b>Plan: </b>\t{}", info["plan"]["name"].text()),
            rich("<b>Users: </b>\t{}  /  {}", info["used_users"].text(), unlimited(users) ? "unlimited" : users.text()),
            rich("<b>Storage: </b>\t{}  /  {}", gigabytes(info["used_storage"]),
                 unlimited(storage) ? std::string("unlimited") : gigabytes(storage))};
}

void AccountQuotasManagment::build() {
    TabContent::build();
    _background = add<ModuleBg>();
    // A column of rooms of one height, each line at the top of its own.
    std::vector<Ref<DisplayObject>> rooms;
    // The loop variable is a reference, so the new field lands in `_lines`, where `onAnswer` finds
    // it.
    for (Ref<TextField>& line : _lines) {
        line = make<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::TEXT);
        const auto room = EmptySpace::room(line, LINE_HEIGHT);
        rooms.insert(rooms.end(), room.begin(), room.end());
    }
    const auto column = add<VBox>();
    column->setWholePixels(true);
    column->setPadding(MARGIN);
    column->setElements(std::move(rooms));
}

void AccountQuotasManagment::activate() {
    // A second call would otherwise fetch and subscribe again.
    if (_active)
        return;
    TabContent::activate();
    fetch();
    Messenger::addEventListener(UserManagmentEvent::USER_ADDED, this, &AccountQuotasManagment::fetch);
    Messenger::addEventListener(UserManagmentEvent::USER_DELETED, this, &AccountQuotasManagment::fetch);
}

void AccountQuotasManagment::deactivate() {
    if (!_active)
        return;
    TabContent::deactivate();
    // The fields are null until `build` has made them.
    for (const Ref<TextField>& line : _lines)
        if (line)
            line->setText("");
    Messenger::removeEventListeners(this);
}

void AccountQuotasManagment::close() {
    // Runs while the fields still exist, so that the listening ends before they go.
    deactivate();
    removeChildren();
    _lines = {};
}

void AccountQuotasManagment::fetch() {
    amfService().addRequest(AMFServiceMethod::GET_ACCOUNT_INFO, {this, &AccountQuotasManagment::onAnswer}, {},
                            _account);
}

void AccountQuotasManagment::onAnswer(const AMFResult& answer) {
    // A failure is reported even if the page has been left, and the lines keep their text.
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    // The lines of a page that is not shown stay empty, so an answer to a fetch of before waits for none.
    if (!_active)
        return;
    const std::array<RichText, 4> texts = linesOf(answer.data);
    for (std::size_t index = 0; index < _lines.size(); ++index)
        _lines[index]->setHtmlText(texts[index]);
}

void AccountQuotasManagment::draw() {
    _background->setSize(_width, _height);
}

} // namespace qb
