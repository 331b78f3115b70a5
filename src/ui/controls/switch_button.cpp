#include "ui/controls/switch_button.h"

#include "base/numbers.h"
#include "platform/display/icon_image.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/assets/skin_assets.h"
#include "ui/controls/enabled_look.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/text_field.h"

namespace qb {

namespace {

constexpr Size NATURAL_SIZE{102, 29};
constexpr double CORNER_RADIUS = 8;
constexpr double SLIDE_SECONDS = 0.3;

Ref<DisplayObject> makeThumb(SwitchButton::IconType type) {
    if (type == SwitchButton::IconType::SOUND)
        return make<ToggleIconButton>(IconAssets::OFF_SOUND_TOGGLE_THUMB_EMBED,
                                      IconAssets::ON_SOUND_TOGGLE_THUMB_EMBED);
    if (type == SwitchButton::IconType::VIDEO)
        return make<ToggleIconButton>(IconAssets::OFF_VIDEO_TOGGLE_THUMB_EMBED,
                                      IconAssets::ON_VIDEO_TOGGLE_THUMB_EMBED);
    return make<IconImage>(SkinAssets::ON_OFF_TOGGLE_THUMB);
}

} // namespace

SwitchButton::SwitchButton()
    : Pressable(static_cast<Sprite&>(*this)), _strip(add<Sprite>()), _stripMask(add<Shape>()),
      _onBg(_strip->add<IconImage>(SkinAssets::ON_TOGGLE_BACK)),
      _offBg(_strip->add<IconImage>(SkinAssets::OFF_TOGGLE_BACK)), _onText(addCaption("ON")),
      _offText(addCaption("OFF")), _thumb(_strip->addChild(makeThumb(IconType::NONE))) {
    _strip->setMask(_stripMask);
    setButtonMode(true);
    setMouseChildren(false);
    on(MouseEvent::CLICK, this, &SwitchButton::flip);
}

void SwitchButton::build() {
    Container::build();
    setSize(NATURAL_SIZE.width, NATURAL_SIZE.height);
}

void SwitchButton::setOn(bool on) {
    _on = on;
    draw();
}

void SwitchButton::setEnabled(bool enabled) {
    setPressEnabled(enabled);
    applyEnabledLook(*this, enabled);
}

void SwitchButton::setIconType(IconType type) {
    _iconType = type;
    _strip->removeChild(_thumb);
    _thumb = _strip->addChild(makeThumb(type));
    draw();
}

void SwitchButton::draw() {
    _stripMask->graphics().clear().beginFill(0).drawRoundRect(2, 1, _width - 2, _height - 2, 2 * CORNER_RADIUS);
    for (const auto& background : {_onBg, _offBg}) {
        background->setWidth(_width);
        background->setHeight(_height);
    }
    const double room = _width - _thumb->width();
    // A caption's capitals stand in the middle of its field, so a field centred in the window centres the word; both
    // words stand at the one height, so that neither jumps as the strip slides.
    const double captionY = toInt((_height - _onText->height()) / 2);
    _offBg->setX(room);
    _thumb->setPosition(room, 1);
    _onText->setPosition((room - _onText->width()) / 2 + 2, captionY);
    _offText->setPosition(_width + (room - _offText->width()) / 2 - 2, captionY);

    Tween::killTweensOf(_strip);
    _strip->setX(stripX());
    showStateOnThumb();
    switchComplete();
}

Ref<TextField> SwitchButton::addCaption(const std::string& text) {
    const auto caption = _strip->add<TextField>(AppFontNames::FREESET, 14, AppColors::WHITE, true);
    caption->setText(text);
    return caption;
}

double SwitchButton::stripX() const {
    return _on ? 0 : _thumb->width() + 2 - _width;
}

void SwitchButton::flip() {
    _on = !_on;
    showStateOnThumb();
    Tween::to(_strip, SLIDE_SECONDS)
        .x(stripX())
        .ease(Ease::SINE_IN_OUT)
        .onComplete({this, &SwitchButton::switchComplete});
    dispatchEvent(Event::CHANGE);
}

void SwitchButton::showStateOnThumb() {
    if (const auto toggle = _thumb.as<ToggleIconButton>())
        toggle->setToggled(_on);
}

void SwitchButton::switchComplete() {
    _strip->setChildIndex(_on ? _offBg : _onBg, 0);
}

} // namespace qb
