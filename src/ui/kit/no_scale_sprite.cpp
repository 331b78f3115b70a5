/*
 * Keeps three numbers per axis in step, so that size = scale * basic size. Writing the size
 * derives the scale; writing the scale or the basic size derives the size. Each change then goes
 * through `sizeChanged`, which redraws at once or by an alarm.
 */
#include "ui/kit/no_scale_sprite.h"

namespace qb {

/// Stores a number, and tells whether that was news. As for every display object, what is not finite is ignored.
static bool change(double& field, double value) {
    return std::isfinite(value) && std::exchange(field, value) != value;
}

NoScaleSprite::NoScaleSprite(double basicWidth, double basicHeight)
    : _width(basicWidth), _height(basicHeight), _basicWidth(basicWidth), _basicHeight(basicHeight) {}

void NoScaleSprite::setWidth(double width) {
    if (!change(_width, width))
        return;
    // A width of 100 on a basic 200 gives 0.5. With a basic width of 0 the quotient is not finite,
    // and `change` keeps the old scale.
    change(_scaleX, width / _basicWidth);
    sizeChanged();
}

void NoScaleSprite::setHeight(double height) {
    if (!change(_height, height))
        return;
    change(_scaleY, height / _basicHeight);
    sizeChanged();
}

void NoScaleSprite::setScaleX(double scale) {
    if (!change(_scaleX, scale))
        return;
    // Written directly, since `setWidth` would derive the scale again and redraw by itself.
    _width = _scaleX * _basicWidth;
    sizeChanged();
}

void NoScaleSprite::setScaleY(double scale) {
    if (!change(_scaleY, scale))
        return;
    _height = _scaleY * _basicHeight;
    sizeChanged();
}

void NoScaleSprite::setBasicWidth(double width) {
    if (!change(_basicWidth, width))
        return;
    _width = _scaleX * _basicWidth;
    sizeChanged();
}

void NoScaleSprite::setBasicHeight(double height) {
    if (!change(_basicHeight, height))
        return;
    _height = _scaleY * _basicHeight;
    sizeChanged();
}

void NoScaleSprite::sizeChanged() {
    if (useFastUpdate)
        return redraw();
    // Each write replaces the alarm that is pending, so a burst of writes leads to one redraw.
    Clock::cancelAlarm(_deferredRedraw);
    _deferredRedraw = Clock::setAlarm(1, {this, &NoScaleSprite::redraw});
}

void NoScaleSprite::redraw() {
    update();
    dispatchEvent(Event::RESIZE);
}

} // namespace qb
