#pragma once

#include "ui/controls/combos/combo_box_list_renderer.h"

namespace qb {

/// A choice in the narrow drop-down of an `InputComboBox`.
class InputComboBoxListRenderer : public ComboBoxListRenderer {
public:
    static constexpr double TEXT_X = 10;

    explicit InputComboBoxListRenderer(const ListItem& item) : ComboBoxListRenderer(item, TEXT_X) {}
};

} // namespace qb
