// Kept apart from the makers of samples, which programs without a display tree use too.
#include "platform/display/bitmap_data.h"
#include "platform/display/display_object.h"
#include "support/sample_media.h"

namespace qb::test {

int pictureNumber(const DisplayObject& shown) {
    const Ref<BitmapData> picture = BitmapData::snapshot(shown, shown.localBounds());
    return pictureNumber([&](int x, int y) { return picture->getPixel(x, y); }, picture->rect());
}

Color centerColor(const DisplayObject& shown) {
    const Ref<BitmapData> picture = BitmapData::snapshot(shown, shown.localBounds());
    return picture->getPixel(picture->width() / 2, picture->height() / 2);
}

} // namespace qb::test
