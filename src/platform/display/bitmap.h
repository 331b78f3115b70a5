#pragma once

#include "platform/display/bitmap_data.h"
#include "platform/display/display_object.h"

namespace qb {

/// A display object that shows a `BitmapData`, smoothed when it is scaled. Its whole rectangle takes the pointer.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(const Ref<BitmapData>& data = {});
    ~Bitmap() override;

    const Ref<BitmapData>& bitmapData() const { return _data; }
    void setBitmapData(const Ref<BitmapData>& data);

protected:
    void paint(QPainter& painter) const override;
    Rect contentBounds() const override;

private:
    friend class BitmapData;

    /// What to draw for the size in device pixels; `upright` when it is drawn unturned, into about that size.
    const QImage& imageFor(double width, double height, bool upright) const;
    void pixelsChanged(const Rect& area);

    Ref<BitmapData> _data;
    mutable std::unique_ptr<QImage> _reduced;
};

} // namespace qb
