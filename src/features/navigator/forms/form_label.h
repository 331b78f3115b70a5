#pragma once

#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/container.h"
#include "ui/core/empty_space.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"

#include <optional>

namespace qb {

/// The grey label that the place forms set beside their fields and check boxes.
inline Ref<TextField> addFormLabel(Container& parent, const std::string& text) {
    const auto label = parent.add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    label->setText(text);
    return label;
}

/// A form label that stands `drop` below the top of its row, in a room of `width` if one is given.
inline Ref<TextField> addDroppedCaption(Container& row, const std::string& text, double drop,
                                        std::optional<double> width = std::nullopt) {
    const auto column = row.add<VBox>();
    column->setFixedWidth(width);
    column->addChild(EmptySpace::getHSpace(drop));
    return addFormLabel(*column, text);
}

} // namespace qb
