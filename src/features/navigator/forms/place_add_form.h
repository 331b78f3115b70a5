#pragma once

#include "model/fwd.h"
#include "model/users/user_role.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"

namespace qb {

class Button;
class EmptySpace;
class InvitationBlock;
class LabelledCheckbox;
class TextInput;
class VBox;
struct AMFResult;
struct TextInputEvent;

/// What the workspace and the project form share: the name, the linked calendar, and the invitation of users into the
/// new place. It announces `Event::COMPLETE` once the place is made and its invitations are queued, and
/// `Event::CLOSE` when the service refused to make it.
class PlaceAddForm : public DataContainer, public ITitleProvider {
public:
    static constexpr double DEFAULT_WIDTH = 400;
    static constexpr int ROW_GAP = 10;
    static constexpr int LONGEST_NAME = 25;

    std::string title() const override { return _title; }
    /// Empties the name.
    void clearInput();
    /// Clears the invitation box, and folds the form.
    void reset();

protected:
    /// `placeWord` is "workspace" or "project".
    PlaceAddForm(std::string placeWord, std::string buttonLabel);

    void build() override;
    void draw() override;

    /// Makes the rows that stand between the name and the invitation box, `ROW_GAP` apart, before the form is first
    /// sized: by default the calendar box alone.
    virtual std::vector<Ref<DisplayObject>> buildRows();
    virtual double collapsedHeight() const = 0;
    virtual double expandedHeight() const = 0;
    /// Whether Enter in the name field tests the typed addresses first.
    virtual bool checksAddressesOnEnter() const = 0;
    /// Sends the request that makes the place, with the name as typed.
    virtual void sendCreation(const std::string& name) = 0;

    /// Fills the invitation block from the account, for someone with that role there.
    void fillInvitations(const Ref<Account>& account, UserRole role);
    /// Queues an invitation for every ticked user and typed address, when the invitation box is ticked.
    void sendInvitations(const Ref<Account>& account, const Value& accessEntry);
    /// Reports a refused creation and closes.
    void refuse(const AMFResult& answer);

    const Ref<LabelledCheckbox>& calendarBox() const { return _createCalendarCheckbox; }
    const InvitationBlock& invitations() const { return *_invitation; }

private:
    void applyInviteState();
    void confirm(bool fromEnter);
    void onEnter(TextInputEvent& event);
    void onInvited(const AMFResult& answer, const Value& account);

    std::string _placeWord;
    std::string _buttonLabel;
    std::string _title;
    Ref<TextInput> _input;
    Ref<LabelledCheckbox> _createCalendarCheckbox;
    Ref<LabelledCheckbox> _inviteUserCheckBox;
    Ref<InvitationBlock> _invitation;
    /// Takes the invitation block's room while the block is hidden, so that the button stays at the foot.
    Ref<EmptySpace> _folded;
    Ref<Button> _btnOk;
    Ref<VBox> _column;
};

} // namespace qb
