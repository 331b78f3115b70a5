#include "service/handlers/stroke_owner.h"

#include "base/text.h"
#include "service/refusal.h"

#include <vector>

namespace qb::service {
namespace {

/// The fields of a stroke's text, by "|": alpha, colour, thickness, creator, type, and more.
constexpr std::size_t STROKE_CREATOR = 3;
constexpr std::size_t STROKE_TYPE = 4;

} // namespace

std::string stampedWithSender(const std::string& text, Id sender) {
    std::vector<std::string> fields = split(text, "|");
    if (fields.size() <= STROKE_TYPE)
        throw Refusal::invalid("That is no stroke");
    fields[STROKE_CREATOR] = std::to_string(sender);
    return join(fields, "|");
}

} // namespace qb::service
