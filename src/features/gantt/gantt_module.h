#pragma once

#include "features/gantt/gantt_tree.h"
#include "features/workplace/place_page.h"
#include "model/users/user_role.h"

#include <functional>
#include <string_view>

namespace qb {

class CalendarTaskEditWindow;
class DayWatch;
class GanttAdditions;
class GanttEdits;
class GanttHelpGuide;
class GanttLeader;
class GanttTooltipWindow;
class GanttUpPanel;
class GanttViewActions;
class KVGantt;
class Sprite;

/// The gantt chart of a workspace in the CALENDAR tab: its project bars with their tasks and milestones, and its own
/// entries, rebuilt from the calendar store on every change of the store or of the navigator. A selected project shows
/// its workspace's chart with its bar selected. Saving is `GanttEdits`', adding and deleting `GanttAdditions`', the
/// view and the conference `GanttViewActions`' and `GanttLeader`'s.
class GanttModule : public PlacePage {
public:
    using Place = GanttTree::Place;

    /// Starts the Google pull of a workspace calendar that is linked to Google; the Google link fills it in.
    static inline std::function<void(const CalendarRecord& calendar)> pullFromGoogle;

    GanttModule();
    ~GanttModule() override;

    void create() override;
    void changeLocation(const Selection& selection) override;
    void activate() override;
    void close() override;
    void setSize(double width, double height) override;

    /// Asks for a place. With `check`, asking again for the place last asked for only refreshes the selected line.
    void setParent(Place place, bool check = false, bool pullFromGoogle = false);
    /// Rebuilds the chart for the place last asked for, keeping the date in view.
    void reload();
    /// Selects the bar of the navigator's project, or nothing.
    void setSelectedLine();

    /// The place shown, and the one last asked for.
    Place parent() const { return _parent; }
    UserRole role() const { return _role; }
    void setRole(UserRole role);
    /// Whether the role may change the chart at all.
    bool mayEdit() const;
    bool isHideFiles() const { return _isHideFiles; }
    void setIsHideFiles(bool hide);
    std::string_view mode() const;
    void setMode(std::string_view mode);

    const Ref<GanttUpPanel>& upPanel() const { return _upPanel; }
    const Ref<KVGantt>& gantt() const { return _gantt; }
    const Ref<CalendarTaskEditWindow>& editWindow() const { return _editWindow; }
    /// None on touch devices.
    const Ref<GanttTooltipWindow>& tooltipWindow() const { return _tooltipWindow; }
    const Ref<Sprite>& contentBlocker() const { return _contentBlocker; }
    const Ref<GanttEdits>& edits() const { return _edits; }
    const Ref<GanttAdditions>& additions() const { return _additions; }
    const Ref<GanttLeader>& leader() const { return _leader; }

protected:
    void build() override;

private:
    void apply(Place place, bool pull);
    void detach();
    void listenToBus(bool listen);
    void listenToWidget(bool listen);
    void onSelectTaskLine(const Ref<GanttTaskItemVO>& item);
    void gotoProject(Id projectId);
    void clearNavigatorProject();
    void showWholeChart();
    void updateCaption();
    void updateDateFormat();
    void followTheDay();
    void layOut();

    Ref<GanttUpPanel> _upPanel;
    Ref<KVGantt> _gantt;
    Ref<CalendarTaskEditWindow> _editWindow;
    Ref<GanttTooltipWindow> _tooltipWindow;
    Ref<Sprite> _contentBlocker;
    Ref<GanttHelpGuide> _guide;
    Ref<GanttEdits> _edits;
    Ref<GanttAdditions> _additions;
    Ref<GanttViewActions> _viewActions;
    Ref<GanttLeader> _leader;
    Ref<DayWatch> _dayWatch;
    Place _parent;
    Place _saved;
    bool _isHideFiles = true;
    UserRole _role = UserRole::VIEWER;
};

} // namespace qb
