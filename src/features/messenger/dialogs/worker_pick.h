#pragma once

#include "model/fwd.h"
#include "model/selection.h"

#include <functional>

namespace qb {

class AddDeleteWorkerDialog;
class ContactList;
class DeleteWorkersDialog;
class DisplayObject;
class Window;
struct ContactListRequest;

/// Answers the contact list's request to edit the users of the navigator's place: the choice between inviting and
/// removing, then the invitation form, or the pick in the contact list and the removal once the user confirms.
class WorkerPick : public Object {
public:
    /// Makes the invitation form for a place; it announces `Event::COMPLETE` once its invitations are on their way.
    using InviteForm = std::function<Ref<DisplayObject>(const Selection&)>;

    WorkerPick();
    ~WorkerPick() override;

    /// Without one, nobody is invited from here.
    static void setInviteForm(InviteForm form);

private:
    void onEditUser(const ContactListRequest& request);
    void closeChoice();
    void onInviteChosen();
    void onRemoveChosen();
    void onPicked();
    void endInvite();
    void endPick();

    Ref<ContactList> _list;
    Selection _place;
    Ref<AddDeleteWorkerDialog> _choice;
    Ref<DeleteWorkersDialog> _dialog;
    Ref<DisplayObject> _form;
    Ref<Window> _window;
};

} // namespace qb
