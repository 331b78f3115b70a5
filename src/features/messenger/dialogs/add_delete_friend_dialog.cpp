#include "features/messenger/dialogs/add_delete_friend_dialog.h"

#include "base/numbers.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr Size CONTENT{400, 200};
constexpr Size BUTTON{150, 50};
constexpr double GAP = 10;

} // namespace

void AddDeleteFriendDialog::build() {
    DataContainer::build();
    setSize(CONTENT.width, CONTENT.height);
    _add = add<Button>("Add friend");
    _remove = add<Button>("Remove friend");
    const double x = roundHalfUp((CONTENT.width - BUTTON.width) / 2);
    const double top = roundHalfUp((CONTENT.height - 2 * BUTTON.height - GAP) / 2);
    _add->setSize(BUTTON.width, BUTTON.height);
    _add->setPosition(x, top);
    _remove->setSize(BUTTON.width, BUTTON.height);
    _remove->setPosition(x, top + BUTTON.height + GAP);
    _add->on(MouseEvent::CLICK, this, [this] { dispatchEvent(UserChoiceEvent::INVITE_USER_OPTION); });
    _remove->on(MouseEvent::CLICK, this, [this] { dispatchEvent(UserChoiceEvent::DELETE_USER_OPTION); });
    _hint = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    _hint->setText("Select friend from the contacts blade.");
    _hint->setPosition(roundHalfUp((CONTENT.width - _hint->width()) / 2), top + 2 * BUTTON.height + 2 * GAP);
    _hint->setVisible(false);
}

void AddDeleteFriendDialog::toggleText(bool shown) {
    _hint->setVisible(shown);
}

} // namespace qb
