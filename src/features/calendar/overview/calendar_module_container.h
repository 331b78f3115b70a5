#pragma once

#include "platform/display/icon.h"
#include "ui/kit/no_scale_sprite.h"

namespace qb {

class QbVerticalScrollBar;

/// The grid of the calendars overview: equal tiles in rows across its width, the add-calendar tile first when it is
/// shown, scrolled up and down. It announces `EVENT_ADD_CALENDAR` when the add tile is pressed.
class CalendarModuleContainer : public NoScaleSprite {
public:
    static constexpr EventName<> EVENT_ADD_CALENDAR{"addCalendar"};
    static constexpr double ITEM_MIN_OFFSET = 5;
    /// Room under each row for the titles that hang below the tiles.
    static constexpr double TITLE_ROOM = 16;
    static constexpr double SCROLL_BAR_WIDTH = 10;
    static const Icon AddCalendarIcon;

    explicit CalendarModuleContainer(double itemWidth = 137, double itemHeight = 108);

    void addItem(const Ref<DisplayObject>& item);
    void addItems(const std::vector<Ref<DisplayObject>>& items);
    /// Takes every tile out; the add tile comes back first when it is shown.
    void removeAll();

    bool showAddCalendar() const { return _showAddCalendar; }
    void setShowAddCalendar(bool show);

    /// In grid order, the add tile among them when it is shown.
    const std::vector<Ref<DisplayObject>>& items() const { return _items; }
    const Ref<Sprite>& addCalendarTile() const { return _addCalendar; }
    const Ref<QbVerticalScrollBar>& scrollBar() const { return _scrollBar; }
    double contentHeight() const { return _contentHeight; }

    void update() override;

protected:
    void build() override;

private:
    void layoutItems(double innerWidth);

    double _itemWidth;
    double _itemHeight;
    bool _showAddCalendar = false;
    std::vector<Ref<DisplayObject>> _items;
    Ref<Sprite> _content;
    Ref<Sprite> _addCalendar;
    Ref<QbVerticalScrollBar> _scrollBar;
    double _contentHeight = 0;
};

} // namespace qb
