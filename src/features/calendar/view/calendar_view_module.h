#pragma once

#include "features/calendar/calendar_record.h"
#include "features/viewers/draw_tool.h"
#include "features/workplace/place_page.h"
#include "model/users/user_role.h"
#include "ui/controls/tabs/i_calendar_page.h"
#include "widgets/calendar/calendar_type.h"
#include "widgets/calendar/i_calendar_host.h"
#include "widgets/calendar/mode.h"
#include "widgets/calendar/task_item_vo.h"

#include <unordered_map>

namespace qb {

class BasicCalendar;
class CalendarDrawingBoard;
class CalendarEditingFlows;
class CalendarItemTooltip;
class CalendarUpPanel;
class DayWatch;
class GuideSheet;
class KVCalendar;
class Sprite;

/// The calendar of a workspace or a project in the CALENDAR tab: its records as items of the calendar widget, rebuilt
/// from the store on every change of the store or of the navigator, except that new events of the place are only
/// added, so that saving a long series costs no rebuild for each occurrence. Editing goes through
/// `CalendarEditingFlows`.
///
/// Over the shown period lies the drawing board, keyed by the record of the place, the view and the shown date. In a
/// conference the page follows the leader's view and date, and covers its period controls while another member leads.
class CalendarViewModule : public PlacePage, public ICalendarHost, public ICalendarPage {
public:
    /// Whether the toolbar's drawing tools may be chosen now: not in the agenda, and not for a viewer.
    static constexpr EventName<bool> DRAW_TOOLS_ENABLED{"drawToolEnabled"};
    /// A note or an arrow was placed: the toolbar turns its tool off and calls `setDrawTool` with `DrawTool::NONE`.
    static constexpr EventName<> DRAW_TOOLS_OFF{"disablePanel"};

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
    const Ref<CalendarDrawingBoard>& board() const { return _board; }
    /// The record that stands for the shown place: a workspace's calendar or a project's bar.
    CalendarRecord placeRecord() const;

    // What the toolbar asks of the page.
    void setDrawTool(DrawTool tool);
    void clearDrawings();
    void undoDrawing();
    /// A one-page PDF of the shown period, with what is drawn on it.
    void downloadSnapshot();
    void goLevelUp();

    /// The page that the PDF export makes off the screen neither leads, follows nor shows a board.
    void setOffScreen(bool offScreen);
    std::string calendarType() const override;
    const Ref<CalendarEditingFlows>& editing() const { return _editing; }
    const Ref<CalendarItemTooltip>& tooltip() const { return _tooltip; }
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

    int scrollState(CalendarType view) const override;
    void setScrollState(CalendarType view, int gridTop) override;
    bool showsProjectsHint() const override;
    Date toAccountTime(Date date) const override;

protected:
    void build() override;

private:
    void refresh();
    void showItems();
    void listItem(const Ref<TaskItemVO>& item);
    bool joinAtTheEnd(const CalendarRecords& added);
    Ref<TaskItemVO> folderItem(const CalendarRecord& record) const;
    bool isShown(const CalendarRecord& record) const;
    void updateStyle();
    void onStoreChange();
    void onStoreAdd(const CalendarRecords& added);
    void onStoreRewrite();
    void onClockChange();
    void followTheDay();
    void listenToToolbar();
    void refreshToolbar(const Ref<Place>& place);
    void refreshTitle();
    void placeBoard();
    Ref<BasicCalendar> boardView() const;
    static Ref<Sprite> boardHost(const Ref<BasicCalendar>& view);
    void fitBoard(const Ref<Sprite>& host);
    void settleBoard();
    void onSwitchStart();
    void onTypeChange(CalendarType type);
    void enableDrawTools(bool enabled);
    void onLeaderActivity(const Value& message);
    void onContentLock(bool locked);
    void drawContentBlocker();
    void tellLeaderActivity(const Value& record) const;

    Ref<KVCalendar> _calendar;
    Ref<CalendarEditingFlows> _editing;
    Ref<CalendarItemTooltip> _tooltip;
    Ref<CalendarUpPanel> _upPanel;
    TaskItems _shown;
    TaskItems _repeaters;
    /// The items made from records since the last change or removal, so that a stream of additions costs the same
    /// for each.
    std::unordered_map<Id, Ref<TaskItemVO>> _items;
    Id _savedId = 0;
    DataType _savedType = DataType::NONE;
    Id _parentId = 0;
    DataType _parentType = DataType::NONE;
    bool _isHideFiles = true;
    UserRole _role = UserRole::VIEWER;
    Ref<CalendarDrawingBoard> _board;
    Ref<Sprite> _contentBlocker;
    Ref<GuideSheet> _guide;
    Ref<DayWatch> _dayWatch;
    bool _drawToolsEnabled = true;
    bool _settling = false;
    bool _offScreen = false;
};

} // namespace qb
