/*
 * Paints the layers of an icon in order into one transparent image, and keeps the images in a
 * cache bounded by their bytes. `rasterize` looks up a key built from what affects the pixels; on
 * a miss, `paint` maps the icon's coordinates onto the image and `paintLayer` fills an outline,
 * cuts a hole or renders an SVG. The cache is shared and takes no lock, so calls must not overlap
 * between threads.
 */
#include "platform/display/icon_raster.h"

#include "platform/display/icon_font.h"
#include "platform/text/fonts.h"

#include <QCache>
#include <QDataStream>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

namespace qb {

namespace {

constexpr qsizetype CACHE_BYTES = 64 << 20;
// Captions are outlined at this size and scaled down, which keeps hinting out of their shape.
constexpr double CAPTION_EM = 100;

QRectF boxOf(const IconLayer& layer) {
    return {layer.box.x, layer.box.y, layer.box.width, layer.box.height};
}

// Scales `path` evenly, and moves the centre of its part `from` to the centre of `box`.
QPainterPath centred(const QPainterPath& path, const QRectF& from, const QRectF& box) {
    const double scale = std::min(box.width() / from.width(), box.height() / from.height());
    return QTransform::fromScale(scale, scale).map(path.translated(-from.center())).translated(box.center());
}

QPainterPath captionOutline(const IconLayer& layer) {
    const QFont& font = fontOf({.font = "FreeSet", .size = CAPTION_EM, .bold = true});
    QPainterPath text;
    // The baseline lies half a capital's height below zero, which centres capitals on y = 0.
    text.addText(0, QFontMetricsF(font).capHeight() / 2, font,
                 QString::fromUtf8(layer.source.data(), layer.source.size()));
    // Where the outlines of letters overlap, the default odd-even rule would leave gaps.
    text.setFillRule(Qt::WindingFill);
    const QRectF ink = text.boundingRect();
    // The frame is as wide as the ink but one em high, so the size of the text does not depend on
    // which letters it has. A box 20 high gives a scale of 20 / 100 = 0.2, or less if the ink is
    // too wide for it.
    return centred(text, {ink.x(), -CAPTION_EM / 2, ink.width(), CAPTION_EM}, boxOf(layer));
}

QPainterPath outlineOf(const IconLayer& layer) {
    QPainterPath path;
    switch (layer.kind) {
    case IconLayer::Kind::GLYPH:
        return centred(glyphOutline(layer.source), {0, 0, 1, 1}, boxOf(layer));
    case IconLayer::Kind::TIGHT_GLYPH:
        path = glyphOutline(layer.source);
        return centred(path, path.boundingRect(), boxOf(layer));
    case IconLayer::Kind::CAPTION:
        return captionOutline(layer);
    case IconLayer::Kind::HOLE:
        path.addEllipse(boxOf(layer));
        return path;
    default:
        path.addRoundedRect(boxOf(layer), layer.radius, layer.radius);
        return path;
    }
}

void paintLayer(QPainter& painter, const IconLayer& layer, const QColor& color) {
    // `DestinationOut` removes what is already painted in proportion to the opacity of the fill.
    // The colour of a hole does not matter, but it has to be opaque, as `QColor::fromRgb` makes
    // it.
    const bool erases = layer.kind == IconLayer::Kind::HOLE;
    painter.setCompositionMode(erases ? QPainter::CompositionMode_DestinationOut
                                      : QPainter::CompositionMode_SourceOver);
    if (layer.kind != IconLayer::Kind::DRAWING)
        return painter.fillPath(outlineOf(layer), color);
    const std::string_view svg = layer.svg();
    QSvgRenderer(QByteArray(svg.data(), svg.size()).replace("currentColor", color.name().toLatin1()))
        .render(&painter, boxOf(layer));
}

// By content rather than by name, since icons may be put together on the spot.
QByteArray cacheKey(const Icon& icon, QSize pixels) {
    QByteArray key;
    QDataStream stream(&key, QIODevice::WriteOnly);
    stream << pixels << icon.width << icon.height;
    // The colour goes in as resolved, so a layer that names the icon's own colour shares an entry
    // with one that leaves it empty. An SVG is told apart by the address of its function, not by
    // its text. Anything new that changes the pixels must be added here, or stale images will be
    // returned.
    for (const IconLayer& layer : std::span(icon.layers.data(), icon.layerCount))
        stream << layer.kind << QByteArray(layer.source.data(), layer.source.size()) << boxOf(layer) << layer.radius
               << layer.color.value_or(icon.color) << reinterpret_cast<quintptr>(layer.svg);
    return key;
}

QImage paint(const Icon& icon, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The two factors are independent, so an icon is stretched if `pixels` has other proportions.
    painter.scale(pixels.width() / icon.width, pixels.height() / icon.height);
    for (const IconLayer& layer : std::span(icon.layers.data(), icon.layerCount))
        paintLayer(painter, layer, QColor::fromRgb(layer.color.value_or(icon.color)));
    return image;
}

} // namespace

QImage rasterize(const Icon& icon, QSize pixels) {
    if (pixels.isEmpty())
        return {};
    static QCache<QByteArray, QImage> cache(CACHE_BYTES);
    const QByteArray key = cacheKey(icon, pixels);
    if (const QImage* known = cache.object(key))
        return *known;
    const QImage image = paint(icon, pixels);
    // The cache takes ownership, and deletes the entry at once if it alone exceeds the limit. That
    // is why the local image is returned; it shares its pixels with the cached one.
    cache.insert(key, std::make_unique<QImage>(image).release(), image.sizeInBytes());
    return image;
}

} // namespace qb
