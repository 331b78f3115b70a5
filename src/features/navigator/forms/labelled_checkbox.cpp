/*
 * Joins a check box and a clickable label into one control that speaks with a single
 * `Event::SELECT` of its own. A click on the box comes in through `onBoxChanged`, a click on the
 * label through `toggle`; the box itself holds the ticked state.
 */
#include "features/navigator/forms/labelled_checkbox.h"

#include "features/navigator/forms/form_label.h"
#include "ui/controls/checkbox.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {
constexpr double BOX_SIDE = 16;
constexpr int LABEL_GAP = 6;
} // namespace

LabelledCheckbox::LabelledCheckbox(std::string label) : _labelText(std::move(label)) {}

void LabelledCheckbox::build() {
    Container::build();
    // The box and its label stand side by side in the middle of the height, to whole pixels.
    _row = add<HBox>();
    _row->setWholePixels(true);
    _row->setGap(LABEL_GAP);
    _row->setAlign(LayoutTypes::CENTER);
    _box = _row->add<Checkbox>();
    _box->setSize(BOX_SIDE, BOX_SIDE);
    _box->on(Event::SELECT, this, &LabelledCheckbox::onBoxChanged);
    _label = addFormLabel(*_row, _labelText);
    _label->setMouseEnabled(true);
    _label->on(MouseEvent::CLICK, this, &LabelledCheckbox::toggle);
    // The control is as wide as its parts: a label 50 wide gives 16 + 6 + 50 = 72.
    setSize(BOX_SIDE + LABEL_GAP + _label->width(), HEIGHT);
}

void LabelledCheckbox::draw() {
    _row->setSize(_width, _height);
}

bool LabelledCheckbox::selected() const {
    return _box->selected();
}

void LabelledCheckbox::setSelected(bool selected) {
    _box->setSelected(selected);
}

void LabelledCheckbox::toggle() {
    // Setting the box from code announces nothing, so the event is sent by hand below.
    _box->setSelected(!_box->selected());
    dispatchEvent(Event::SELECT);
}

void LabelledCheckbox::onBoxChanged(Event& event) {
    // The box's own event ends here, so that listeners further up don't get it beside the one sent
    // in its place.
    event.stopPropagation();
    dispatchEvent(Event::SELECT);
}

} // namespace qb
