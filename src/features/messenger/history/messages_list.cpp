/*
 * Turns messages into rows and stacks them by their own heights, with the stacking and the scroll
 * range worked out together in checkScroll. A row takes the colour setting at the moment it is
 * added, so a later change does not reach the rows already there.
 */
#include "features/messenger/history/messages_list.h"

#include "features/messenger/history/message_renderer.h"

namespace qb {
namespace {

constexpr double ROW_GAP = 1;

} // namespace

void MessagesList::build() {
    setUseSeparators(false);
    _firstRowY = 0;
    List::build();
}

Ref<MessageRenderer> MessagesList::addMessage(const Ref<Message>& message) {
    const auto row = make<MessageRenderer>(message, _useDarkColors);
    addRow(row);
    return row;
}

void MessagesList::checkScroll() {
    stackRows();
    List::checkScroll();
    const double stacked = listHeight();
    // The base pass can give the rows a new width and so new heights. They are stacked again, and
    // the base pass repeats if the total came out different.
    stackRows();
    if (listHeight() != stacked)
        List::checkScroll();
    const double rows = listHeight();
    // Rows 900 high in a list of 600 scroll to -300, where the last row ends at the lower edge.
    if (rows > _height)
        scrollToY(_height - rows);
}

void MessagesList::stackRows() {
    double y = _firstRowY;
    for (const Row& row : _items) {
        row->setY(y);
        y += row->height() + ROW_GAP;
    }
}

} // namespace qb
