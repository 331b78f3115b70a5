/*
 * Draws an icon at the pixel size it takes on the device, so that its image seldom needs
 * resampling. `paint` derives that size from the painter's transform, and the static functions use
 * the pixel ratio of the stage or of the screen; all of them get their pixels from `rasterize`.
 */
#include "platform/display/icon_image.h"

#include "platform/display/icon_raster.h"
#include "platform/display/stage.h"

#include <QPainter>

namespace qb {

namespace {

// Larger icons are rasterized at this limit and stretched by `drawImage`. One image thus takes at
// most 3072 × 3072 × 4 bytes, or 36 MiB.
constexpr double MAX_SIDE_PIXELS = 3072;

double wholePixels(double length) {
    return std::max(1.0, std::round(length));
}

Ref<BitmapData> atDensity(const Icon& icon, double density) {
    return make<BitmapData>(rasterize(icon, (QSizeF(icon.width, icon.height) * density).toSize()), density);
}

} // namespace

IconImage::IconImage(const Icon& icon) : _icon(icon) {
    setName(std::string(icon.name));
}

Ref<BitmapData> IconImage::toBitmap(const Icon& icon) {
    return atDensity(icon, Stage::instance().pixelRatio());
}

Ref<BitmapData> IconImage::toCursorBitmap(const Icon& icon) {
    return atDensity(icon, Stage::instance().screenPixelRatio());
}

void IconImage::setIcon(const Icon& icon) {
    _icon = icon;
    setName(std::string(icon.name));
    invalidate();
}

void IconImage::scaleToWidth(double width) {
    setScaleX(width / _icon.width);
    setScaleY(width / _icon.width);
}

void IconImage::paint(QPainter& painter) const {
    const QTransform toDevice = painter.deviceTransform();
    if (!toDevice.isInvertible())
        return;
    // The lengths of the transformed axes, which rotation leaves alone: an icon 24 wide at scale
    // 1.5 gets 36 pixels at any angle.
    const double scaleX = std::hypot(toDevice.m11(), toDevice.m12());
    const double scaleY = std::hypot(toDevice.m21(), toDevice.m22());
    const QSizeF pixels(wholePixels(_icon.width * scaleX), wholePixels(_icon.height * scaleY));

    // On the pixel grid the image is copied rather than resampled.
    const QPointF origin = toDevice.inverted().map(QPointF(toDevice.map(QPointF()).toPoint()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Dividing by the scale again makes the target exactly `pixels` large on the device, even
    // where rounding changed the size.
    painter.drawImage(QRectF(origin, QSizeF(pixels.width() / scaleX, pixels.height() / scaleY)),
                      rasterize(_icon, pixels.boundedTo({MAX_SIDE_PIXELS, MAX_SIDE_PIXELS}).toSize()));
}

} // namespace qb
