#include "ui/controls/sliders/progress_bar.h"

#include "base/numbers.h"
#include "base/text.h"
#include "platform/display/display_event.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/cursors.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {

namespace {
constexpr double HANDLE_WIDTH = 10;
constexpr double TEXT_Y = -1;
} // namespace

ProgressBar::ProgressBar()
    : KeyStepped(static_cast<Sprite&>(*this)), _text(add<TextField>(AppFontNames::ARIAL, 11, TEXT_COLOR_2)),
      _handle(add<Sprite>()), _cursor(make<IconImage>(SkinAssets::DRAG_CURSOR)) {
    _cursor->setMouseEnabled(false);
    _handle->setName("progressHandle");
    _handle->on(MouseEvent::ROLL_OVER, this, [this] { setHovered(true); });
    _handle->on(MouseEvent::ROLL_OUT, this, [this] { setHovered(false); });
    _handle->on(MouseEvent::MOUSE_DOWN, this, &ProgressBar::startDragging);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &ProgressBar::letGo);
    setSize(100, 18);
}

void ProgressBar::setValue(double value) {
    _value = value;
    draw();
}

void ProgressBar::setPrefix(const std::string& prefix) {
    _prefix = prefix;
    placeText();
}

void ProgressBar::setEnabled(bool enabled) {
    _handle->setMouseEnabled(enabled);
    setPressEnabled(enabled);
    if (!enabled)
        letGo();
}

void ProgressBar::draw() {
    graphics().clear().beginFill(AppColors::GRAY_1).drawRect(0, 0, _width, _height);
    graphics().beginFill(AppColors::GRAY_5).drawRect(1, 1, _width - 1, _height - 1);
    graphics().beginFill(AppColors::GRAY_3).drawRect(1, 1, _width - 2, _height - 2);
    graphics().beginFill(AppColors::GRAY_7).drawRect(1, 1, fillWidth(), _height - 2);

    const double fillEnd = fillWidth() + 1;
    _handle->graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(0, 0, HANDLE_WIDTH, _height);
    _handle->setX(fillEnd - HANDLE_WIDTH / 2);
    _cursor->setPosition(clamped(fillEnd, 1, _width - 1) - _cursor->width() / 2, (_height - _cursor->height()) / 2);
    placeText();
}

double ProgressBar::fillWidth() const {
    return roundHalfUp((_width - 2) * _value);
}

void ProgressBar::placeText() {
    const double fill = fillWidth();
    if (fitText(fill)) {
        _text->setColor(TEXT_COLOR_2);
        _text->setPosition(roundHalfUp((fill - _text->width()) / 2), TEXT_Y);
        return;
    }
    fitText(_width - fill - 2);
    _text->setColor(TEXT_COLOR_1);
    _text->setPosition(fill + 2, TEXT_Y);
}

/// Shows the full text if it fits, else the short one, and tells whether that fits.
bool ProgressBar::fitText(double room) {
    const std::string percentage = concat(roundHalfUp(_value * 100), "%");
    _text->setText(_prefix + percentage);
    if (_text->width() > room)
        _text->setText(percentage);
    return _text->width() <= room;
}

void ProgressBar::setHovered(bool hovered) {
    _hovered = hovered;
    updateCursor();
}

void ProgressBar::updateCursor() {
    const bool wanted = _hovered || _drag;
    if (wanted == contains(_cursor))
        return;
    setChildPresent(_cursor, wanted);
    if (wanted)
        Cursors::hide();
    else
        Cursors::show();
}

void ProgressBar::startDragging() {
    _drag = Drag{_value, mouseX()};
    updateCursor();
    Stage::instance().on(MouseEvent::MOUSE_MOVE, this, &ProgressBar::followPointer);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &ProgressBar::stopDragging);
}

void ProgressBar::followPointer() {
    const auto [startValue, startX] = _drag.value();
    setValue(clamped(startValue + (mouseX() - startX) / (_width - 2), 0, 1));
}

void ProgressBar::stopDragging() {
    const auto drag = std::exchange(_drag, std::nullopt);
    if (!drag)
        return;
    Stage::instance().off(this);
    updateCursor();
    if (_value != drag->startValue)
        dispatchEvent(Event::CHANGE);
}

// The arrows pass it by: the file page that shows it gives them to the player under it, and Tab only passes through.
void ProgressBar::moveByKey(double value) {
    if (_drag)
        return;
    const double next = clamped(std::round(value * 100) / 100, 0, 1);
    if (next == _value)
        return;
    setValue(next);
    dispatchEvent(Event::CHANGE);
}

void ProgressBar::letGo() {
    setHovered(false);
    stopDragging();
}

} // namespace qb
