/*
 * Lays out two right-aligned lines, each with a clock at the edge and a name to its left, and
 * opens a card under the user's name. Changes to the user, the selection, a clock's size or the
 * left limit all end in draw(), which places the clocks first and then fits the names into the
 * room that remains. The card lives from the pointer's arrival on the name until it leaves the
 * name, the card and the band between them.
 */
#include "app/workplace/workplace_header.h"

#include "base/messenger.h"
#include "base/text.h"
#include "features/workplace/time_view.h"
#include "model/events/data_menu_event.h"
#include "model/places/account.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/core/text_field.h"
#include "ui/core/text_fit.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qb {
namespace {

constexpr double FONT_SIZE = 14;
constexpr double SECOND_LINE = 20;
constexpr double GAP = 10;
/// A card that is wider than this moves to the left, so as to stay on the stage.
constexpr double CENTERED_CARD_WIDTH = 360;
constexpr double CARD_MARGIN = 5;
/// What stands for the end of a name that the room does not take.
constexpr std::string_view CUT = "...";

std::string cutMark(std::size_t kept, std::size_t length) {
    return kept < length ? std::string(CUT) : std::string();
}

} // namespace

void WorkplaceHeader::build() {
    Container::build();
    _timeViewAccount = add<TimeView>(TimeView::Kind::ACCOUNT);
    _timeViewLocal = add<TimeView>();
    // A clock's width decides where the names end, so they have to be fitted again when it
    // changes.
    for (const auto& clock : {_timeViewAccount, _timeViewLocal})
        clock->on(Event::RESIZE, this, &WorkplaceHeader::draw);

    _userLabel = add<TextField>(AppFontNames::ARIAL, FONT_SIZE, AppColors::GRAY_8);
    _userLabel->setName("userName");
    _userLabel->setMouseEnabled(true);
    _userLabel->setButtonMode(true);
    _userLabel->on(MouseEvent::MOUSE_OVER, this, &WorkplaceHeader::openUserCard);
    _accountLabel = add<TextField>(AppFontNames::ARIAL, FONT_SIZE, AppColors::WHITE, true);
    _accountLabel->setName("accountName");

    Messenger::addEventListener(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, this, &WorkplaceHeader::showAccount);
    Messenger::addEventListener(DataMenuEvent::CHANGE_SELECTED_COMPANY, this, &WorkplaceHeader::showAccount);
    for (const char* field : {"name", "color"})
        UserInfo::user()->addHandler(
            this, [this] { showUser(); }, field);
    // Both calls draw, and so have to come after the clocks and labels are made.
    showUser();
    showAccount(Selection::current());
}

void WorkplaceHeader::close() {
    closeUserCard();
    Messenger::removeEventListeners(this);
    UserInfo::user()->removeHandlers(this);
    _timeViewLocal->close();
    _timeViewAccount->close();
}

void WorkplaceHeader::draw() {
    _timeViewLocal->setPosition(std::round(_width - _timeViewLocal->width()), 0);
    _timeViewAccount->setPosition(std::round(_width - _timeViewAccount->width()), SECOND_LINE);
    // Both names end at the same x, left of the wider clock, even when the account's clock is
    // hidden. At a width of 1080 with clocks 150 and 170 wide, they start at 930 and 910, and the
    // names end at 900.
    const double right = std::min(_timeViewLocal->x(), _timeViewAccount->x()) - GAP;
    placeLabel(*_userLabel, userLength(), {this, &WorkplaceHeader::writeUser}, right, 0);
    placeLabel(*_accountLabel, characterCount(_accountName), {this, &WorkplaceHeader::writeAccount}, right,
               SECOND_LINE);
}

void WorkplaceHeader::setLeftmost(double x) {
    // Draws only when the limit has moved. Until the first call the limit is the lowest double, so
    // the names are written whole.
    if (std::exchange(_leftmost, x) != x)
        draw();
}

// A name that the room between the tabs and the clocks does not take keeps its beginning, and its end gives way to
// "...".
void WorkplaceHeader::placeLabel(TextField& label, std::size_t length, const Callback<std::size_t>& write, double right,
                                 double y) const {
    // The width has to follow the text again for measuring, as an earlier draw may have fixed it
    // below.
    label.setAutoSize(AutoSize::LEFT);
    const double room = std::max(0.0, right - _leftmost);
    // Each test writes the label in order to measure it.
    const auto fits = [&](std::size_t kept) {
        write(kept);
        return label.width() <= room;
    };
    // Written once more with the result, because the last length tried need not be the one that
    // fits.
    if (!fits(length))
        write(mostThatFit(length, fits));
    // Even the shortest form can be wider than the room; the label then gets a fixed width, down
    // to 0.
    if (label.width() > room) {
        label.setAutoSize(AutoSize::NONE);
        label.setWidth(room);
    }
    label.setPosition(std::round(right - label.width()), y);
}

// The separator belongs to the text and is counted by userLength(); without a company there is no
// stray comma.
std::string WorkplaceHeader::userCompany() {
    const std::string& company = UserInfo::user()->company;
    return company.empty() ? company : concat(", ", company);
}

std::size_t WorkplaceHeader::userLength() const {
    return characterCount(UserInfo::user()->name()) + characterCount(userCompany());
}

// The name takes the kept characters first, and the company gets what is left. With a name of 4
// characters and a company of 5, the full length is 4 + 7 = 11; keeping 6 writes the whole name,
// then ", " and "...". The comparison keeps the unsigned subtraction from wrapping when fewer
// characters are kept than the name has.
void WorkplaceHeader::writeUser(std::size_t kept) {
    const Ref<User> user = UserInfo::user();
    const std::size_t nameLength = characterCount(user->name());
    const std::string company = characters(userCompany(), 0, kept > nameLength ? kept - nameLength : 0);
    const RichText name = rich("<b>{}</b>", colored(characters(user->name(), 0, kept), user->color()));
    _userLabel->setHtmlText(rich("{}{}{}", name, company, cutMark(kept, userLength())));
}

void WorkplaceHeader::writeAccount(std::size_t kept) {
    _accountLabel->setText(characters(_accountName, 0, kept) + cutMark(kept, characterCount(_accountName)));
}

// Stores nothing, since writeUser() reads the user's current name and color at each draw.
void WorkplaceHeader::showUser() {
    draw();
}

void WorkplaceHeader::showAccount(const Selection& selection) {
    const bool selected = bool(selection.account);
    // Without an account the former name stays stored, but its label and clock are hidden.
    if (selected)
        _accountName = selection.account->name();
    _accountLabel->setVisible(selected);
    _timeViewAccount->setVisible(selected);
    draw();
}

void WorkplaceHeader::openUserCard() {
    // A card that was removed in some other way is still held here, so removed() is asked before a
    // new one is refused.
    if (!makeUserCard || (_userCard && !_userCard->removed()))
        return;
    const Ref<DisplayObject> card = makeUserCard();
    const Rect label = _userLabel->getBounds(nullptr);
    // A card 400 wide is shifted by 360 - 400 - 5 = -45 from the centered position; one of 360 or
    // less stays centered under the name.
    const double shift = card->width() > CENTERED_CARD_WIDTH ? CENTERED_CARD_WIDTH - card->width() - CARD_MARGIN : 0;
    const Point position{std::round(label.x + (label.width - card->width()) / 2 + shift), label.bottom() + GAP};
    _userCard =
        WindowManager::createWindowXY(card, position, {.showCloseButton = false, .lockPosition = true, .modal = false});
    _userCard->on(MouseEvent::ROLL_OUT, this, &WorkplaceHeader::closeUserCard);
    // A pointer that leaves the name for anywhere but the card never rolls out of the card: it closes the card too.
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &WorkplaceHeader::closeUserCardAwayFrom);
}

void WorkplaceHeader::closeUserCardAwayFrom(const MouseEvent& event) {
    if (!_userCard)
        return;
    // The name, the card and the band between them, as wide as the card.
    const Rect label = _userLabel->getBounds(nullptr);
    const Rect card = _userCard->getBounds(nullptr);
    // Without this band, the card would close as the pointer crosses from the name down to it.
    const Rect gap{card.x, label.bottom(), card.width, card.y - label.bottom()};
    const Point pointer{event.stageX, event.stageY};
    if (!label.contains(pointer) && !card.contains(pointer) && !gap.contains(pointer))
        closeUserCard();
}

void WorkplaceHeader::closeUserCard() {
    Stage::instance().off(this);
    // The field is emptied before the window is removed, so a call that returns here during the
    // removal finds no card.
    if (_userCard)
        WindowManager::removeWindow(std::exchange(_userCard, nullptr));
}

} // namespace qb
