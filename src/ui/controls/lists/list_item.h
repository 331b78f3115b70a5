#pragma once

#include "base/rich_text.h"
#include "base/value.h"

namespace qb {

/// What a row shows. Any text shows as typed; only a `RichText` is read as markup.
struct ItemLabel : RichText {
    ItemLabel() = default;
    ItemLabel(const char* text) : RichText(escaped(text)) {}
    ItemLabel(const std::string& text) : RichText(escaped(text)) {}
    ItemLabel(RichText text) : RichText(std::move(text)) {}
};

/// What an ordinary row is made from.
struct ListItem {
    ItemLabel label;
    Value data;
};

} // namespace qb
