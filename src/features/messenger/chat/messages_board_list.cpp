#include "features/messenger/chat/messages_board_list.h"

#include "ui/core/text_field.h"

namespace qb {

MessagesBoardList::MessagesBoardList() {
    _bandColor = 0x36393E;
    _withScrollBar = false;
    _width = WIDTH;
    _height = 0;
}

double MessagesBoardList::textWidth() const {
    return std::max(0.0, _width - TEXT_X - RIGHT_MARGIN);
}

void MessagesBoardList::contentChanged() {
    _height = _text->length() == 0 ? 0 : _text->textHeight();
    dispatchEvent(Event::RESIZE);
}

} // namespace qb
