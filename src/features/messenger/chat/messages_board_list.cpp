#include "features/messenger/chat/messages_board_list.h"

#include "ui/core/text_field.h"
#include "ui/kit/qb_vertical_scroll_bar.h"

namespace qb {

MessagesBoardList::MessagesBoardList() {
    _bandColor = 0x36393E;
    _width = WIDTH;
    _height = 0;
}

void MessagesBoardList::build() {
    TextMessages::build();
    removeChild(std::exchange(_scrollBar, nullptr));
}

double MessagesBoardList::textWidth() const {
    return std::max(0.0, _width - TEXT_X - RIGHT_MARGIN);
}

void MessagesBoardList::contentChanged() {
    _height = _text->length() == 0 ? 0 : _text->textHeight();
    dispatchEvent(Event::RESIZE);
}

} // namespace qb
