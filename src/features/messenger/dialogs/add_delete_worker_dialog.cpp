/*
 * Builds two buttons that announce a choice, then adapts them to the selection and to whether
 * inviting is possible. Both setters use buttons that build makes, so they must come after it.
 */
#include "features/messenger/dialogs/add_delete_worker_dialog.h"

#include "features/messenger/dialogs/choice_buttons.h"
#include "features/messenger/dialogs/user_choice_event.h"
#include "model/places/place.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/v_box.h"

namespace qb {

void AddDeleteWorkerDialog::build() {
    DataContainer::build();
    setSize(ChoiceButtons::CONTENT.width, ChoiceButtons::CONTENT.height);
    _invite = make<Button>("Invite user");
    _remove = make<Button>("Delete user");
    _invite->on(MouseEvent::CLICK, this, [this] { dispatchEvent(UserChoiceEvent::INVITE_USER_OPTION); });
    _remove->on(MouseEvent::CLICK, this, [this] { dispatchEvent(UserChoiceEvent::DELETE_USER_OPTION); });
    addChild(ChoiceButtons::stack({_invite, _remove}));
}

void AddDeleteWorkerDialog::setDm(Selection selection) {
    _dm = std::move(selection);
    const Ref<Place> target = _dm.currentTarget();
    // With a company in the selection the user only leaves a place, hence "Remove user"; without
    // one the label is "Delete user".
    _remove->setLabel(_dm.company ? "Remove user" : "Delete user");
    // A selection without a target hides the button just as a place without users does.
    _remove->setVisible(target && !target->users.empty());
}

void AddDeleteWorkerDialog::setCanInvite(bool can) {
    _invite->setVisible(can);
}

} // namespace qb
