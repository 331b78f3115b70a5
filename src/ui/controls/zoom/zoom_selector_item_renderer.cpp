#include "ui/controls/zoom/zoom_selector_item_renderer.h"

#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {
constexpr double ICON_INSET = 8;
constexpr double FOCUS_INSET = 1;
} // namespace

ZoomSelectorItemRenderer::ZoomSelectorItemRenderer(ZoomItem item)
    : Pressable(static_cast<Sprite&>(*this)), _data(std::move(item)),
      _label(add<TextField>(AppFontNames::ARIAL, 16, AppColors::GRAY_10)) {
    _label->setText(_data.name);
    if (_data.icon)
        _icon = add<IconImage>(*_data.icon);
    setMouseChildren(false);
    setSize(50, 50);
    // A fit is a command rather than a state, and the row shows no choice: every click chooses it again, also after
    // the user zoomed by hand, instead of a second one taking the choice back without a word.
    on(MouseEvent::CLICK, this, [this] {
        _selected = true;
        dispatchEvent(Event::SELECT);
    });
}

Rect ZoomSelectorItemRenderer::focusRing() const {
    return {FOCUS_INSET, FOCUS_INSET, _width - 2 * FOCUS_INSET, _height - 2 * FOCUS_INSET};
}

void ZoomSelectorItemRenderer::draw() {
    graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(0, 0, _width, _height);
    // Beside an icon the caption is centred in the room right of it; its blanks may hang over the edges.
    const double left = _icon ? ICON_INSET + _icon->width() : 0;
    _label->setPosition(std::trunc(left + (_width - left - _label->width()) / 2),
                        std::trunc((_height - _label->height()) / 2));
    if (_icon)
        _icon->setPosition(ICON_INSET, std::trunc((_height - _icon->height()) / 2));
}

} // namespace qb
