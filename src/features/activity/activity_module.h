#pragma once

#include "features/activity/activity_item.h"
#include "features/activity/activity_selection.h"
#include "features/workplace/place_page.h"

namespace qb {

class ActivityContentShower;
class ActivityTitlePanel;
class ActivityUpPanel;
class TextField;
class VBox;

/// The ACTIVITY tab: what happened inside the navigator's place in the chosen period, or its transfers in progress.
class ActivityModule : public PlacePage {
public:
    static constexpr double DAY_MILLISECONDS = 86'400'000;

    void changeLocation(const Selection& selection) override;
    /// With `check`, a place equal to the one shown is not shown again.
    void setTarget(Id id, DataType type, bool check);
    void activate() override;
    void deactivate() override;
    void close() override;

    const Ref<ActivityUpPanel>& upPanel() const { return _upPanel; }
    const Ref<ActivityTitlePanel>& titlePanel() const { return _titlePanel; }
    const Ref<ActivityContentShower>& shower() const { return _shower; }
    std::string watermark() const;

    /// The period that the bar's filter word gives, counted from the local midnight of today.
    static ActivityPeriod periodOf(const ActivityUpPanel& bar, double todayMidnight);

protected:
    void build() override;
    void draw() override;

private:
    void subscribe();
    void reload();
    void showPlace(const Ref<Place>& place);
    void fillList(const Place& place);
    void watchHeldBack(const Tasks& files);
    void onTaskChangeUploadStatus(const Ref<Task>& file);
    void refreshTitle();
    void onFilterChange();
    void onLevelUp();
    void onItemDown(const Ref<ActivityItem>& item);
    void onItemCancel(const Ref<ActivityItem>& item);
    void stopTransfer();
    void onProgressFinished(const Ref<ActivityItem>& item);
    Ref<Place> nodeOf(DataType type, Id id) const;

    ActivityItems _tasks;
    DataType _savedType = DataType::NONE;
    Id _savedId = 0;
    DataType _parentType = DataType::NONE;
    Id _parentId = 0;
    ActivityPeriod _period;
    Ref<ActivityItem> _actionItem;
    /// The tool bar, the title and the entries, from the top down.
    Ref<VBox> _column;
    Ref<ActivityUpPanel> _upPanel;
    Ref<ActivityTitlePanel> _titlePanel;
    Ref<ActivityContentShower> _shower;
    Ref<TextField> _currentPlaceTextField;
};

} // namespace qb
