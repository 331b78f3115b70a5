#pragma once

#include "platform/display/display_object.h"
#include "platform/display/icon.h"

namespace qb {

class BitmapData;

/// Shows an `Icon`, sharp at any scale and pixel ratio. Its `name()` is the icon's.
class IconImage : public DisplayObject {
public:
    explicit IconImage(const Icon& icon);

    /// The icon as pixels of the stage's density, for a bitmap fill.
    static Ref<BitmapData> toBitmap(const Icon& icon);
    /// The icon as pixels of the screen's density, for a picture of the pointer.
    static Ref<BitmapData> toCursorBitmap(const Icon& icon);

    const Icon& icon() const { return _icon; }
    void setIcon(const Icon& icon);

    /// Scales evenly to this width.
    void scaleToWidth(double width);

protected:
    void paint(QPainter& painter) const override;
    Rect contentBounds() const override { return {0, 0, _icon.width, _icon.height}; }

private:
    Icon _icon;
};

} // namespace qb
