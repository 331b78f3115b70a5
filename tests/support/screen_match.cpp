/*
 * Measures how closely a shown picture matches the one sent, in decibels of lightness, after
 * scaling the sent one to the shown size.
 */
#include "support/screen_match.h"

#include <algorithm>
#include <cmath>

namespace qb::test {

double lightnessPsnr(const QImage& shown, const QImage& sent) {
    const QImage a = shown.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = sent.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_Grayscale8);
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* left = a.constScanLine(y);
        const uchar* right = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            squares += (left[x] - right[x]) * (left[x] - right[x]);
    }
    constexpr double PEAK = 255;
    // The floor keeps the logarithm finite: equal pictures give about 108 dB instead of infinity.
    // The divisor of at least 1 does the same for an empty picture.
    const double mean = std::max(squares / std::max<qsizetype>(1, qsizetype(a.width()) * a.height()), 1e-6);
    return 10 * std::log10(PEAK * PEAK / mean);
}

} // namespace qb::test
