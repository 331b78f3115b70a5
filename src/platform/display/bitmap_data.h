#pragma once

#include "base/geometry.h"
#include "base/ref.h"
#include "platform/display/filters.h"

#include <optional>
#include <span>
#include <vector>

class QImage;

namespace qb {

class Bitmap;
class DisplayObject;

/// 0xAARRGGBB.
using Argb = std::uint32_t;

/// A picture made of pixels, shown by any number of `Bitmap`s. Sizes and coordinates are units, of which each holds
/// `density` pixels each way: a picture with the stage's pixel ratio as its density is sharp on any screen.
class BitmapData : public Object {
public:
    static constexpr Argb TRANSPARENT = 0x00000000;
    static constexpr Argb WHITE = 0xFFFFFFFF;

    /// At least 1 by 1. Throws when there is no memory for it.
    BitmapData(double width, double height, Argb fill = TRANSPARENT, double density = 1);
    explicit BitmapData(const QImage& image, double density = 1);
    ~BitmapData() override;

    /// From a PNG, JPEG, GIF or BMP file, turned upright; empty for anything else.
    static Ref<BitmapData> decode(std::span<const std::uint8_t> file);
    /// A picture of `area` of an object, in the object's own coordinates, on the stage or not. See `draw`.
    static Ref<BitmapData> snapshot(const DisplayObject& source, const Rect& area, Argb background = TRANSPARENT,
                                    double density = 1);

    int width() const { return _width; }
    int height() const { return _height; }
    Rect rect() const { return {0, 0, double(_width), double(_height)}; }
    double density() const { return _density; }

    /// 0 outside the picture.
    Argb getPixel32(int x, int y) const;
    Color getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    /// Replaces the pixels, opacity included.
    void fillRect(const Rect& area, Argb color);

    /// Paints an object with its children, filters and clip. `matrix` stands in for its place and scale; its own alpha,
    /// visibility and mask are left out. Only `clip`, in this picture's units, is touched.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, BlendMode blendMode = BlendMode::NORMAL,
              std::optional<Rect> clip = {});
    void draw(const BitmapData& source, const Matrix& matrix = {}, BlendMode blendMode = BlendMode::NORMAL);

    Ref<BitmapData> clone() const;
    /// A smoothly resampled copy.
    Ref<BitmapData> scaled(int width, int height) const;
    std::vector<std::uint8_t> encodePng() const;
    /// Transparent parts come out white.
    std::vector<std::uint8_t> encodeJpeg(int quality = 80) const;

    /// The pixels, for code inside platform/ that includes Qt.
    const QImage& image() const { return *_image; }

private:
    friend class Bitmap;

    void changed(const Rect& area);

    std::unique_ptr<QImage> _image;
    int _width = 0;
    int _height = 0;
    double _density;
    std::vector<Bitmap*> _viewers;
};

} // namespace qb
