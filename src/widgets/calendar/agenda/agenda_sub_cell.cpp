/*
 * Builds the agenda row of one item: its date in the left column, its title in the item's colour,
 * and its description hidden one row lower. The constructor makes all three labels once; opening
 * or closing the row switches the description's visibility and the row's height.
 */
#include "widgets/calendar/agenda/agenda_sub_cell.h"

#include "widgets/calendar/common/calendar_text.h"

namespace qb {

namespace {

constexpr double ARROW_X = 30;
constexpr double TITLE_X = 210;
constexpr double DESCRIPTION_X = 115;
constexpr double TEXT_SIZE = 18;

/// A row has room for one line of each text.
std::string onOneLine(std::string text) {
    std::ranges::replace_if(
        text, [](char letter) { return letter == '\n' || letter == '\r'; }, ' ');
    return text;
}

} // namespace

AgendaSubCell::AgendaSubCell(const AgendaEntry& entry, const TextFormat& format) : AgendaLine(ARROW_X) {
    const auto label = [&format](const std::string& text) {
        return makeCalendarLabel(onOneLine(text), format, {.size = TEXT_SIZE});
    };
    addLeftColumnLabel(label(entry.dateText));
    const auto title = label(entry.item->title);
    title->setTextColor(entry.item->color);
    addLabel(title, TITLE_X);
    _description = label(entry.item->description);
    addLabel(_description, DESCRIPTION_X);
    // addLabel places it for the first row, so one ROW_HEIGHT more puts it in the same place in
    // the second.
    _description->setY(_description->y() + ROW_HEIGHT);
    _description->setVisible(false);
}

void AgendaSubCell::showDetails() {
    _description->setVisible(opened());
    setHeight(opened() ? 2 * ROW_HEIGHT : ROW_HEIGHT);
}

} // namespace qb
