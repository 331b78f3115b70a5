/*
 * Draws an unread mark on a tab's title, as an icon with a number to its left. The count is stored
 * even while hidden, and the mark exists only while showing is switched on and the count is above
 * zero.
 */
#include "features/messenger/contacts/contact_list_tab_title_button.h"

#include "base/numbers.h"
#include "features/messenger/rows/icon_message.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double NUMBER_SIZE = 8;
constexpr double NUMBER_RAISE = 3;

} // namespace

void ContactListTabTitleButton::setMessages(unsigned count) {
    _messages = count;
    if (_isShowMessage && count > 0)
        showMark();
    else
        removeMark();
}

void ContactListTabTitleButton::showMessages() {
    _isShowMessage = true;
    if (extraUnread)
        _messages += extraUnread();
    setMessages(_messages);
}

void ContactListTabTitleButton::hideMessages() {
    // Switched off before the reset, so `setMessages` takes the mark away.
    _isShowMessage = false;
    setMessages(0);
}

void ContactListTabTitleButton::showMark() {
    if (!_iconMessage) {
        _iconMessage = add<IconMessage>();
        _txtMessages = add<TextField>(AppFontNames::ARIAL, NUMBER_SIZE, AppColors::TEXT);
        _txtMessages->setMouseEnabled(false);
    }
    // One unread shows the icon alone; 2 or more add the number. The text is set before `draw`,
    // which places it by its width.
    _txtMessages->setText(_messages > 1 ? std::to_string(_messages) : "");
    draw();
}

void ContactListTabTitleButton::removeMark() {
    if (!_iconMessage)
        return;
    removeChild(std::exchange(_iconMessage, nullptr));
    removeChild(std::exchange(_txtMessages, nullptr));
}

void ContactListTabTitleButton::draw() {
    TabTitleButton::draw();
    if (!_iconMessage)
        return;
    // Puts the icon's right edge at the middle of the title, rounded to whole units.
    const double x = roundHalfUp(_width / 2 - IconMessage::WIDTH);
    const double y = roundHalfUp((_height - IconMessage::HEIGHT) / 2);
    _iconMessage->setPosition(x, y);
    _txtMessages->setPosition(x - _txtMessages->width(), y - NUMBER_RAISE);
}

} // namespace qb
