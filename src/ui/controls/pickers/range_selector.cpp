/*
 * Sets two calendars side by side over Cancel and OK, and keeps the last confirmed period apart
 * from what the calendars show. OK goes through update, which stores the period, announces it and
 * hides the panel; Cancel announces and hides without storing. In both cases hide sets the
 * calendars back to the stored period.
 */
#include "ui/controls/pickers/range_selector.h"

#include "model/time/date_utils.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/pickers/calendar.h"
#include "ui/core/text_field.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {

namespace {
constexpr double MARGIN = 1;
constexpr double BUTTON_GAP = 20;
constexpr double BUTTONS_TOP_GAP = 10;
constexpr double CANCEL_WIDTH = 70;
} // namespace

// The second picker's place needs the first one's width, so _from must stay declared before _to.
RangeSelector::RangeSelector() : _from(addPicker("From:", MARGIN)), _to(addPicker("To:", MARGIN + _from->width())) {
    const double right = _to->x() + _to->width();
    const auto ok = add<Button>("OK");
    ok->setPosition(right - ok->width(), _to->y() + _to->height() + BUTTONS_TOP_GAP);
    ok->on(MouseEvent::CLICK, this, &RangeSelector::update);

    const auto cancel = add<Button>("Cancel");
    cancel->setWidth(CANCEL_WIDTH);
    // The buttons are placed from the right: OK ends where the second calendar ends, and Cancel
    // ends BUTTON_GAP before OK.
    cancel->setPosition(ok->x() - BUTTON_GAP - CANCEL_WIDTH, ok->y());
    cancel->on(MouseEvent::CLICK, this, &RangeSelector::cancel);
    setSize(right + MARGIN, ok->y() + ok->height() + MARGIN);
}

void RangeSelector::show(Point position) {
    // An x of 400 puts the left edge at 250; an x of 100 would give -50 and is held at 0.
    setPosition(std::max(0.0, position.x - LEFT_OFFSET), position.y);
    PopUpManager::showPopUp(this);
    _showed = true;
}

void RangeSelector::showCentred() {
    const Stage& stage = Stage::instance();
    // Adds LEFT_OFFSET because show takes it off again: a panel 400 wide on a stage of 1000 passes
    // 450 and lands at 300.
    show({(stage.stageWidth() - _width) / 2 + LEFT_OFFSET, (stage.stageHeight() - _height) / 2});
}

void RangeSelector::hide() {
    PopUpManager::removePopUp(this);
    _from->setSelectedDate(_range.from);
    _to->setSelectedDate(_range.to);
    _showed = false;
}

void RangeSelector::update() {
    _range = {_from->selectedDate().value(), _to->selectedDate().value()};
    // The days may be picked in either order. They are put in order before the event, whose
    // listeners may read range().
    if (DateUtils::compareDates(_range.from, _range.to) > 0)
        std::swap(_range.from, _range.to);
    dispatchEvent(Event::SELECT);
    hide();
}

void RangeSelector::draw() {
    const Rect whole{0, 0, _width, _height};
    setClipRect(whole);
    graphics().clear().beginFill(AppColors::GRAY_4).drawRect(whole);
}

Ref<Calendar> RangeSelector::addPicker(const std::string& caption, double x) {
    const auto label = add<TextField>(AppFontNames::ARIAL, 12, AppColors::GRAY_10);
    label->setText(caption);
    label->setPosition(x, MARGIN);
    const auto picker = add<Calendar>();
    picker->setPosition(x, label->height() + 2 * MARGIN);
    return picker;
}

void RangeSelector::cancel() {
    dispatchEvent(Event::CANCEL);
    hide();
}

} // namespace qb
