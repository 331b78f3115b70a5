/*
 * Marks an input as wrong with a highlight ring and a message bubble, which come and go together.
 * showError() begins with hideError(), so one bubble at most is up. Focus, a changed text or
 * leaving the stage clears both.
 */
#include "ui/controls/inputs/text_input_with_error_message.h"

#include "platform/display/display_event.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {

namespace {

constexpr double BUBBLE_GAP = 10;
constexpr Point TEXT_INSET{15, 5};
constexpr double CORNER = 8;

Ref<Sprite> makeBubble(const std::string& message) {
    const auto bubble = make<Sprite>();
    const auto text = bubble->add<TextField>(AppFontNames::ARIAL, 12, AppColors::WHITE);
    text->setText(message);
    text->setPosition(TEXT_INSET.x, TEXT_INSET.y);
    bubble->graphics()
        .beginFill(AppColors::RED, 0.9)
        .drawRoundRect(0, 0, text->width() + 2 * TEXT_INSET.x, text->height() + 2 * TEXT_INSET.y, CORNER)
        .drawPolygon({{10, 0}, {15, -9}, {20, 0}});
    bubble->setFilters({DropShadowFilter{}});
    // It hangs over the next field of the form, which must stay within reach.
    bubble->setMouseEnabled(false);
    bubble->setMouseChildren(false);
    return bubble;
}

} // namespace

TextInputWithErrorMessage::TextInputWithErrorMessage(const std::string& font, int size) : TextInput(font, size) {
    hightlightColor = AppColors::RED;
    // The bubble is a pop-up, not a child, so it would not leave with the input.
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &TextInputWithErrorMessage::hideError);
    // The input may have had the focus all along, as when Enter sent the form.
    on(Event::CHANGE, this, &TextInputWithErrorMessage::hideError);
}

void TextInputWithErrorMessage::showError(const std::string& message) {
    hideError();
    // Off the stage there is no place to point at, so the message is dropped and no ring is set.
    if (!stage())
        return;
    setHighlighted(true);
    _messageSprite = makeBubble(message);
    const Point corner = localToGlobal({0, _height + BUBBLE_GAP});
    _messageSprite->setPosition(corner.x, corner.y);
    PopUpManager::showPopUp(_messageSprite);
}

void TextInputWithErrorMessage::hideError() {
    setHighlighted(false);
    PopUpManager::removePopUp(std::exchange(_messageSprite, nullptr));
}

void TextInputWithErrorMessage::showFocus() {
    hideError();
    TextInput::showFocus();
}

} // namespace qb
