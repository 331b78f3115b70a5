#pragma once

#include "features/calendar/calendar_record.h"
#include "features/workplace/place_page.h"
#include "model/users/user_role.h"
#include "widgets/calendar/calendar_type.h"
#include "widgets/calendar/i_calendar_host.h"
#include "widgets/calendar/mode.h"
#include "widgets/calendar/task_item_vo.h"

#include <map>

namespace qb {

class CalendarEditingFlows;
class CalendarUpPanel;
class KVCalendar;

/// The calendar of a workspace or a project in the CALENDAR tab: its records as items of the calendar widget, rebuilt
/// from the store on every change of the store or of the navigator. Editing goes through `CalendarEditingFlows`.
class CalendarViewModule : public PlacePage, public ICalendarHost {
public:
    CalendarViewModule();

    void create() override;
    void changeLocation(const Selection& selection) override;
    void activate() override;
    void deactivate() override;
    void close() override;
    void setSize(double width, double height) override;

    /// Requests a place; with `check`, a request for the place already requested does nothing.
    void setParent(Id id = 0, DataType type = DataType::NONE, bool check = false);

    const Ref<KVCalendar>& calendar() const { return _calendar; }
    const Ref<CalendarEditingFlows>& editing() const { return _editing; }
    const Ref<CalendarUpPanel>& upPanel() const { return _upPanel; }
    /// The delete mode of the widget, the editing and the toolbar together.
    void setMode(Mode mode);
    /// The toolbar's action button shows while something is ticked in delete mode.
    void showSelection();
    DataType parentType() const { return _parentType; }
    Id parentId() const { return _parentId; }
    UserRole role() const { return _role; }
    void setRole(UserRole role);
    bool isHideFiles() const { return _isHideFiles; }
    void setIsHideFiles(bool hide);
    /// The shown items, and the masters of the shown series, which are never shown.
    const TaskItems& shownItems() const { return _shown; }
    const TaskItems& repeaters() const { return _repeaters; }
    /// The workspace, project or file that a place word and id name, preferring those listed among calendars.
    static Ref<Place> findPlace(DataType type, Id id);

    int scrollState(CalendarType view) const override;
    void setScrollState(CalendarType view, int gridTop) override;
    bool showsProjectsHint() const override;
    Date toAccountTime(Date date) const override;

protected:
    void build() override;

private:
    void refresh();
    void showItems();
    Ref<TaskItemVO> folderItem(const CalendarRecord& record) const;
    bool isShown(const CalendarRecord& record) const;
    void updateStyle();
    void onStoreChange();
    void onClockChange();
    void listenToToolbar();
    void onTrashClick();
    void onActionClick();
    void onCancelClick();
    void onUpPress();
    void onShowFilesClick();
    void refreshToolbar(const Ref<Place>& place);
    void refreshTitle();

    Ref<KVCalendar> _calendar;
    Ref<CalendarEditingFlows> _editing;
    Ref<CalendarUpPanel> _upPanel;
    TaskItems _shown;
    TaskItems _repeaters;
    Id _savedId = 0;
    DataType _savedType = DataType::NONE;
    Id _parentId = 0;
    DataType _parentType = DataType::NONE;
    bool _isHideFiles = true;
    UserRole _role = UserRole::VIEWER;
    std::map<CalendarType, int> _scrollStates;
};

} // namespace qb
