/*
 * Draws one tinted swatch with a frame over it and turns a click into a selection. The frame tells
 * the state: opaque when selected, fainter under the pointer or a key mark, otherwise hidden.
 */
#include "ui/controls/pickers/palette_renderer.h"

#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/app_colors.h"

namespace qb {

namespace {

constexpr double HOVER_ALPHA = 0.7;

Ref<DisplayObject> tinted(const Icon& picture, Color color) {
    const auto image = make<IconImage>(picture);
    image->setColorTransform(ColorTransform::tint(color & AppColors::WHITE));
    image->setMouseEnabled(false);
    return image;
}

} // namespace

// The frame takes the complement of the colour to stand out from it: 0xFF3265CC gives 0xCD9A33
// once the top byte is masked off.
PaletteRenderer::PaletteRenderer(Color color)
    : _frame(tinted(SkinAssets::PALETTE_COLOR_BORDER, ~color)), _color(color) {
    const auto swatch = addChild(tinted(SkinAssets::PALETTE_COLOR, color));
    addChild(_frame);

    // The rows interlock, so a picture's empty corners lie over its neighbours and must not take the pointer.
    const double w = swatch->width();
    const double h = swatch->height();
    graphics().beginFill(AppColors::BLACK, 0);
    // For a picture 16 by 20 the corners are (8, 0), (16, 5), (16, 15), (8, 20), (0, 15) and (0,
    // 5).
    graphics().drawPolygon({{w / 2, 0}, {w, h / 4}, {w, h * 3 / 4}, {w / 2, h}, {0, h * 3 / 4}, {0, h / 4}});

    setSelected(false);
    on(MouseEvent::ROLL_OVER, this, [this] { showFrame(true); });
    on(MouseEvent::ROLL_OUT, this, [this] { showFrame(false); });
    on(MouseEvent::CLICK, this, &PaletteRenderer::pick);
}

void PaletteRenderer::setSelected(bool selected) {
    _selected = selected;
    setButtonMode(!selected);
    showFrame(false);
}

void PaletteRenderer::showFrame(bool hovered) {
    _frame->setVisible(_selected || hovered);
    _frame->setAlpha(_selected ? 1 : HOVER_ALPHA);
}

void PaletteRenderer::pick() {
    if (_selected)
        return;
    // Selected before the event, so that listeners already find the new state.
    setSelected(true);
    dispatchEvent(Event::SELECT);
}

} // namespace qb
