#pragma once

#include "ui/controls/combos/combo_box.h"

namespace qb {

class IconImage;

/// The video-quality picker: a bare icon, in a room of 60 by 40, that opens the drop-down.
class newComboBox : public ComboBox {
public:
    newComboBox();

protected:
    void build() override;
    void drawBg() override;

private:
    Ref<IconImage> _icon;
};

} // namespace qb
