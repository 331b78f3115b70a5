#include "service/handlers/stroke_owner.h"

#include "base/text.h"
#include "service/refusal.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace qb::service {
namespace {

/// The fields of a stroke's text, by "|": alpha, colour, thickness, creator, type, and more.
constexpr std::size_t STROKE_CREATOR = 3;
constexpr std::size_t STROKE_TYPE = 4;

constexpr std::string_view NOTE_CHANGE = "NOTE CHANGE:";
constexpr std::string_view ARROW_CHANGE = "ARROW CHANGE:";
constexpr std::string_view CREATOR_KEY = "creatorId:";
/// A note's line ends with these fields, each value running to the next comma; the text before them is the note's
/// own and unescaped, so it may hold any of these keys too.
constexpr std::array<std::string_view, 5> NOTE_TAIL = {", id:", ", color:", ", width:", ", height:", ", creatorId:"};

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The creator's value when a note's closing fields begin at `at`.
std::optional<Span> noteCreatorAt(std::string_view line, std::size_t at) {
    std::size_t position = at;
    for (std::size_t key = 0; key < NOTE_TAIL.size(); ++key) {
        if (line.substr(position, NOTE_TAIL[key].size()) != NOTE_TAIL[key])
            return std::nullopt;
        position += NOTE_TAIL[key].size();
        const bool last = key + 1 == NOTE_TAIL.size();
        const std::size_t end = line.find_first_of(last ? ",}" : ",", position);
        if (last)
            return Span{position, end == std::string_view::npos ? line.size() : end};
        if (end == std::string_view::npos)
            return std::nullopt;
        position = end;
    }
    return std::nullopt;
}

// A reader takes the last closing fields, since the note's text before them may look like some.
std::optional<Span> noteCreator(std::string_view line) {
    for (std::size_t at = line.rfind(NOTE_TAIL.front()); at != std::string_view::npos && at > 0;
         at = line.rfind(NOTE_TAIL.front(), at - 1))
        if (const std::optional<Span> creator = noteCreatorAt(line, at))
            return creator;
    return std::nullopt;
}

// An arrow's line holds numbers only, and a reader takes its first creator.
std::optional<Span> arrowCreator(std::string_view line) {
    const std::size_t key = line.find(CREATOR_KEY);
    if (key == std::string_view::npos)
        return std::nullopt;
    const std::size_t begin = key + CREATOR_KEY.size();
    const std::size_t end = line.find(',', begin);
    return Span{begin, end == std::string_view::npos ? line.size() : end};
}

std::optional<Span> annotationCreator(std::string_view line) {
    if (line.starts_with(NOTE_CHANGE))
        return noteCreator(line);
    return arrowCreator(line);
}

} // namespace

std::string stampedWithSender(const std::string& text, Id sender) {
    std::vector<std::string> fields = split(text, "|");
    if (fields.size() <= STROKE_TYPE)
        throw Refusal::invalid("That is no stroke");
    fields[STROKE_CREATOR] = std::to_string(sender);
    return join(fields, "|");
}

std::string annotationStampedWithSender(const std::string& line, Id sender) {
    if (!line.starts_with(NOTE_CHANGE) && !line.starts_with(ARROW_CHANGE))
        return line;
    const std::optional<Span> creator = annotationCreator(line);
    if (!creator)
        throw Refusal::invalid("That annotation names no creator");
    std::string stamped = line;
    stamped.replace(creator->begin, creator->end - creator->begin, std::to_string(sender));
    return stamped;
}

} // namespace qb::service
