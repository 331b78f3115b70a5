/*
 * Decodes an image file held in memory. The format and the size given by the file are checked
 * before any pixels are read, so a refused picture costs little.
 */
#include "platform/display/image_decoding.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include <mutex>

namespace qb {

namespace {

constexpr int MAX_SIDE = 32767;
constexpr int MAX_PIXELS = 128'000'000;
constexpr std::array READABLE_FORMATS{"png", "jpeg", "gif", "bmp"};

} // namespace

QImage decodeImage(std::span<const std::uint8_t> file) {
    // Qt's own limit counts bytes, and would refuse a large photograph yet admit a vast black-and-white picture.
    static std::once_flag once;
    // The limit is in megabytes: 128 × 8 = 1024, room for the largest accepted picture at 16 bits
    // a channel.
    std::call_once(once, QImageReader::setAllocationLimit, MAX_PIXELS / 1'000'000 * int(sizeof(QRgba64)));

    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), std::ssize(file));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (std::ranges::count(READABLE_FORMATS, reader.format().toStdString()) == 0)
        return {};
    const QSize size = reader.size();
    // The sides are tested first, which keeps the product within an int: 32,767 squared is
    // 1,073,676,289.
    if (std::max(size.width(), size.height()) > MAX_SIDE || size.width() * size.height() > MAX_PIXELS)
        return {};
    QImage image = reader.read();
    if (image.colorSpace().isValid())
        image.convertToColorSpace(QColorSpace::SRgb);
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace qb
