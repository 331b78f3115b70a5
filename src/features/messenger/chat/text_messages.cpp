#include "features/messenger/chat/text_messages.h"

#include "features/messenger/chat/message_block.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/utils/text_utils.h"
#include "ui/core/app_font_names.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"
#include "ui/kit/qb_vertical_scroll_bar.h"

namespace qb {
namespace {

constexpr double FONT_SIZE = 14;
constexpr Color TEXT_COLOR = 0xD2D2D2;
constexpr double SCROLL_BAR_WIDTH = 10;
constexpr double BAND_GAP = 2;
constexpr double BAR_WIDTH = 2;

} // namespace

TextMessages::TextMessages()
    : _content(make<Sprite>()),
      _text(make<TextField>(AppFontNames::ARIAL, FONT_SIZE, TEXT_COLOR, false, AutoSize::NONE)),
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
        _scrollBar->setWidth(SCROLL_BAR_WIDTH);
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
    _text->appendHtmlText(MessageBlock::of(*message));
    const double height = lastLineTop() - top;
    _items.push_back(message);

    const auto band = make<RectangleShape>(_bandColor);
    band->setPosition(0, top);
    band->setWidth(_width);
    band->setHeight(std::max(0.0, height - BAND_GAP));
    _bands->addChild(band);
    const auto bar = make<RectangleShape>(message->creator ? message->creator->color() : _bandColor);
    bar->setPosition(0, top);
    bar->setWidth(BAR_WIDTH);
    bar->setHeight(band->height());
    _bands->addChild(bar);
}

int TextMessages::bandCount() const {
    return _bands->numChildren() / 2;
}

void TextMessages::clear() {
    _text->setText("");
    _items.clear();
    _bands->removeChildren();
    contentChanged();
}

void TextMessages::scrollToBottom() {
    // The empty line that ends the text stays out of view.
    _content->setY(std::min(0.0, _height - (_text->textHeight() - lineHeight())));
    if (_scrollBar)
        _scrollBar->update();
}

double TextMessages::textWidth() const {
    return std::max(0.0, _width - TEXT_X - SCROLL_BAR_WIDTH);
}

void TextMessages::contentChanged() {
    if (_scrollBar)
        _scrollBar->update();
}

void TextMessages::draw() {
    _text->setWidth(textWidth());
    if (_scrollBar) {
        _scrollBar->setPosition(_width - SCROLL_BAR_WIDTH, 0);
        _scrollBar->setHeight(_height);
        _scrollBar->setScrollRect(Rect{0, 0, _width, _height});
    }
}

} // namespace qb
