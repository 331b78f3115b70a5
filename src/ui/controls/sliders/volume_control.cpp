#include "ui/controls/sliders/volume_control.h"

#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/sliders/slider.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_times.h"

namespace qb {

namespace {
constexpr double SLIDER_LENGTH = 120;
constexpr double PADDING = 5;
constexpr double CORNER = 6;
} // namespace

VolumeControl::VolumeControl()
    : _volumeButton(add<ToggleIconButton>(IconAssets::VOLUME_BW, IconAssets::VOLUME_COLOR)),
      _mutedButton(make<ToggleIconButton>(IconAssets::VOLUME_OFF_BW, IconAssets::VOLUME_OFF_COLOR)),
      _popUp(make<Sprite>()), _slider(_popUp->add<Slider>()) {
    _mutedButton->setFilters({GlowFilter{}});
    _mutedButton->customGlow = GlowFilter{.color = AppColors::BLACK, .alpha = 0};
    buildPopUp();
    on(MouseEvent::CLICK, this, &VolumeControl::toggle);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &VolumeControl::dropPopUp);
}

double VolumeControl::volume() const {
    return _slider->value();
}

void VolumeControl::setVolume(double volume) {
    _slider->setValue(volume);
}

void VolumeControl::setEnabled(bool enabled) {
    applyEnabledLook(*this, enabled);
    setMouseChildren(enabled);
}

void VolumeControl::open() {
    if (!stage() || _state != State::CLOSED)
        return;
    setState(State::OPEN);
    const Point origin = localToGlobal({(_volumeButton->width() - _slider->height()) / 2, 0});
    _popUp->setPosition(origin.x, origin.y);
    _popUp->setAlpha(0);
    stage()->addChild(_popUp);
    Tween::to(_popUp, AppTimes::FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    if (contains(Stage::instance().focus()))
        _slider->focusByKeyboard();
}

void VolumeControl::close() {
    if (_state != State::OPEN)
        return;
    setState(State::CLOSING);
    if (_popUp->contains(Stage::instance().focus()))
        shownButton()->focusByKeyboard();
    Tween::to(_popUp, AppTimes::FADE_SECONDS)
        .overwrite()
        .alpha(0)
        .ease(Ease::LINEAR)
        .onComplete({this, &VolumeControl::dropPopUp});
}

void VolumeControl::remove() {
    _slider->off(this);
    off(this);
    dropPopUp();
}

void VolumeControl::buildPopUp() {
    _slider->setMaximum(1);
    _slider->setWidth(SLIDER_LENGTH);
    _slider->setRotation(-90);
    _slider->on(Event::CHANGE, this, &VolumeControl::onSliderChange);
    _slider->on(Event::COMPLETE, this, &VolumeControl::onSliderComplete);
    _slider->on(KeyboardEvent::KEY_DOWN, this, &VolumeControl::onSliderKey);
    _slider->on(FocusEvent::FOCUS_OUT, this, &VolumeControl::close);
    _popUp->graphics()
        .beginFill(AppColors::GRAY_7, 0.7)
        .drawRoundRect(-PADDING, -SLIDER_LENGTH - PADDING, _slider->height() + 2 * PADDING, SLIDER_LENGTH + 2 * PADDING,
                       CORNER);
}

void VolumeControl::setState(State state) {
    _state = state;
    _volumeButton->setToggled(state == State::OPEN);
    _mutedButton->setToggled(state == State::OPEN);
}

void VolumeControl::toggle() {
    if (_state == State::CLOSED)
        open();
    else if (_state == State::OPEN)
        close();
    else
        setState(_state); // The clicked button has lit itself.
}

void VolumeControl::onSliderChange() {
    setChildPresent(_volumeButton, volume() > 0);
    setChildPresent(_mutedButton, volume() <= 0);
    dispatchEvent(Event::CHANGE);
}

// A release of the knob closes the slider; a key that moved it leaves it open for the next.
void VolumeControl::onSliderComplete() {
    if (Stage::instance().focus().get() != _slider.get())
        close();
}

// The keys that would press a button close the slider, and Escape goes no further, so that no window around closes.
void VolumeControl::onSliderKey(KeyboardEvent& event) {
    if (event.keyCode != Keyboard::ENTER && event.keyCode != Keyboard::SPACE && event.keyCode != Keyboard::ESCAPE)
        return;
    event.preventDefault();
    event.stopPropagation();
    close();
}

Ref<ToggleIconButton> VolumeControl::shownButton() const {
    return _mutedButton->parent() ? _mutedButton : _volumeButton;
}

void VolumeControl::dropPopUp() {
    setState(State::CLOSED);
    Tween::killTweensOf(_popUp);
    _popUp->removeFromParent();
}

} // namespace qb
