/*
 * Shows a colour as a bordered swatch and opens a palette in the window layer to change it. Clicks
 * and keys lead through open, close and dropPalette, which take the state from CLOSED to OPEN to
 * CLOSING and back. Highlights in the palette change only the previewed colour, while a choice
 * goes through setColor and is then announced. Closing, removal and leaving the stage all end in
 * dropPalette, which takes the palette off and ends the preview.
 */
#include "ui/controls/pickers/color_picker.h"

#include "base/numbers.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/pickers/palette.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_times.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {
constexpr double GAP = 10;
constexpr GlowFilter SHADOW{
    .color = AppColors::BLACK, .alpha = 0.7, .blurX = 20, .blurY = 20, .strength = 1, .quality = 3};
} // namespace

ColorPicker::ColorPicker() : Pressable(static_cast<Sprite&>(*this)) {
    setSize(50, 30);
    on(MouseEvent::CLICK, this, &ColorPicker::open);
    // The palette hangs in the window layer, not under the picker, so it would stay on screen when
    // the picker leaves the stage.
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &ColorPicker::dropPalette);
}

// Dispatches nothing, so a colour set by code is silent; the palette's CHANGE handler announces
// the user's choice itself.
void ColorPicker::setColor(Color color) {
    _color = color;
    if (_palette)
        _palette->setSelectedColor(color);
    showColor(color);
}

void ColorPicker::setEnabled(bool enabled) {
    applyEnabledLook(*this, enabled);
    setPressEnabled(enabled);
}

// With no swatch marked, chooseMarked does nothing and the key just closes. During the fade-out,
// open returns at its state check, so the key has no effect.
void ColorPicker::activateByKey() {
    if (_state != State::OPEN) {
        open();
        return;
    }
    _palette->chooseMarked();
    close();
}

bool ColorPicker::answerKey(int keyCode) {
    if (_state != State::OPEN)
        return false;
    if (keyCode != Keyboard::ESCAPE)
        return _palette->markByKey(keyCode);
    close();
    return true;
}

void ColorPicker::open() {
    // A click on the picker while the palette is open closes it in the capture phase; the picker's
    // own click listener then arrives here in CLOSING and must not reopen it.
    if (!stage() || _state != State::CLOSED)
        return;
    if (!_palette)
        createPalette();
    else
        _palette->setSelectedColor(_color); // with no swatch left marked by the keys
    _state = State::OPEN;
    const Point position = palettePosition();
    _palette->setPosition(position.x, position.y);
    _palette->setAlpha(0);
    WindowManager::layer()->addChild(_palette);
    // Capture hears the click before its target does. The palette stays on the stage while it
    // fades, so a clicked swatch still makes its choice after close has run.
    stage()->on(MouseEvent::CLICK, this, &ColorPicker::close, CAPTURE);
    // A click on the bare stage has no capture phase.
    stage()->on(MouseEvent::CLICK, this, [this](MouseEvent& click) {
        if (click.eventPhase() == EventPhase::AT_TARGET)
            close();
    });
    Tween::to(_palette, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
}

void ColorPicker::close() {
    if (_state != State::OPEN)
        return;
    _state = State::CLOSING;
    Stage::instance().off(this);
    Tween::to(_palette, AppTimes::FADE_SECONDS)
        .overwrite()
        .alpha(0)
        .ease(Ease::LINEAR)
        .onComplete({this, &ColorPicker::dropPalette});
}

void ColorPicker::remove() {
    dropPalette();
    off(this);
    _palette = nullptr;
}

void ColorPicker::draw() {
    graphics().clear().beginFill(AppColors::GRAY_6).drawRect(0, 0, _width, _height);
    graphics().beginFill(_shownColor & AppColors::WHITE).drawRect(1, 1, _width - 2, _height - 2);
}

void ColorPicker::createPalette() {
    _palette = make<Palette>();
    _palette->setFilters({SHADOW});
    _palette->setSelectedColor(_color);
    _palette->on(Palette::EVENT_HIGHLIGHT, this, [this] { showColor(_palette->highlightColor()); });
    _palette->on(Event::CHANGE, this, [this] {
        setColor(_palette->selectedColor());
        dispatchEvent(Event::CHANGE);
    });
}

Point ColorPicker::palettePosition() const {
    const Rect palette = _palette->localBounds();
    // To the right and centred vertically: a 50 by 30 picker and a palette 200 high give the
    // offset (60, -85).
    Point offset{_width + GAP, -roundHalfUp((palette.height - _height) / 2)};
    const Point preferred = localToGlobal(offset);
    if (preferred.x + palette.width > stage()->stageWidth())
        offset.x = -palette.width - GAP;
    // Too low, the palette's bottom goes to the picker's top; too high, their tops line up.
    if (preferred.y + palette.height > stage()->stageHeight())
        offset.y = -palette.height;
    else if (preferred.y < 0)
        offset.y = 0;
    return localToGlobal(offset);
}

void ColorPicker::showColor(Color color) {
    _shownColor = color;
    draw();
}

void ColorPicker::dropPalette() {
    // A repeated call does nothing, and neither does one before the first opening, when there is
    // no palette yet.
    if (std::exchange(_state, State::CLOSED) == State::CLOSED)
        return;
    Stage::instance().off(this);
    // A fade left running would call back here later and could take away a palette opened again
    // meanwhile.
    Tween::killTweensOf(_palette);
    _palette->removeFromParent();
    showColor(_color);
}

} // namespace qb
