#pragma once

#include "platform/text/styled_text.h"

/// Reads and writes the markup of rich text: <b>, <i>, <u>, <br>, <font face size color> and <a href>.
/// Other tags are dropped, so markup can never load a file or an address. Blanks, tabs and line breaks stay as they
/// are.
namespace qb {

StyledText parseMarkup(std::string_view markup, const TextStyle& base);

/// Names the font, size and colour of every character, so that another field shows the text the same way.
std::string toMarkup(const StyledText& text);

} // namespace qb
