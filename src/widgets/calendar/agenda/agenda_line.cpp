#include "widgets/calendar/agenda/agenda_line.h"

#include <algorithm>

#include "platform/display/icon_image.h"
#include "platform/text/plain_text_field.h"
#include "ui/assets/skin_assets.h"
#include "widgets/calendar/common/basic_cell.h"

namespace qb {

namespace {

constexpr Rect ARROW_HIT_AREA{-15, -15, 30, 30};
constexpr double LINE_LEFT = 4;
constexpr double LINE_RIGHT = 8;
constexpr double LINE_ALPHA = 0.7;
constexpr double ARROW_GAP = 6;

} // namespace

void AgendaLine::build() {
    CalendarNoScaleSprite::build();
    _arrow = add<Sprite>();
    _arrow->graphics().beginFill(0, 0).drawRect(ARROW_HIT_AREA);
    const auto picture = _arrow->add<IconImage>(SkinAssets::ICON_DOUBLE_ARROW);
    picture->setPosition(-picture->width() / 2, -picture->height() / 2);
    _arrow->setPosition(_arrowX + picture->width() / 2, ROW_HEIGHT / 2);
    _arrow->setButtonMode(true);
    _arrow->on(MouseEvent::MOUSE_DOWN, this, [this] { setOpened(!_opened); });
    // "Up to" and a date are wider than the room that the left column leaves beside the arrow: such a text begins
    // clear of the arrow and reaches into the gap before the title.
    if (_leftColumnLabel)
        _leftColumnLabel->setX(std::max(_leftColumnLabel->x(), _arrowX + picture->width() + ARROW_GAP));
}

void AgendaLine::setOpened(bool opened) {
    if (std::exchange(_opened, opened) == opened)
        return;
    _arrow->setRotation(opened ? 90 : 0);
    showDetails();
    dispatchEvent(Event::CHANGE);
}

void AgendaLine::draw() {
    graphics().clear().lineStyle(1, BasicCell::COLOR_LINE_DEFAULT, LINE_ALPHA);
    graphics().moveTo(LINE_LEFT, 0).lineTo(_width - LINE_RIGHT, 0);
}

void AgendaLine::addLabel(const Ref<PlainTextField>& label, double x) {
    addChild(label)->setPosition(x, (ROW_HEIGHT - label->height()) / 2);
}

void AgendaLine::addLeftColumnLabel(const Ref<PlainTextField>& label) {
    addLabel(label, LEFT_COLUMN_WIDTH - label->width());
    _leftColumnLabel = label;
}

} // namespace qb
