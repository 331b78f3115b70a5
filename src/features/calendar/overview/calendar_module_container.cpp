/*
 * Keeps the tiles in one ordered list, _items, mirrored as children of a scrolled content sprite.
 * Each change to the list ends in update(), which lays the tiles out in rows, redraws the
 * content's area to the resulting height and then refreshes the scroll bar. The add tile is made
 * once in build() and moves in and out of the list like the others.
 */
#include "features/calendar/overview/calendar_module_container.h"

#include "base/lists.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_style.h"
#include "ui/kit/qb_vertical_scroll_bar.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

using namespace icon_style;

constexpr double ADD_PICTURE_SIZE = 84;
constexpr double EMPTY_HEIGHT = 10;

} // namespace

QB_ICON(CalendarModuleContainer, AddCalendarIcon, glyph("calendar-plus", ADD_PICTURE_SIZE, FOLDER));

CalendarModuleContainer::CalendarModuleContainer(double itemWidth, double itemHeight)
    : NoScaleSprite(itemWidth, itemHeight), _itemWidth(itemWidth), _itemHeight(itemHeight) {}

void CalendarModuleContainer::build() {
    NoScaleSprite::build();
    _content = make<Sprite>();
    addChild(_content);
    // Made but not yet put into the grid; setShowAddCalendar() and removeAll() do that.
    _addCalendar = make<Sprite>();
    _addCalendar->setName("addCalendar");
    ToolTipManager::registerToolTip(_addCalendar, "Add calendar");
    _addCalendar->setButtonMode(true);
    // Clicks on the picture then count as clicks on the tile, and the clear fill below makes the
    // gaps around it clickable too.
    _addCalendar->setMouseChildren(false);
    _addCalendar->graphics().beginFill(AppColors::WHITE, 0).drawRect(0, 0, _itemWidth, _itemHeight);
    const auto picture = make<IconImage>(AddCalendarIcon);
    picture->setPosition((_itemWidth - ADD_PICTURE_SIZE) / 2, (_itemHeight - ADD_PICTURE_SIZE) / 2);
    _addCalendar->addChild(picture);
    _addCalendar->on(MouseEvent::CLICK, this, [this] { dispatchEvent(EVENT_ADD_CALENDAR); });
    _scrollBar = add<QbVerticalScrollBar>(_content, Rect{0, 0, _width, _height});
    _scrollBar->setWidth(SCROLL_BAR_WIDTH);
    _scrollBar->setAutoVisible(true);
}

void CalendarModuleContainer::addItem(const Ref<DisplayObject>& item) {
    addItems({item});
}

void CalendarModuleContainer::addItems(const std::vector<Ref<DisplayObject>>& items) {
    // Tiles are appended in the order given and laid out once at the end.
    for (const Ref<DisplayObject>& item : items) {
        _items.push_back(item);
        _content->addChild(item);
    }
    update();
}

void CalendarModuleContainer::removeAll() {
    for (const Ref<DisplayObject>& item : _items)
        _content->removeChild(item);
    _items.clear();
    // The add tile went out with the rest, so it is put back as the first item before others are
    // added.
    if (_showAddCalendar) {
        _items.push_back(_addCalendar);
        _content->addChild(_addCalendar);
    }
    update();
}

void CalendarModuleContainer::setShowAddCalendar(bool show) {
    if (show == _showAddCalendar)
        return;
    _showAddCalendar = show;
    if (show) {
        // Appended at the end, so in a grid that already has tiles it comes last until removeAll()
        // runs.
        _items.push_back(_addCalendar);
        _content->addChild(_addCalendar);
    } else {
        std::erase(_items, _addCalendar);
        _content->removeChild(_addCalendar);
    }
    update();
}

void CalendarModuleContainer::update() {
    // Nothing to lay out until build() has made the content.
    if (!_content)
        return;
    // Comes first because it sets _contentHeight, which the area and the scroll bar depend on.
    layoutItems(std::trunc(_width - 2 * ITEM_MIN_OFFSET));
    // The content's own area gives the scroll bar its height.
    _content->graphics().clear().beginFill(AppColors::WHITE, 0).drawRect(0, 0, _width, _contentHeight);
    _scrollBar->setScrollRect(Rect{0, 0, _width, _height});
    _scrollBar->setPosition(_width - SCROLL_BAR_WIDTH, 0);
    _scrollBar->setHeight(_height);
    _scrollBar->update();
}

// The gap spreads the columns over the whole width; one column has none.
void CalendarModuleContainer::layoutItems(double innerWidth) {
    if (_items.empty()) {
        _contentHeight = EMPTY_HEIGHT;
        return;
    }
    // The first tile stands for all when the columns are counted. An inner width of 500 with tiles
    // of 137 gives 3 columns and a gap of (500 - 411) / 2 = 44.5, so they start at 0, 181 and 362.
    const double itemWidth = _items.front()->width();
    const int columns = itemWidth > 0 ? static_cast<int>(innerWidth / itemWidth) : 0;
    const double gap = columns < 2 ? 0 : (innerWidth - columns * itemWidth) / (columns - 1);
    double x = 0;
    double y = ITEM_MIN_OFFSET;
    double rowHeight = 0;
    for (const Ref<DisplayObject>& item : _items) {
        // The test for x > 0 keeps a tile wider than the grid at the start of its row instead of
        // leaving an empty row above it.
        if (x + item->width() > innerWidth && x > 0) {
            x = 0;
            // With tiles 108 high, the second row starts at 5 + 108 + 16 + 5 = 134.
            y += rowHeight + TITLE_ROOM + ITEM_MIN_OFFSET;
            rowHeight = 0;
        }
        item->setPosition(x + ITEM_MIN_OFFSET, y);
        // Cutting off the fraction can only move a tile left, so rounding never pushes the last
        // column over the edge.
        x = std::trunc(x + item->width() + gap);
        rowHeight = std::max(rowHeight, item->height());
    }
    _contentHeight = y + rowHeight + ITEM_MIN_OFFSET;
}

} // namespace qb
