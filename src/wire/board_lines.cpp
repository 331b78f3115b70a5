/*
 * Recognises an annotation line by the text before its first colon, which must equal one of the
 * heads exactly, case included; a line without a colon never matches.
 */
#include "wire/board_lines.h"

#include <algorithm>
#include <iterator>

namespace qb {
namespace {

constexpr std::string_view ANNOTATION_HEADS[] = {"NOTE CHANGE", "NOTE DELETE", "ARROW CHANGE", "ARROW DELETE",
                                                 "SEND HISTORY"};

} // namespace

bool isAnnotationLine(std::string_view text) {
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos &&
           std::ranges::find(ANNOTATION_HEADS, text.substr(0, colon)) != std::end(ANNOTATION_HEADS);
}

} // namespace qb
