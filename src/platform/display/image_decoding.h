#pragma once

#include <QImage>

#include <span>

namespace qb {

/// A PNG, JPEG, GIF or BMP file, turned upright and in sRGB. Null for anything else, and for a picture of more than 128
/// megapixels or 32,767 pixels a side. Any thread may call this.
QImage decodeImage(std::span<const std::uint8_t> file);

} // namespace qb
