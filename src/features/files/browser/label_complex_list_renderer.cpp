/*
 * Shows a place as a list row with its name as the label: in the normal mode a tap asks the
 * listener to open the place, while in the other modes a tap on the mark selects the row.
 */
#include "features/files/browser/label_complex_list_renderer.h"

#include "model/places/place.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double LABEL_X = 20;
constexpr double LABEL_X_WITH_ICON = 45;

} // namespace

Ref<Place> LabelComplexListRenderer::place() const {
    return _data.isObject() ? _data.as<Place>() : nullptr;
}

void LabelComplexListRenderer::setSelected(bool selected) {
    // Deselecting passes in every mode; selecting in the normal mode reaches the base class as
    // false.
    DateComplexListCheckRenderer::setSelected(selected && _mode != GalleryMode::NORMAL);
}

void LabelComplexListRenderer::build() {
    DateComplexListCheckRenderer::build();
    _text->setDefaultTextFormat({.font = AppFontNames::ARIAL, .size = 14, .color = AppColors::TEXT, .bold = false});
    _text->setTextAlign(TextAlign::LEFT);
    _text->setAutoSize(AutoSize::LEFT);
    if (const Ref<Place> shown = place())
        _text->setText(shown->name());
}

void LabelComplexListRenderer::draw() {
    DateComplexListCheckRenderer::draw();
    _text->setX(_modeIcon ? LABEL_X_WITH_ICON : LABEL_X);
    // The label gets what is left of the row: 300 wide, it has 255 beside a mark and 280 without
    // one.
    _text->setWidth(std::max(0.0, _width - _text->x()));
}

void LabelComplexListRenderer::clickHandler(MouseEvent& event) {
    if (_mode == GalleryMode::NORMAL)
        return void(dispatchEvent(EVENT_GO_TO_ITEM));
    if (onModeIcon(event))
        toggleByIcon();
}

} // namespace qb
