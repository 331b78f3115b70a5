/*
 * Shows the own camera in layers inside a holder: a background, a warning text, the video over
 * them and an outline. The warning is not switched itself; hiding the video uncovers it. Two flags
 * decide about the camera: _enabled can be turned on and off, while _detached is set once and from
 * then on blocks both setEnabled() and camera changes. build() creates the layers and registers
 * the listeners, so setEnabled() needs it to have run, and remove() undoes the registrations and
 * lets go of the camera.
 */
#include "features/conference/video/our_video_output.h"

#include "base/messenger.h"
#include "base/numbers.h"
#include "features/conference/audio_video_settings.h"
#include "model/events/event_type.h"
#include "platform/display/shape.h"
#include "platform/input/mouse_event.h"
#include "platform/media/camera.h"
#include "platform/media/video.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

namespace qb {

namespace {

constexpr double BACKGROUND_ALPHA = 0.8;
constexpr double TEXT_SIZE = 11;
constexpr Color OUTLINE_COLOR = AppColors::DARK_GREEN;

} // namespace

OurVideoOutput::OurVideoOutput(bool interactive) : _interactive(interactive) {
    _width = DEFAULT_WIDTH;
    _height = DEFAULT_HEIGHT;
}

void OurVideoOutput::build() {
    // The mask is a sibling of the holder, not a child, so it stays in place while the holder
    // slides beneath it, and what leaves the frame is cut off.
    _mask = add<Shape>();
    _holder = add<Sprite>();
    _holder->setMask(_mask);
    _background = _holder->add<RectangleShape>(AppColors::GRAY_6);
    _background->setAlpha(BACKGROUND_ALPHA);
    _warning = _holder->add<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::TEXT, false, AutoSize::NONE);
    _warning->setMultiline(true);
    _warning->setWordWrap(true);
    _warning->setTextAlign(TextAlign::CENTER);
    _warning->setMouseEnabled(false);
    _warning->setText(CAMERA_OFF_TEXT);
    _video = _holder->add<Video>(_width, _height);
    _video->setVisible(false);
    _outline = _holder->add<Shape>();
    _outline->setVisible(false);
    if (_interactive) {
        _button = _holder->add<IconButton>(IconAssets::COLLAPSE_VIDEO_ICON, IconAssets::COLLAPSE_VIDEO_ICON);
        _holder->setButtonMode(true);
        _holder->setMouseChildren(false);
        _holder->on(MouseEvent::CLICK, this, [this] { setCollapsed(!_collapsed); });
        _holder->on(MouseEvent::ROLL_OVER, this, [this] { _outline->setVisible(true); });
        _holder->on(MouseEvent::ROLL_OUT, this, [this] { _outline->setVisible(false); });
    } else {
        setMouseEnabled(false);
        setMouseChildren(false);
    }
    Messenger::addEventListener(EventType::CHANGE_CAMERA, this, &OurVideoOutput::onChangeCamera);
    draw();
}

void OurVideoOutput::draw() {
    if (!_holder)
        return;
    _mask->graphics().clear().beginFill(AppColors::BLACK).drawRect(0, 0, _width, _height);
    _background->setWidth(_width);
    _background->setHeight(_height);
    _warning->setWidth(_width);
    _warning->setHeight(_warning->fittingHeight());
    _warning->setY(roundHalfUp((_height - _warning->height()) / 2));
    _video->setWidth(_width);
    _video->setHeight(_height);
    placeButton();
    drawOutline();
}

void OurVideoOutput::drawOutline() {
    // The stroke ends one short of the size, at 159 by 119 for 160 by 120, to stay within the
    // mask.
    _outline->graphics().clear().lineStyle(1, OUTLINE_COLOR).drawRect(0, 0, _width - 1, _height - 1);
}

void OurVideoOutput::placeButton() {
    if (!_button)
        return;
    // A scale of -1 draws the button leftwards and upwards from its position, so the flipped one
    // is anchored at the opposite corner and covers the same area as before.
    if (_collapsed)
        _button->setPosition(_width, _button->height());
    else
        _button->setPosition(_width - _button->width(), 0);
    _button->setScaleX(_collapsed ? -1 : 1);
    _button->setScaleY(_collapsed ? -1 : 1);
}

void OurVideoOutput::setEnabled(bool enabled) {
    if (_detached || enabled == _enabled)
        return;
    _enabled = enabled;
    _video->clear();
    if (_enabled)
        attachCamera();
    else
        _video->attachCamera({});
    _video->setVisible(_enabled);
}

bool OurVideoOutput::showsCamera() const {
    // _detached is checked as well, because forceCameraDetach() leaves _enabled as it was.
    return _enabled && !_detached && AudioVideoSettings::camera();
}

void OurVideoOutput::attachCamera() {
    _video->attachCamera(AudioVideoSettings::camera());
}

void OurVideoOutput::onChangeCamera() {
    if (_detached || !_enabled)
        return;
    _video->clear();
    attachCamera();
}

void OurVideoOutput::setCollapsed(bool collapsed) {
    if (!_button || collapsed == _collapsed)
        return;
    _collapsed = collapsed;
    // The holder moves until just the button is left in the bottom-left corner. At 160 by 120 with
    // a button of 20 by 20 it goes to (-140, 100), and the button, at x 140 within it, lands at
    // (0, 100).
    const double x = _collapsed ? _button->width() - _width : 0;
    const double y = _collapsed ? _height - _button->height() : 0;
    Tween::to(_holder, COLLAPSE_SECONDS).x(x).y(y).ease(Ease::SINE_IN_OUT);
    placeButton();
}

void OurVideoOutput::forceCameraDetach() {
    _detached = true;
    // The video may not have been built yet; the flag alone then keeps setEnabled() from attaching
    // a camera later.
    if (_video)
        _video->attachCamera({});
}

void OurVideoOutput::remove() {
    Messenger::removeEventListeners(this);
    if (_holder)
        _holder->off(this);
    if (_video)
        _video->attachCamera({});
}

} // namespace qb
