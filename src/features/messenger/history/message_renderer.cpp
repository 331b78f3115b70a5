/*
 * Draws one message as a row whose height follows its wrapped text. The parts and their text are
 * made once in build; draw measures the text at the width the row was given. Where the height has
 * to change, draw sets it and stops, and the background and the bar are laid out by a draw that
 * finds the height already right.
 */
#include "features/messenger/history/message_renderer.h"

#include "base/numbers.h"
#include "features/messenger/chat/message_block.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "model/utils/text_utils.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr Color DARK_BACKGROUND = AppColors::GRAY_3;
constexpr double BAR_WIDTH = 2;
constexpr double TEXT_X = 8;
constexpr double TEXT_NARROWER = 20;
constexpr double HEIGHT_BELOW_TEXT = 3;

RichText textOf(const Message& message) {
    // Without a creator the heading begins with a bare colon in the secondary text colour. The
    // name is escaped because the field reads its text as HTML.
    const std::string author = message.creator ? message.creator->name() : std::string();
    const Color color = message.creator ? message.creator->color() : AppColors::SECONDARY_TEXT;
    return colored(escaped(author + ":"), color) +
           colored(escaped(" - " + MessageBlock::timeText(message.date, false)), AppColors::SECONDARY_TEXT) + "\n" +
           TextUtils::replaceURLWithHTMLLinks(message.text);
}

} // namespace

MessageRenderer::MessageRenderer(Ref<Message> message, bool useDarkColors)
    : _message(std::move(message)), _useDarkColors(useDarkColors) {}

void MessageRenderer::build() {
    IListRenderer::build();
    _bg = add<RectangleShape>(_useDarkColors ? DARK_BACKGROUND : AppColors::FORM);
    _bar = add<RectangleShape>(_message->creator ? _message->creator->color() : AppColors::SECONDARY_TEXT);
    _bar->setWidth(BAR_WIDTH);
    _text = add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT, false, AutoSize::NONE);
    _text->setMultiline(true);
    _text->setWordWrap(true);
    _text->setSelectable(true);
    _text->setX(TEXT_X);
    TextUtils::setCSS(_text);
    _text->setHtmlText(textOf(*_message));
}

// The row takes the height of its wrapped text, so the list hears of it through the width it gives.
void MessageRenderer::draw() {
    _text->setWidth(std::max(0.0, _width - TEXT_NARROWER));
    // The width has to be set first, since the wrapping, and so the fitting height, depends on it.
    _text->setHeight(_text->fittingHeight());
    // A text 30.4 high gives a row of 30 + 3 = 33 and a bar of 31, which leaves one free above and
    // below it.
    const double height = roundHalfUp(_text->textHeight()) + HEIGHT_BELOW_TEXT;
    if (height != _height)
        return setHeight(height);
    _bg->setWidth(_width);
    _bg->setHeight(_height);
    _bar->setY(1);
    _bar->setHeight(std::max(0.0, _height - 2));
}

} // namespace qb
