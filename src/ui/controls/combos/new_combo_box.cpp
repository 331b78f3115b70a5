/*
 * Reduces a combo box to an icon by taking its field and button off the display; the base still
 * holds both and lays them out.
 */
#include "ui/controls/combos/new_combo_box.h"

#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/combos/combo_box_button.h"
#include "ui/core/text_field.h"

namespace qb {

newComboBox::newComboBox() : _icon(add<IconImage>(IconAssets::VIDEO_QUALITY_EMBED)) {
    removeChild(_textfield);
    removeChild(_button);
}

void newComboBox::build() {
    ComboBox::build();
    setSize(60, 40);
}

// Stands in for the sunken box, so no background is painted.
void newComboBox::drawBg() {
    _icon->setPosition((_width - _icon->width()) / 2, (_height - _icon->height()) / 2);
}

} // namespace qb
