/*
 * Keeps a picture as premultiplied pixels behind a logical size, with the density giving stored
 * pixels per logical unit. Areas and matrices arrive in logical units and are scaled by the
 * density before they reach the image. fillRect and draw finish in changed, which passes the area
 * on to the Bitmap objects that have entered themselves as viewers; decode, snapshot, clone and
 * scaled make new pictures instead.
 */
#include "platform/display/bitmap_data.h"

#include "platform/display/bitmap.h"
#include "platform/display/device_geometry.h"
#include "platform/display/image_decoding.h"
#include "platform/display/renderer.h"

#include <QBuffer>

namespace qb {

namespace {

constexpr double MAX_SIDE = 32767;

// Cuts off fractions, so 10.7 gives 10, and turns anything below 1 into 1, so that no side is
// empty. The upper limit is tested before the cast, which is undefined for values that an int
// cannot hold.
int wholeSide(double length) {
    if (length > MAX_SIDE)
        throw std::length_error("The picture is too large");
    return length >= 1 ? static_cast<int>(length) : 1;
}

std::vector<std::uint8_t> encoded(const QImage& image, const char* format, int quality) {
    QBuffer buffer;
    if (!image.save(&buffer, format, quality))
        throw std::runtime_error("The picture could not be encoded");
    return {buffer.data().begin(), buffer.data().end()};
}

} // namespace

BitmapData::BitmapData(double width, double height, Argb fill, double density)
    : _width(wholeSide(width)), _height(wholeSide(height)), _density(density) {
    // Computed from the whole logical size, not from the arguments: a width of 10.7 at density 1.5
    // is stored as 15 pixels.
    _image = std::make_unique<QImage>(wholeSide(std::round(_width * density)), wholeSide(std::round(_height * density)),
                                      QImage::Format_ARGB32_Premultiplied);
    if (_image->isNull())
        throw std::bad_alloc();
    // QImage::fill takes the raw pixel value, which has to be premultiplied in this format.
    _image->fill(qPremultiply(fill));
}

BitmapData::BitmapData(const QImage& image, double density)
    : _image(std::make_unique<QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied))),
      _width(qRound(image.width() / density)), _height(qRound(image.height() / density)), _density(density) {
    // The density is applied by this class; a ratio left on the image would make Qt scale it as
    // well.
    _image->setDevicePixelRatio(1);
}

BitmapData::~BitmapData() = default;

Ref<BitmapData> BitmapData::decode(std::span<const std::uint8_t> file) {
    const QImage image = decodeImage(file);
    return image.isNull() ? nullptr : make<BitmapData>(image);
}

Ref<BitmapData> BitmapData::snapshot(const DisplayObject& source, const Rect& area, Argb background, double density) {
    auto picture = make<BitmapData>(std::ceil(area.width), std::ceil(area.height), background, density);
    // Moves the area's corner to the picture's origin.
    picture->draw(source, Matrix::translation(-area.x, -area.y));
    return picture;
}

Argb BitmapData::getPixel32(int x, int y) const {
    // Samples at the middle of the logical pixel: at density 1.5, x = 3 reads column 5, from 5.25.
    // Outside the image the result is 0.
    const QPoint pixel(static_cast<int>(std::floor((x + 0.5) * _density)),
                       static_cast<int>(std::floor((y + 0.5) * _density)));
    return _image->valid(pixel) ? qUnpremultiply(_image->pixel(pixel)) : 0;
}

void BitmapData::fillRect(const Rect& area, Argb color) {
    QPainter painter(_image.get());
    // Replaces the pixels instead of blending, so a transparent colour erases.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(snappedPixels(Matrix::scaling(_density, _density).mapBounds(area)), QColor::fromRgba(color));
    changed(area);
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, BlendMode blendMode,
                      std::optional<Rect> clip) {
    const Matrix toPixels = Matrix::scaling(_density, _density);
    // The clip grows to whole pixels and is then cut to the image.
    const QRect area = clip ? coveringPixels(toPixels.mapBounds(*clip)) & _image->rect() : _image->rect();
    Renderer(*_image, _density).paintAlone(source, matrix.then(toPixels), area, blendMode);
    changed(clip.value_or(rect()));
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, BlendMode blendMode) {
    // Drawing a clone lets the source be this very picture, and keeps the temporary Bitmap out of
    // the source's viewers.
    draw(*make<Bitmap>(source.clone()), matrix, blendMode);
}

void BitmapData::changed(const Rect& area) {
    for (Bitmap* viewer : _viewers)
        viewer->pixelsChanged(area);
}

Ref<BitmapData> BitmapData::clone() const {
    return make<BitmapData>(*_image, _density);
}

Ref<BitmapData> BitmapData::scaled(int width, int height) const {
    return make<BitmapData>(
        _image->scaled(wholeSide(width), wholeSide(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::vector<std::uint8_t> BitmapData::encodePng() const {
    return encoded(*_image, "png", -1);
}

std::vector<std::uint8_t> BitmapData::encodeJpeg(int quality) const {
    // JPEG has no transparency, so the picture is first laid on white.
    QImage opaque(_image->size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, *_image);
    return encoded(opaque, "jpeg", quality);
}

} // namespace qb
