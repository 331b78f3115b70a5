/*
 * Builds the header: push buttons on the left, the period's label in the middle and the view
 * toggles on the right. Presses only go out as events. Which toggle looks pressed follows from
 * `_type`, which changes in `setPeriod`, so the owner has to answer a press with that call. `draw`
 * sets the toggles from the right edge and leaves the rest of the width to the label.
 */
#include "widgets/calendar/top_panel.h"

#include "platform/display/stage.h"
#include "platform/text/plain_text_field.h"
#include "ui/kit/toogle_button.h"
#include "widgets/calendar/header/button_face.h"
#include "widgets/calendar/header/top_panel_event.h"
#include "widgets/calendar/header/top_panel_label.h"

namespace qb {

namespace {

constexpr double MARGIN = 10;
constexpr double GAP = 5;
constexpr double ARROW_OVERLAP = 3;
constexpr double BUTTON_Y = 3;
constexpr double WORD_WIDTH = 66;
constexpr double ARROW_WIDTH = 38;

// The left part has fixed places: 10 + 66 + 5 puts the previous arrow at 81, 81 + 38 - 3 the next
// arrow at 116, and 116 + 38 + 10 the label at 164.
constexpr double PREVIOUS_X = MARGIN + WORD_WIDTH + GAP;
constexpr double NEXT_X = PREVIOUS_X + ARROW_WIDTH - ARROW_OVERLAP;
constexpr double LABEL_X = NEXT_X + ARROW_WIDTH + MARGIN;

struct Toggle {
    CalendarType type;
    const char* caption;
    EventName<> event;
    ButtonFace::Plate plate;
};

// `draw` places the toggles from left to right in this order. The plate's first flag is set for
// the leftmost and its second for the rightmost, so a change of order must move the flags too.
constexpr Toggle TOGGLES[] = {
    {CalendarType::DAY, "Day", TopPanelEvent::DAY_BUTTON_PRESSED, {WORD_WIDTH, true, false}},
    {CalendarType::WEEK, "Week", TopPanelEvent::WEEK_BUTTON_PRESSED, {WORD_WIDTH, false, false}},
    {CalendarType::MONTH, "Month", TopPanelEvent::MONTH_BUTTON_PRESSED, {WORD_WIDTH, false, false}},
    {CalendarType::AGENDA, "Agenda", TopPanelEvent::AGENDA_BUTTON_PRESSED, {WORD_WIDTH, false, true}},
};

// A template, so that both words and arrow icons can be the content of the two faces.
template <class Content> Ref<ToogleButton> makeButton(const ButtonFace::Plate& plate, const Content& content) {
    const auto button =
        make<ToogleButton>(make<ButtonFace>(plate, true, content), make<ButtonFace>(plate, false, content));
    button->setY(BUTTON_Y);
    return button;
}

} // namespace

TopPanel::TopPanel(Date date, CalendarType type, Ref<StyleItemVO> style)
    : CalendarNoScaleSprite(1, HEIGHT), _type(type), _topLable(make<TopPanelLabel>(date, type, std::move(style))) {}

void TopPanel::build() {
    CalendarNoScaleSprite::build();
    addChild(_topLable)->setX(LABEL_X);
    addPushButton(makeButton({WORD_WIDTH}, "Today"), MARGIN, TopPanelEvent::TODAY_BUTTON_PRESSED);
    // Added before the previous arrow, which therefore lies on top where the two overlap.
    addPushButton(makeButton({ARROW_WIDTH, false, true}, ButtonFace::CALENDAR_NEXT), NEXT_X,
                  TopPanelEvent::NEXT_BUTTON_PRESSED);
    addPushButton(makeButton({ARROW_WIDTH, true, false}, ButtonFace::CALENDAR_PREVIOUS), PREVIOUS_X,
                  TopPanelEvent::PREV_BUTTON_PRESSED);
    for (const Toggle& toggle : TOGGLES) {
        const auto button = addChild(makeButton(toggle.plate, toggle.caption));
        _buttons.push_back(button);
        // The reference to `toggle` stays good after the loop, because `TOGGLES` lasts as long as
        // the program.
        button->on(MouseEvent::MOUSE_DOWN, this, [this, &toggle] { dispatchEvent(toggle.event); });
        _toggles.emplace_back(toggle.type, button);
    }
    draw();
}

void TopPanel::addPushButton(const Ref<ToogleButton>& button, double x, EventName<> event) {
    addChild(button)->setX(x);
    _buttons.push_back(button);
    // The handler holds a plain pointer, since a `Ref` to the button kept inside the button itself
    // would never let it go.
    button->on(MouseEvent::MOUSE_DOWN, this, [this, pressed = button.get(), event] {
        pressed->setState(ToogleButton::STATE_DOWN);
        // The release is awaited on the stage, as the pointer may have left the button by then.
        // The first release takes the handler off again, so each press adds just one.
        Stage::instance().on(MouseEvent::MOUSE_UP, pressed, [pressed] {
            Stage::instance().off(pressed);
            pressed->setState(ToogleButton::STATE_UP);
        });
        dispatchEvent(event);
    });
}

void TopPanel::setButtonsVisible(bool visible) {
    for (const auto& button : _buttons)
        button->setVisible(visible);
}

// The label and the toggles change together here, also when the view was switched by something
// other than a toggle.
void TopPanel::setPeriod(Date date, CalendarType type) {
    _type = type;
    _topLable->setPeriod(date, type);
    draw();
}

void TopPanel::setStyle(Ref<StyleItemVO> style) {
    _topLable->setStyle(std::move(style));
}

const std::string& TopPanel::lable() const {
    return _topLable->lable()->text();
}

void TopPanel::draw() {
    // At a width of 800 the four toggles take 264 and the margin 10, so the first stands at 526
    // and the label gets 526 - 164 = 362.
    double x = _width - MARGIN - WORD_WIDTH * std::ssize(_toggles);
    _topLable->setSize(x - LABEL_X, _height);
    for (const auto& [type, button] : _toggles) {
        button->setState(type == _type ? ToogleButton::STATE_DOWN : ToogleButton::STATE_UP);
        button->setX(x);
        x += WORD_WIDTH;
    }
}

} // namespace qb
