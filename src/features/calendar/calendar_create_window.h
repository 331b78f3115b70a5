#pragma once

#include "features/calendar/calendar_record.h"
#include "model/users/user_role.h"
#include "ui/windows/window.h"

namespace qb {

class Button;
class CalendarTaskEditWindowDateRedactor;
class Checkbox;
class ColorPicker;
class ComplexList;
class HBox;
class TextInput;
template <class T, class Base> class ComboBoxOf;
class ComboBox;
struct AMFResult;

/// The dialog that adds a workspace calendar with its workspace, adds a project bar with its project, or edits a
/// project bar's title and colour; it can invite users to what it has just made. It saves through the calendar
/// operations, and hands a deletion back to its opener.
///
/// An opener may keep it and show it again: taking it off the window layer leaves it whole.
class CalendarCreateWindow : public Window {
public:
    static constexpr const char* TYPE_CALENDAR = "typeCalendar";
    static constexpr const char* TYPE_PROJECT = "typeProject";
    /// From the edit form's "Delete", before `Event::CLOSE`.
    static constexpr EventName<> EVENT_DELETE{"eventDelete"};
    static constexpr double CONTENT_WIDTH = 400;
    static constexpr double INVITING_HEIGHT = 560;
    static constexpr int LONGEST_TITLE = 25;

    /// A "typeProject" dialog with a record is the edit form.
    explicit CalendarCreateWindow(std::string type, CalendarRecord project = {});

    /// Whether the text holds an address anywhere.
    static bool containsAddress(std::string_view text);

    /// "company" with a workspace id makes a project bar; anything else a workspace calendar of that account.
    std::string parentType;
    Id parentId = 0;
    /// The opener's own; the dialog never reads it.
    Value data;

    const std::string& type() const { return _type; }
    const CalendarRecord& project() const { return _project; }
    bool isEditForm() const { return static_cast<bool>(_project); }

    /// Modal and centred.
    void show();
    /// Empties the title and nothing else.
    void clearInput();
    void remove() override {}

    const Ref<CalendarTaskEditWindowDateRedactor>& startDateInput() const { return _startDateInput; }
    const Ref<TextInput>& titleInput() const { return _titleInput; }
    const Ref<Checkbox>& linkedFolderBox() const { return _linkedFolderBox; }
    const Ref<Checkbox>& inviteBox() const { return _inviteBox; }
    const Ref<ColorPicker>& colorPicker() const { return _colorPicker; }
    const Ref<TextInput>& emailInput() const { return _emailInput; }
    const Ref<Button>& btnConfirm() const { return _btnConfirm; }
    const Ref<Button>& btnDismiss() const { return _btnDismiss; }
    /// The roles offered to the invited, top to bottom, and the chosen one.
    std::vector<UserRole> offeredRoles() const;
    UserRole chosenRole() const;
    /// Where the invitations go: the ticked users in list order, then the typed addresses.
    std::vector<std::string> addresses() const;

protected:
    void build() override;

private:
    struct Layout;

    const Layout& layout() const;
    bool isProjectForm() const { return _type == TYPE_PROJECT; }
    void buildControls();
    void buildInvitation();
    Ref<Checkbox> addCheckbox(const std::string& caption, double y);
    void fillInvitation();
    void applyInviteState();
    void updateConfirm();
    void placeInvitation(double top);
    void confirm();
    void onTitleEnter();
    void dismiss();
    void onRecordsRemoved(const std::vector<Id>& ids);
    void onCreated(const CalendarRecord& record);
    void invite(const CalendarRecord& record);
    void onInvited(const AMFResult& answer, const Value& accountId);
    void finish();

    std::string _type;
    CalendarRecord _project;
    Ref<Container> _panel;
    Ref<TextInput> _titleInput;
    Ref<CalendarTaskEditWindowDateRedactor> _startDateInput;
    Ref<Checkbox> _linkedFolderBox;
    Ref<ColorPicker> _colorPicker;
    Ref<Checkbox> _inviteBox;
    Ref<Container> _invitation;
    Ref<ComplexList> _usersList;
    Ref<ComboBoxOf<Id, ComboBox>> _groups;
    Ref<ComboBoxOf<UserRole, ComboBox>> _roles;
    Ref<TextInput> _emailInput;
    Ref<Button> _btnConfirm;
    Ref<Button> _btnDismiss;
    Ref<HBox> _foot;
    int _awaitedInvitations = 0;
};

} // namespace qb
