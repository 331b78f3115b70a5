#pragma once

#include "base/geometry.h"
#include "base/ref.h"
#include "base/rich_text.h"

namespace qb {

/// Prepares what users have written for display.
class TextUtils {
public:
    TextUtils() = delete;

    static constexpr Color LINK_COLOR = 0x59B9FF;

    /// Gives the links in a text field their colour.
    template <class Field> static void setCSS(const Ref<Field>& field) { field->setLinkColor(LINK_COLOR); }

    static RichText replaceHTMLTags(std::string_view text) { return escaped(text); }
    /// Escapes plain text and makes links of its addresses. Where it holds full web addresses only those are linked,
    /// otherwise "www." addresses and e-mail addresses.
    static RichText replaceURLWithHTMLLinks(std::string_view text);
};

} // namespace qb
