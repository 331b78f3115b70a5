/*
 * Draws one group as a header line with a list of rows under it. When the open state changes, the
 * base class calls showDetails(), which makes the rows if there are none, shows or hides them and
 * refits the height. A resize of the rows refits it too.
 */
#include "widgets/calendar/agenda/agenda_cell.h"

#include "platform/tween/tween.h"
#include "ui/core/app_times.h"
#include "ui/kit/items_container.h"
#include "widgets/calendar/agenda/agenda_sub_cell.h"
#include "widgets/calendar/common/calendar_text.h"

namespace qb {

namespace {

constexpr double ARROW_X = 10;
constexpr double NAME_SIZE = 22;

} // namespace

AgendaCell::AgendaCell(const std::string& name, std::vector<AgendaEntry> entries, Ref<StyleItemVO> style)
    : AgendaLine(ARROW_X), _entries(std::move(entries)), _style(std::move(style)), _rows(add<ItemsContainer>()) {
    addLeftColumnLabel(makeCalendarLabel(name, _style->agendaCalendar_CellTextFormat, {.size = NAME_SIZE}));
    _rows->setY(ROW_HEIGHT);
    _rows->on(Event::RESIZE, this, &AgendaCell::fitHeight);
}

void AgendaCell::draw() {
    AgendaLine::draw();
    _rows->setWidth(_width);
}

void AgendaCell::showDetails() {
    // The rows are kept when the group closes, so opening it again does not build them twice.
    if (_rows->items().empty())
        addRows();
    _rows->setVisible(opened());
    fitHeight();
    if (opened() && _style->agendaCalendar_AllowAnimation) {
        _rows->setAlpha(0);
        Tween::to(_rows, AppTimes::FADE_SECONDS).alpha(1);
    }
}

void AgendaCell::addRows() {
    ItemsContainer::Items rows;
    for (const AgendaEntry& entry : _entries)
        rows.push_back(make<AgendaSubCell>(entry, _style->agendaCalendar_SubCellsTextFormat));
    _rows->addItems(rows);
}

void AgendaCell::fitHeight() {
    // Rows 90 high add 90 to the header while the group is open, and nothing while it is closed.
    setHeight(ROW_HEIGHT + (opened() ? _rows->height() : 0));
}

} // namespace qb
