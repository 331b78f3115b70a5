// How closely what a viewer shows matches the screen that was shared.
#pragma once

#include <QImage>

namespace qb::test {

/// The peak signal-to-noise ratio, in decibels, of the lightness of `shown` against `sent` drawn at the size of
/// `shown`. Grey blocks and torn bands come out some 5 to 15 below a clean picture.
double lightnessPsnr(const QImage& shown, const QImage& sent);

} // namespace qb::test
