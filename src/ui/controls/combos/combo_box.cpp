/*
 * Joins a closed box, showing the chosen label, to a list that slides in and out of a pop-up
 * behind a mask. Choices live twice, as data in `_provider` and as rows in `_list`, while the
 * selection is kept by the list alone. A click opens the pop-up; a pick in the list or a mouse
 * event outside it starts the slide back, and the pop-up comes off when that ends. `_state` guards
 * these steps, so that opening and closing cannot overlap.
 */
#include "ui/controls/combos/combo_box.h"

#include "base/numbers.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/controls/combos/combo_box_button.h"
#include "ui/controls/combos/combo_box_list.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/outside_watch.h"
#include "ui/controls/sunken_box.h"
#include "ui/core/text_fit.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {

namespace {

constexpr double TEXT_X = 4;
constexpr double SLIDE_SECONDS = 0.3;

} // namespace

ComboBox::ComboBox()
    : _textfield(add<TextField>(AppFontNames::ARIAL, 12, AppColors::GRAY_8, false, AutoSize::NONE)),
      _button(add<ComboBoxButton>()), _cont(make<Sprite>()), _list(_cont->add<ComboBoxList>()),
      _listMask(_cont->add<RectangleShape>()) {
    _textfield->setX(TEXT_X);
    _textfield->setMouseEnabled(false);
    _button->setY(1);
    _list->setMask(_listMask);
    _list->setHeight(0);
    _list->on(Event::CHANGE, this, &ComboBox::changeHandler);
    setMouseChildren(false);
    setButtonMode(true);
    on(MouseEvent::CLICK, this, &ComboBox::clickHandler);
    on(MouseEvent::ROLL_OVER, this, [this] { _button->setActive(true); });
    on(MouseEvent::ROLL_OUT, this, [this] { _button->setActive(false); });
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &ComboBox::takeListOff);
}

void ComboBox::build() {
    Container::build();
    setSize(100, 40);
}

// Entry n of `_provider` belongs to row n of the list, so each change to one must be made to the
// other at the same index.
void ComboBox::addItem(const ItemLabel& label, std::any data) {
    _provider.push_back({label, std::move(data)});
    _list->List::addItem({label});
    fitList();
}

void ComboBox::removeItemAt(int index) {
    if (index < 0 || index >= length())
        return;
    // Asked before the row goes. `hasSelection` is needed too, as `selectedIndex` is 0 also when
    // nothing is chosen.
    if (hasSelection() && index == selectedIndex())
        setLabel({});
    _provider.erase(_provider.begin() + index);
    _list->removeItemAt(index);
    fitList();
}

void ComboBox::removeAll() {
    _provider.clear();
    _list->removeAll();
    setLabel({});
    fitList();
}

std::vector<Ref<ComboBoxListRenderer>> ComboBox::items() const {
    return _list->items();
}

bool ComboBox::hasSelection() const {
    return _list->selectedItem() != nullptr;
}

int ComboBox::selectedIndex() const {
    return _list->selectedIndex();
}

void ComboBox::setSelectedIndex(int index) {
    if (index < 0 || index >= length())
        return;
    _list->setSelectedIndex(index);
    showChoice(*_list->selectedItem());
}

const std::string& ComboBox::label() const {
    return _wholeLabel ? *_wholeLabel : _textfield->text();
}

void ComboBox::setLabel(const ItemLabel& label) {
    _shownLabel = label;
    fitLabel();
}

// A label wider than the box ends in "..." before the button: cut at the field's edge, a long name would lose its last
// words without a sign that anything is missing.
void ComboBox::fitLabel() {
    // Starts again from the whole label, so a box that has grown wider can show more of it.
    _textfield->setHtmlText(_shownLabel);
    _wholeLabel.reset();
    // The letters start one gutter in and may run to the field's edge.
    const double room = _textfield->width() - PlainTextField::GUTTER;
    if (!_fitsLabel || _textfield->textWidth() <= room)
        return;
    // The shortened label keeps the look of the whole one, which a row may give in a size of its own.
    const TextFormat look = _textfield->getTextFormat();
    const auto show = [this, &look](const std::string& text) {
        _textfield->setText(text);
        _textfield->setTextFormat(look);
    };
    // Saved before `show` overwrites the field, since `label()` must go on returning the whole
    // text.
    _wholeLabel = _textfield->text();
    // The callback writes each candidate into the field to measure it. The outer `show` then
    // writes the result, which need not be the last one tried.
    show(fittedText(*_wholeLabel, KeptEnd::BEGINNING, [&](const std::string& shown) {
        show(shown);
        return _textfield->textWidth() <= room;
    }));
}

void ComboBox::showChoice(const ComboBoxListRenderer& row) {
    setLabel(row.formattedLabel());
}

void ComboBox::setListAutoSize(bool autoSize) {
    _listAutoSize = autoSize;
    fitList();
}

int ComboBox::visibleItems() const {
    return _list->visibleItems();
}

void ComboBox::setVisibleItems(int count) {
    _list->setVisibleItems(count);
}

void ComboBox::setEnabled(bool enabled) {
    _enabled = enabled;
    applyEnabledLook(*this, enabled);
}

void ComboBox::draw() {
    graphics().clear();
    drawBg();
    // The order matters: the button's place sets the field's width, the width decides how the
    // label is cut, and the label gives the field's height. In a box of 100 by 40, a button 40
    // wide stands at 59 and leaves the field 55.
    _button->setHeight(_height - 2);
    _button->setX(_width - _button->width() - 1);
    _textfield->setWidth(_button->x() - TEXT_X);
    fitLabel();
    _textfield->setHeight(_textfield->fittingHeight());
    _textfield->setY(toInt((_height - _textfield->height()) / 2));
    fitList();
}

void ComboBox::drawBg() {
    drawSunkenBox(graphics(), {_width, _height});
}

void ComboBox::fitList() {
    // The scroll bar takes room only while it is attached to a parent.
    const double scroller = _list->scroll()->parent() ? _list->scroll()->width() : 0;
    _list->setWidth(_listAutoSize ? std::max(_width, _list->listWidth() + scroller) : _width);
    _listMask->setWidth(_list->width());
    // One pixel more than the list, which comes to rest at y 1.
    _listMask->setHeight(_list->height() + 1);
}

EventName<MouseEvent> ComboBox::closingEvent() const {
    return MouseEvent::CLICK;
}

// Just outside the mask, on the side nearest the box. A list 90 high waits at -90 when it opens
// downwards, and at 91 when it opens upwards.
double ComboBox::hiddenListY() const {
    return _openedOnTop ? _listMask->height() : -_list->height();
}

void ComboBox::open() {
    // `opened()` holds during the slide back too, so a click then does not reopen the list.
    if (!stage() || opened())
        return;
    _state = State::OPEN;
    const Point below = localToGlobal({0, _height});
    const double room = _listMask->height();
    // With the box's top at 520 and its bottom at 560, a room of 91 passes the end of a stage 600
    // high, so the pop-up goes above, at 520 - 91 = 429.
    _openedOnTop = below.y + room > stage()->stageHeight();
    const double left = std::min(below.x, stage()->stageWidth() - _list->width());
    // The lower limit of 0 is applied last: a list wider than the stage keeps its left edge in
    // view.
    _cont->setPosition(std::max(0.0, left), _openedOnTop ? std::max(0.0, localToGlobal({}).y - room) : below.y);
    _list->setY(hiddenListY());
    PopUpManager::showPopUp(_cont);
    _outsideWatch = make<OutsideWatch>(closingEvent(), _list, Callback<>{this, &ComboBox::close});
    Tween::to(_list, SLIDE_SECONDS).y(1).ease(Ease::SINE_OUT);
}

void ComboBox::close() {
    // Makes a second call during the slide back do nothing.
    if (_state != State::OPEN)
        return;
    _state = State::CLOSING;
    _outsideWatch = nullptr;
    // Replaces an opening slide that may still be running.
    Tween::to(_list, SLIDE_SECONDS)
        .y(hiddenListY())
        .ease(Ease::SINE_IN)
        .overwrite()
        .onComplete({this, &ComboBox::takeListOff});
}

// Ends the slide back, but also runs at once when the box leaves the stage. A slide may be under
// way then, hence the killed tweens.
void ComboBox::takeListOff() {
    _state = State::CLOSED;
    _outsideWatch = nullptr;
    Tween::killTweensOf(_list);
    PopUpManager::removePopUp(_cont);
}

// Announces last, so listeners find the new label in place and the list already closing.
void ComboBox::changeHandler() {
    showChoice(*_list->selectedItem());
    close();
    dispatchEvent(Event::CHANGE);
}

} // namespace qb
