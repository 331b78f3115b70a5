/*
 * Stacks two buttons that turn clicks into events, and keeps a hidden hint below them until
 * toggleText shows it.
 */
#include "features/messenger/dialogs/add_delete_friend_dialog.h"

#include "base/numbers.h"
#include "features/messenger/dialogs/choice_buttons.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

namespace qb {
namespace {

constexpr Size CONTENT = ChoiceButtons::CONTENT;

} // namespace

void AddDeleteFriendDialog::build() {
    DataContainer::build();
    setSize(CONTENT.width, CONTENT.height);
    _add = make<Button>("Add friend");
    _remove = make<Button>("Remove friend");
    addChild(ChoiceButtons::stack({_add, _remove}));
    _add->on(MouseEvent::CLICK, this, [this] { dispatchEvent(UserChoiceEvent::INVITE_USER_OPTION); });
    _remove->on(MouseEvent::CLICK, this, [this] { dispatchEvent(UserChoiceEvent::DELETE_USER_OPTION); });
    _hint = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    // The text goes in before the position is worked out, because centring reads the field's
    // width: a hint 250 wide lands at x = (400 - 250) / 2 = 75. The height comes from the second
    // button's y plus 50 and a gap of 10, so the stack has to exist by now.
    _hint->setText("Select friend from the contacts blade.");
    // Below the buttons, and out of their stack, so that showing it moves neither.
    _hint->setPosition(roundHalfUp((CONTENT.width - _hint->width()) / 2),
                       _remove->y() + ChoiceButtons::BUTTON.height + ChoiceButtons::GAP);
    _hint->setVisible(false);
}

// Needs build to have made the hint, which holds when the call follows a click on one of the
// buttons.
void AddDeleteFriendDialog::toggleText(bool shown) {
    _hint->setVisible(shown);
}

} // namespace qb
