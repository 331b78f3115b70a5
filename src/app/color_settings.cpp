#include "app/color_settings.h"

#include "model/settings/local_so.h"
#include "platform/display/display_object.h"

namespace qb {

double ColorSettings::brightness() {
    return LocalSO::display().brightness;
}

double ColorSettings::contrast() {
    return LocalSO::display().contrast;
}

void ColorSettings::setSettings(DisplayObject& root) {
    // Even a filter that changes nothing would cost a pass over every repainted pixel.
    const bool neutral = brightness() == 0 && contrast() == 0;
    root.setFilters(neutral ? Filters{} : Filters{ColorMatrixFilter::adjustColor(brightness(), contrast())});
}

} // namespace qb
