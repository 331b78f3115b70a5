#pragma once

#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/container.h"
#include "ui/core/text_field.h"

namespace qb {

/// The grey label that the place forms set beside their fields and check boxes.
inline Ref<TextField> addFormLabel(Container& parent, const std::string& text) {
    const auto label = parent.add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    label->setText(text);
    return label;
}

} // namespace qb
