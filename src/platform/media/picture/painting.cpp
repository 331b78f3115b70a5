/*
 * Works out how many device pixels an area covers, and draws an image of that size without
 * resampling where the transform allows it.
 */
#include "platform/media/picture/painting.h"

#include <QPainter>

namespace qb {

QSize deviceSize(const QPainter& painter, Size area, double maxPixels) {
    const QTransform toDevice = painter.deviceTransform();
    // The length of a transformed unit vector is the scale even under rotation: doubled and turned
    // by 90 degrees, `m11` is 0 and `m12` is 2, which gives 2.
    QSizeF size(area.width * std::hypot(toDevice.m11(), toDevice.m12()),
                area.height * std::hypot(toDevice.m21(), toDevice.m22()));
    if (const double pixels = size.width() * size.height(); pixels > maxPixels)
        size *= std::sqrt(maxPixels / pixels);
    return size.toSize().expandedTo({1, 1});
}

void paintFitted(QPainter& painter, const QImage& image, Size area) {
    const QRectF local(0, 0, area.width, area.height);
    const QTransform toDevice = painter.deviceTransform();
    const QRectF onDevice = toDevice.mapRect(local);
    // Turned, sheared or mirrored images cannot be copied pixel for pixel.
    const bool upright = toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0;
    if (upright && onDevice.size().toSize() == image.size()) {
        // Cancels the whole transform, so that the position below counts in device pixels. The
        // painter keeps this setting afterwards.
        painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
        painter.drawImage(onDevice.topLeft().toPoint(), image);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(local, image);
    }
}

} // namespace qb
