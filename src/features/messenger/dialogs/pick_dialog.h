#pragma once

#include "base/value.h"
#include "model/fwd.h"
#include "model/view_modes.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"

namespace qb {

class Button;
class ContactList;
class TextField;

/// A small window with which the user picks entries in the contact list: it switches the list into its mode,
/// counts the ticked rows and, when its main button is pressed, keeps them and tells its host. It closes nothing
/// itself.
class PickDialog : public DataContainer, public ITitleProvider {
public:
    std::string title() const override { return wording().title; }

    const Ref<ContactList>& contactList() const { return _list; }
    void setContactList(const Ref<ContactList>& list);
    /// The ticked entries at the last press of the main button, or now if it was never pressed.
    std::vector<Value> selectedEntries();
    /// The users among them.
    Users selectedUsers();
    /// Gives the contact list back in its normal mode.
    virtual void resetDeleteMode();

protected:
    struct Wording {
        std::string title;
        /// Shown until the first tick.
        std::string firstLabel;
        /// Ends the count: "3 users selected for adding".
        std::string word;
        std::string button;
    };

    virtual Wording wording() const = 0;
    virtual ContactListViewMode mode() const = 0;
    /// Whether ticked chat groups count too.
    virtual bool countsGroups() const { return false; }
    /// Tells the host that the main button was pressed.
    virtual void announceChoice() = 0;
    /// What a dialog adds above the count, sized by then; none by default.
    virtual Ref<DisplayObject> header() const { return nullptr; }

    void build() override;
    /// Words the dialog anew, for a host that changed what it depends on.
    void applyWording();
    /// What a press of the main button does.
    void pressMain();

    static constexpr double WIDTH = 400;
    static constexpr double HEIGHT = 250;
    static constexpr int GAP = 10;

private:
    void declareTabOrder();
    void finishClicks();
    std::vector<Value> tickedEntries() const;
    void countTicks();

    Ref<ContactList> _list;
    Ref<TextField> _count;
    Ref<Button> _main;
    Ref<Button> _cancel;
    std::optional<std::vector<Value>> _captured;
    bool _ticked = false;
};

} // namespace qb
