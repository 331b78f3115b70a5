#include "ui/controls/combos/combo_box_list_renderer.h"

#include "base/numbers.h"

namespace qb {

namespace {

/// The text field's gutters and the row's right margin.
constexpr double SLACK = 8;

} // namespace

// A drop-down choice is made with the pointer alone.
ComboBoxListRenderer::ComboBoxListRenderer(const ListItem& item, double textX) : ListRenderer(item) {
    _text->setX(textX);
    setTabEnabled(false);
}

int ComboBoxListRenderer::getFullWidth() const {
    return toInt(_text->x() + _text->textWidth() + SLACK);
}

void ComboBoxListRenderer::setSelected(bool selected) {
    ListRenderer::setSelected(selected);
    setMouseEnabled(!selected);
    setMouseChildren(!selected);
    outHandler();
}

} // namespace qb
