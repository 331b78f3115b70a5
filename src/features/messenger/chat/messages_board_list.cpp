#include "features/messenger/chat/messages_board_list.h"

#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"

namespace qb {

MessagesBoardList::MessagesBoardList() {
    _bandColor = AppColors::GRAY_13;
    _withScrollBar = false;
    _width = WIDTH;
    _height = 0;
}

double MessagesBoardList::textWidth() const {
    return std::max(0.0, _width - TEXT_X - RIGHT_MARGIN);
}

double MessagesBoardList::measuredHeight() const {
    return _text->length() == 0 ? 0 : _text->textHeight();
}

void MessagesBoardList::contentChanged() {
    _height = measuredHeight();
    dispatchEvent(Event::RESIZE);
}

// A new width wraps the text anew; the height stays that of the text, whatever height the host gives.
void MessagesBoardList::draw() {
    TextMessages::draw();
    _height = measuredHeight();
}

} // namespace qb
