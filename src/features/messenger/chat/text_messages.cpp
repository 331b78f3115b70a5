#include "features/messenger/chat/text_messages.h"

#include "features/messenger/chat/message_block.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/utils/text_utils.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/default_sizes.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"
#include "ui/kit/qb_vertical_scroll_bar.h"

namespace qb {
namespace {

constexpr double FONT_SIZE = 14;
constexpr double BAND_GAP = 2;
constexpr double BAR_WIDTH = 2;

} // namespace

TextMessages::TextMessages()
    : _content(make<Sprite>()),
      _text(make<TextField>(AppFontNames::ARIAL, FONT_SIZE, AppColors::TEXT, false, AutoSize::NONE)),
      _bands(make<Sprite>()) {}

void TextMessages::build() {
    Container::build();
    addChild(_content);
    _content->addChild(_bands);
    _content->addChild(_text);
    _text->setMultiline(true);
    _text->setWordWrap(true);
    _text->setAutoSize(AutoSize::LEFT);
    _text->setTextShadow(true);
    _text->setMouseEnabled(false);
    _text->setX(TEXT_X);
    TextUtils::setCSS(_text);
    if (_withScrollBar) {
        _scrollBar = add<QbVerticalScrollBar>(_content, Rect{0, 0, _width, _height});
        _scrollBar->setWidth(DefaultSizes::SCROLL_BAR_WIDTH);
        _scrollBar->setAutoVisible(true);
    }
    // A board that nobody sizes still wraps its text at its own width.
    draw();
}

void TextMessages::addItem(const Ref<Message>& message) {
    append(message);
    contentChanged();
}

void TextMessages::addHistory(const Messages& messages) {
    for (const Ref<Message>& message : messages)
        append(message);
    contentChanged();
}

double TextMessages::lastLineTop() const {
    if (_text->length() == 0)
        return 0;
    return _text->textHeight() - _text->getLineMetrics(_text->numLines() - 1).height;
}

double TextMessages::lineHeight() const {
    return _text->numLines() > 0 ? _text->getLineMetrics(0).height : FONT_SIZE;
}

// The band spans the block's lines, from the line that was last before it to the line that is last after it: a block
// begins on the empty line that ends the text.
void TextMessages::append(const Ref<Message>& message) {
    const double top = lastLineTop();
    const Block block{_text->length(), make<RectangleShape>(_bandColor),
                      make<RectangleShape>(message->creator ? message->creator->color() : _bandColor)};
    _text->appendHtmlText(MessageBlock::of(*message));
    _items.push_back(message);
    _blocks.push_back(block);
    _bands->addChild(block.band);
    _bands->addChild(block.bar);
    place(block, top, lastLineTop() - top);
}

void TextMessages::place(const Block& block, double top, double height) const {
    block.band->setPosition(0, top);
    block.band->setWidth(_width);
    block.band->setHeight(std::max(0.0, height - BAND_GAP));
    block.bar->setPosition(0, top);
    block.bar->setWidth(BAR_WIDTH);
    block.bar->setHeight(block.band->height());
}

// After the text wrapped anew, each band takes the lines of its block again: from its first line to the first line of
// the next block, the last to the empty line that ends the text.
void TextMessages::placeBands() const {
    std::vector<double> tops;
    double top = 0;
    for (int line = 0; line < _text->numLines(); ++line) {
        tops.push_back(top);
        top += _text->getLineMetrics(line).height;
    }
    const auto topOf = [&](int position) { return tops.at(_text->getLineIndexOfChar(position)); };
    for (std::size_t index = 0; index < _blocks.size(); ++index) {
        const double begin = topOf(_blocks[index].start);
        const double end = index + 1 < _blocks.size() ? topOf(_blocks[index + 1].start) : lastLineTop();
        place(_blocks[index], begin, end - begin);
    }
}

int TextMessages::bandCount() const {
    return _bands->numChildren() / 2;
}

void TextMessages::replaceHistory(const Messages& messages) {
    empty();
    addHistory(messages);
}

void TextMessages::clear() {
    empty();
    contentChanged();
}

void TextMessages::empty() {
    _text->setText("");
    _items.clear();
    _blocks.clear();
    _bands->removeChildren();
}

void TextMessages::scrollToBottom() {
    // The empty line that ends the text stays out of view.
    _content->setY(std::min(0.0, _height - (_text->textHeight() - lineHeight())));
    if (_scrollBar)
        _scrollBar->update();
}

double TextMessages::textWidth() const {
    return std::max(0.0, _width - TEXT_X - DefaultSizes::SCROLL_BAR_WIDTH);
}

void TextMessages::contentChanged() {
    if (_scrollBar)
        _scrollBar->update();
}

void TextMessages::draw() {
    if (_text->width() != textWidth()) {
        _text->setWidth(textWidth());
        placeBands();
    }
    if (_scrollBar) {
        _scrollBar->setPosition(_width - DefaultSizes::SCROLL_BAR_WIDTH, 0);
        _scrollBar->setHeight(_height);
        _scrollBar->setScrollRect(Rect{0, 0, _width, _height});
    }
}

} // namespace qb
