#include "features/navigator/forms/labelled_checkbox.h"

#include "features/navigator/forms/form_label.h"
#include "ui/controls/checkbox.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {
constexpr double BOX_SIDE = 16;
constexpr double LABEL_GAP = 6;
} // namespace

LabelledCheckbox::LabelledCheckbox(std::string label) : _labelText(std::move(label)) {}

void LabelledCheckbox::build() {
    Container::build();
    _box = add<Checkbox>();
    _box->setSize(BOX_SIDE, BOX_SIDE);
    _box->on(Event::SELECT, this, &LabelledCheckbox::onBoxChanged);
    _label = addFormLabel(*this, _labelText);
    _label->setMouseEnabled(true);
    _label->on(MouseEvent::CLICK, this, &LabelledCheckbox::toggle);
    setSize(BOX_SIDE + LABEL_GAP + _label->width(), HEIGHT);
}

void LabelledCheckbox::draw() {
    _box->setPosition(0, std::round((_height - BOX_SIDE) / 2));
    _label->setPosition(BOX_SIDE + LABEL_GAP, std::round((_height - _label->height()) / 2));
}

bool LabelledCheckbox::selected() const {
    return _box->selected();
}

void LabelledCheckbox::setSelected(bool selected) {
    _box->setSelected(selected);
}

void LabelledCheckbox::toggle() {
    _box->setSelected(!_box->selected());
    dispatchEvent(Event::SELECT);
}

void LabelledCheckbox::onBoxChanged(Event& event) {
    event.stopPropagation();
    dispatchEvent(Event::SELECT);
}

} // namespace qb
