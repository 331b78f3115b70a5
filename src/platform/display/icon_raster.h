#pragma once

#include "platform/display/icon.h"

#include <QImage>

/// Turns icons into pixels.
namespace qb {

/// The icon stretched over exactly `pixels`. Images are cached, so all who show an icon at one size share its memory.
QImage rasterize(const Icon& icon, QSize pixels);

} // namespace qb
