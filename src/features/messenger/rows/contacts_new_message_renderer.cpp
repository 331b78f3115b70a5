/*
 * Swaps the row's look through the over and out handlers when selection changes; deselecting
 * brings no mark back.
 */
#include "features/messenger/rows/contacts_new_message_renderer.h"

namespace qb {

void ContactsNewMessageRenderer::setSelected(bool selected) {
    _selected = selected;
    if (selected) {
        overHandler();
        hideMessageIcon();
    } else {
        outHandler();
    }
}

} // namespace qb
