#pragma once

#include "features/calendar/calendar_record.h"
#include "features/workplace/place_page.h"

namespace qb {

class CalendarModuleCalendar;
class CalendarModuleContainer;
class CalendarsUpPanel;
class TextField;

/// The CALENDAR tab of an account: a tile for each workspace calendar, to open, add, rename, star, delete or export.
/// It keeps no records of its own: it rebuilds its tiles from the store on every change, and saves through the
/// calendar operations.
class CalendarsModule : public PlacePage {
public:
    static constexpr const char* WATERMARK = "WORKSPACE";

    void create() override;
    void close() override;
    void activate() override;
    void changeLocation(const Selection& selection) override;
    void setSize(double width, double height) override;

    const std::string& mode() const { return _mode; }
    /// A different mode reaches every tile, which clears the selection.
    void setMode(std::string_view mode);

    DataType placeType() const { return _placeType; }
    const Ref<CalendarsUpPanel>& upPanel() const { return _upPanel; }
    const Ref<CalendarModuleContainer>& grid() const { return _grid; }
    const std::vector<Ref<CalendarModuleCalendar>>& tiles() const { return _tiles; }
    const Ref<Object>& exporter() const { return _exporter; }
    /// The account, or a workspace or project listed among calendars, that a place word and id name.
    static Ref<Place> findItem(DataType type, Id id);

protected:
    void build() override;

private:
    void readPlace();
    void onStoreChange();
    void applyPlace();
    void buildTiles();
    void refreshTitle();
    void onModeChange();
    void onTileSelect(CalendarModuleCalendar& tile);
    void openWorkspace(const CalendarRecord& record);
    void onAction();
    CalendarRecords selectedRecords() const;
    void download(const CalendarRecords& records);
    void star(const CalendarRecords& records);
    void remove(const CalendarRecords& records);
    void addCalendar();
    void goUp();

    Ref<CalendarsUpPanel> _upPanel;
    Ref<CalendarModuleContainer> _grid;
    Ref<TextField> _watermark;
    std::vector<Ref<CalendarModuleCalendar>> _tiles;
    Ref<Object> _exporter;
    std::string _mode{"normal"};
    DataType _placeType = DataType::NONE;
    Id _placeId = 0;
};

} // namespace qb
