/*
 * Applies blurs, shadows, glows and colour matrices to an image in place, and tells how far they
 * spread beyond it. The public functions choose an overload of `reach` or `apply` by the filter's
 * type. A glow is handled as a shadow, and a shadow blurs the silhouette of the image, colours it
 * and combines it with the original. Shadows and colour matrices need 32-bit premultiplied pixels.
 */
#include "platform/display/pixel_filters.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace qb {

namespace {

constexpr int MAX_PASSES = 4;
constexpr double MAX_BLUR = 255;
/// One, in the fixed-point numbers of the inner loops.
constexpr int ONE = 256;

int passesOf(const BlurFilter& blur) {
    return std::clamp(blur.quality, 0, MAX_PASSES);
}

double limited(double blurSize) {
    // In this order of arguments NaN ends as 0, because both comparisons with it are false.
    return std::max(0.0, std::min(blurSize, MAX_BLUR));
}

DropShadowFilter asShadow(const GlowFilter& glow) {
    return {
        0, 0, glow.color, glow.alpha, glow.blurX, glow.blurY, glow.strength, glow.quality, glow.inner, glow.knockout};
}

BlurFilter blurOf(const DropShadowFilter& shadow) {
    return {shadow.blurX, shadow.blurY, shadow.quality};
}

// Each pass spreads the pixels by up to half the box. Blurs of 5 and 8 with three passes reach
// ceil(8 / 2) × 3 = 12, before any pixel ratio.
double reach(const BlurFilter& blur) {
    return std::ceil(limited(std::max(blur.blurX, blur.blurY)) / 2) * passesOf(blur);
}
double reach(const DropShadowFilter& shadow) {
    return reach(blurOf(shadow)) + std::ceil(std::abs(shadow.distance));
}
double reach(const GlowFilter& glow) {
    return reach(asShadow(glow));
}
double reach(const ColorMatrixFilter&) {
    return 0;
}

/// Averages lines of samples over a box whose two end samples count in part, so that a growing blur does not jump.
class BoxBlur {
public:
    // For a size of 6, (6 - 1) / 2 = 2.5 gives a radius of 2 and an end weight of 128, a half:
    // five whole samples and two halves. `_scale` is 2^32 divided by the total weight, here 1536,
    // so that a multiplication and a shift replace the division. The 1 added makes up for
    // truncation, without which an even area would darken by a level. The size must be at least 1.
    BoxBlur(double size, int length)
        : _radius(static_cast<int>((size - 1) / 2)), _endWeight(static_cast<int>(((size - 1) / 2 - _radius) * ONE)),
          _scale((std::int64_t(1) << 32) / ((2 * _radius + 1) * ONE + 2 * _endWeight) + 1), _length(length),
          _padded(length + 2 * _radius + 2) {}

    // Works on a copy, since the results overwrite the samples that later ones still need. The
    // copy has `_radius` + 1 zeros at either end, so what lies beyond the image counts as
    // transparent and the window needs no bounds checks.
    void run(uchar* first, qsizetype step) {
        uchar* const line = _padded.data() + _radius + 1;
        for (int i = 0; i < _length; ++i)
            line[i] = first[i * step];
        // Starts with the window around sample 0, whose left half is padding.
        int sum = 0;
        for (int i = 0; i <= _radius; ++i)
            sum += line[i];
        for (int i = 0; i < _length; ++i) {
            const int entering = line[i + _radius + 1];
            first[i * step] = (sum * ONE + (line[i - _radius - 1] + entering) * _endWeight) * _scale >> 32;
            // Slides the window of whole samples one step: the right end sample enters in full,
            // and the leftmost whole one leaves.
            sum += entering - line[i - _radius];
        }
    }

private:
    int _radius;
    int _endWeight;
    std::int64_t _scale;
    int _length;
    std::vector<uchar> _padded;
};

void apply(QImage& image, const BlurFilter& blur, double pixelRatio) {
    const int channels = image.depth() / 8;
    const qsizetype stride = image.bytesPerLine();
    uchar* const bits = image.bits();
    // A box of size 1 has radius 0 and no end weight, so a direction without blur keeps its
    // pixels.
    BoxBlur across(std::max(1.0, limited(blur.blurX) * pixelRatio), image.width());
    BoxBlur down(std::max(1.0, limited(blur.blurY) * pixelRatio), image.height());
    for (int pass = 0; pass < passesOf(blur); ++pass) {
        // Channels lie side by side, so a row is walked in steps of one pixel and a column in
        // steps of one line. Averaging them separately is right only for premultiplied colours.
        for (int y = 0; y < image.height(); ++y)
            for (int channel = 0; channel < channels; ++channel)
                across.run(bits + y * stride + channel, channels);
        for (int column = 0; column < image.width() * channels; ++column)
            down.run(bits + column, stride);
    }
}

// An inner shadow is kept to where the image is opaque, an outer one goes behind it. Knockout
// drops the image itself and leaves the shadow alone, inside or outside the silhouette.
QPainter::CompositionMode compositionOf(const DropShadowFilter& shadow) {
    if (shadow.inner)
        return shadow.knockout ? QPainter::CompositionMode_SourceIn : QPainter::CompositionMode_SourceAtop;
    return shadow.knockout ? QPainter::CompositionMode_SourceOut : QPainter::CompositionMode_DestinationOver;
}

/// The shadow's colour for each level of the blurred silhouette.
std::array<QRgb, 256> shadesOf(const DropShadowFilter& shadow) {
    std::array<QRgb, 256> shades;
    for (int level = 0; level < 256; ++level) {
        // An inner shadow is strongest where the silhouette is absent, hence the inverted level.
        // At strength 2, an outer level of 200 gives 400, cut to 255; an alpha of 0.5 then makes
        // it 128.
        const double cover = std::clamp((shadow.inner ? 255 - level : level) * shadow.strength, 0.0, 255.0);
        const QRgb alpha = qRound(cover * std::clamp(shadow.alpha, 0.0, 1.0));
        shades[level] = qPremultiply(alpha << 24 | (shadow.color & RGB_MASK));
    }
    return shades;
}

void apply(QImage& image, const DropShadowFilter& shadow, double pixelRatio) {
    const double radians = shadow.angle * std::numbers::pi / 180;
    const QPoint offset = (QPointF(std::cos(radians), std::sin(radians)) * shadow.distance * pixelRatio).toPoint();
    // Copying from a rectangle moved by -offset moves the silhouette by +offset: with an offset of
    // 3 to the right, column 3 gets what was in column 0. Parts from outside the image come in
    // transparent.
    QImage silhouette = image.convertToFormat(QImage::Format_Alpha8).copy(image.rect().translated(-offset));
    apply(silhouette, blurOf(shadow), pixelRatio);

    const auto shades = shadesOf(shadow);
    QImage shade(image.size(), image.format());
    for (int y = 0; y < shade.height(); ++y) {
        const uchar* levels = silhouette.constScanLine(y);
        std::transform(levels, levels + shade.width(), reinterpret_cast<QRgb*>(shade.scanLine(y)),
                       [&](uchar level) { return shades[level]; });
    }
    QPainter painter(&image);
    painter.setCompositionMode(compositionOf(shadow));
    painter.drawImage(0, 0, shade);
}

void apply(QImage& image, const GlowFilter& glow, double pixelRatio) {
    apply(image, asShadow(glow), pixelRatio);
}

void apply(QImage& image, const ColorMatrixFilter& filter, double) {
    // Four rows of five: the weights of red, green, blue and alpha, then a constant to add. In
    // fixed point 0.5 becomes 128, so it turns 200 into (25600 + 128) / 256 = 100.
    std::array<int, 20> factors;
    std::ranges::transform(filter.matrix, factors.begin(), [](double factor) { return qRound(factor * ONE); });
    const auto channel = [](const int* row, QRgb pixel) {
        const int sum = row[0] * qRed(pixel) + row[1] * qGreen(pixel) + row[2] * qBlue(pixel) + row[3] * qAlpha(pixel);
        return std::clamp((sum + row[4] + ONE / 2) / ONE, 0, 255);
    };
    const int* const rows = factors.data();
    // Runs of one colour are computed once. Zero is a fitting start, as zero pixels are skipped
    // below and so never match it before `lastOut` is set.
    QRgb lastIn = 0;
    QRgb lastOut = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width())) {
            // Fully transparent pixels stay so, whatever constant the matrix adds.
            if (pixel == 0)
                continue;
            if (std::exchange(lastIn, pixel) != pixel) {
                // The matrix applies to colours without their alpha multiplied in, so they are
                // converted there and back.
                const QRgb plain = qUnpremultiply(pixel);
                lastOut = qPremultiply(qRgba(channel(rows, plain), channel(rows + 5, plain), channel(rows + 10, plain),
                                             channel(rows + 15, plain)));
            }
            pixel = lastOut;
        }
    }
}

} // namespace

// Reaches add up, since a filter can spread what the one before it has spread: blurs that reach 4
// and 6 need a margin of 10.
double reachOf(const Filters& filters) {
    double total = 0;
    for (const Filter& filter : filters)
        total += std::visit([](const auto& kind) { return reach(kind); }, filter);
    return total;
}

// Sizes and distances in the filter are multiplied by `pixelRatio`; a colour matrix ignores it.
// The image keeps its size, so it must already include the margin that `reachOf` gives, scaled
// likewise, or the spread is cut off at its edge.
void applyFilter(QImage& image, const Filter& filter, double pixelRatio) {
    std::visit([&](const auto& kind) { qb::apply(image, kind, pixelRatio); }, filter);
}

} // namespace qb
