/*
 * Fills each trait that the format leaves empty from this style, so the result is complete;
 * colours keep their low 24 bits, so 0xFF112233 becomes 0x112233.
 */
#include "platform/text/text_format.h"

namespace qb {

TextStyle TextStyle::with(const TextFormat& format) const {
    return {
        .font = format.font.value_or(font),
        .size = format.size.value_or(size),
        .color = format.color.value_or(color) & 0xFFFFFF,
        .bold = format.bold.value_or(bold),
        .italic = format.italic.value_or(italic),
        .underline = format.underline.value_or(underline),
        .align = format.align.value_or(align),
        .leading = format.leading.value_or(leading),
        .url = format.url.value_or(url),
    };
}

} // namespace qb
