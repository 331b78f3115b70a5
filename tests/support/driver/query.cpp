/*
 * Turns the words that name a command's target into places on the stage and a point for the
 * pointer. The constructor reads the subject and its qualifiers; matches() then walks the showing
 * nodes once for each kind of target in question, has examine() drop what cannot be seen or
 * reached, and lets order() sort and pick. The first kind that leaves a match wins. await()
 * repeats this until something is found, and absence() words the complaint meanwhile. Nothing is
 * remembered between searches, so each one sees the stage as it is then.
 */
#include "support/driver/query.h"

#include "base/text.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/input/input_client.h"
#include "platform/text/plain_text_field.h"
#include "support/driver/sight.h"

namespace qb::driver {
namespace {

using Node = Ref<DisplayObject>;
using Places = std::vector<Rect>;

// Replaces byte for byte and never shortens the text, because placesOfPart() uses positions in the
// result as positions in the field. The unsigned parameter matters: std::isspace is undefined for
// negative values.
std::string onOneLine(std::string text) {
    std::ranges::replace_if(
        text, [](unsigned char byte) { return std::isspace(byte); }, ' ');
    return text;
}

// A node without text matches nothing, not even a blank wish. Line breaks count as spaces, but two
// spaces inside the text are not the same as one.
bool sameWords(const std::string& shown, const std::string& wanted) {
    return !shown.empty() && trimmed(onOneLine(shown)) == trimmed(onOneLine(wanted));
}

// True if a cut at `at` has a letter or digit on both sides. "Add" ends at 3 in "Add File", before
// a space, and is a word of its own; in "Address" position 3 lies between d and r, so it is not.
bool splitsWord(std::string_view text, std::size_t at) {
    const auto inWord = [](unsigned char byte) { return std::isalnum(byte); };
    return at > 0 && at < text.size() && inWord(text[at - 1]) && inWord(text[at]);
}

// Falls back to the whole node where single letters cannot be located: in what is not a text
// field, and in a password field, which does not display its text.
Rect rangeBoundsOf(const Node& node, int begin, int end) {
    const auto field = node.as<PlainTextField>();
    if (!field || field->displayAsPassword())
        return node->getBounds(nullptr);
    return field->globalMatrix().mapBounds(field->getRangeBounds(begin, end));
}

Places placesOfPart(const Node& node, const std::string& wanted) {
    const std::string shown = onOneLine(node->shownText());
    const std::string part = onOneLine(wanted);
    Places places;
    // The search resumes behind each hit, so hits never overlap. An empty part would be found at
    // the same position for ever, hence the test for it.
    for (auto at = shown.find(part); at != shown.npos && !part.empty(); at = shown.find(part, at + part.size()))
        if (!splitsWord(shown, at) && !splitsWord(shown, at + part.size()))
            places.push_back(rangeBoundsOf(node, at, at + part.size()));
    return places;
}

Places placesOfText(const Node& node, const std::string& wanted) {
    return sameWords(node->shownText(), wanted) ? Places{textBoundsOf(node)} : Places{};
}

Places wholeIf(bool matches, const Node& node) {
    return matches ? Places{node->getBounds(nullptr)} : Places{};
}

// Starts at the parent, so a node does not lie in itself.
bool liesIn(const DisplayObject& node, const std::string& classOrName) {
    for (const DisplayObject* ancestor = node.parent(); ancestor; ancestor = ancestor->parent())
        if (ancestor->name() == classOrName || ancestor->className() == classOrName)
            return true;
    return false;
}

// One way to name a target. `placesIn` gives a rectangle for each place in the node that fits the
// wanted text, and none if nothing fits; whether the place can be seen is left to examine().
struct Kind {
    std::string_view key;
    /// Otherwise it is enough that the pointer reaches it.
    bool needsPixels;
    Places (*placesIn)(const Node& node, const std::string& wanted);
};

const Kind KINDS[] = {
    {"text", true, placesOfText},
    {"part", true, placesOfPart},
    {"tip", false,
     [](const Node& node, const std::string& tip) { return wholeIf(sameWords(node->toolTip(), tip), node); }},
    {"icon", true, [](const Node& node, const std::string& name) { return wholeIf(iconNameOf(node) == name, node); }},
    {"name", false, [](const Node& node, const std::string& name) { return wholeIf(node->name() == name, node); }},
    {"class", false,
     [](const Node& node, const std::string& name) { return wholeIf(node->className() == name, node); }},
    {"input", false, [](const Node& node, const std::string&) { return wholeIf(isInput(node), node); }},
};

} // namespace

// An empty key is allowed and means that several kinds are tried. `point` is missing from the
// table because matches() handles it without a search. Checking the key here is what allows
// search() to use its table row without a test. Even `input`, which ignores its text, needs some.
// Reading stops at the first word without one of the listed keys, which is left for the command.
Query::Query(Request& request, Purpose purpose) : Query(request.word(), purpose) {
    if (!_subject.key.empty() && _subject.key != "point" && std::ranges::count(KINDS, _subject.key, &Kind::key) == 0)
        throw std::runtime_error(test::quote(_subject.key) + " is no kind of target; see help");
    if (_subject.text.empty())
        throw std::runtime_error("the target is empty");
    while (const auto word = request.wordWithKey({"nth", "near", "in", "at", "by", "with", "anyway"}))
        qualify(*word);
}

// A qualifier given twice keeps its last value. `nth` counts from 1, as 0 stands for none given.
void Query::qualify(const test::Word& word) {
    if (word.key == "nth")
        _nth = toUint(toNumber(word.text));
    else if (word.key == "near")
        _near = word.text;
    else if (word.key == "in")
        _within = word.text;
    else if (word.key == "at")
        _fraction = pointFrom(word.text);
    else if (word.key == "by")
        _offset = pointFrom(word.text);
    else if (word.key == "with")
        _modifiers = modifiersIn(word.text);
    else
        _anyway = true;
}

std::vector<Match> Query::matches(std::size_t limit) const {
    if (_subject.key == "point") {
        // A bare point skips the search: of the qualifiers, only `by` changes where it lies.
        const Point point = pointFrom(_subject.text) + _offset;
        return {{nullptr, {point.x, point.y, 0, 0}, point}};
    }
    std::vector<std::string_view> kinds{_subject.key};
    if (_subject.key.empty())
        kinds = {"text", "tip", "icon", "name"};
    // Pointing never settles for a part: "Add" must wait for its button, not take "Add File" meanwhile.
    if (_subject.key.empty() && _purpose == Purpose::LOOK)
        kinds.push_back("part");
    for (const std::string_view kind : kinds) {
        // Sorting needs all candidates, so `nth` and `near` lift the limit. With `near` alone the
        // result can therefore be longer than `limit`, with the nearest in front.
        std::vector<Match> found = search(kind, _nth > 0 || !_near.empty() ? SIZE_MAX : limit);
        order(found);
        // order() may have emptied the list: with `nth` 3 and only two fitting texts, the search
        // goes on with the tool tips.
        if (!found.empty())
            return found;
    }
    return {};
}

Match Query::await() const {
    std::vector<Match> found;
    waitOut([&] { return (found = matches(1)).empty() ? absence() : ""; });
    return found.front();
}

// Searches again as if only looking, with the same qualifiers. If that finds something, the target
// is there but cannot be pointed at, and the message says so.
std::string Query::absence() const {
    Query looking = *this;
    looking._purpose = Purpose::LOOK;
    const bool seen = _purpose == Purpose::POINT && !looking.matches(1).empty();
    return test::quote(_subject.text) +
           (seen ? " is disabled, covered (see anyway:) or only part of a text (see part:)" : " is not on the screen");
}

// The key must be in the table. The limit is tested before examine(), which may take two pictures
// of the stage for one place.
std::vector<Match> Query::search(std::string_view key, std::size_t limit) const {
    const Kind& kind = *std::ranges::find(KINDS, key, &Kind::key);
    std::vector<Match> found;
    for (const Node& node : showingNodes())
        for (const Rect& bounds : kind.placesIn(node, _subject.text))
            if (const auto match = found.size() < limit ? examine(node, bounds, kind.needsPixels) : std::nullopt)
                found.push_back(*match);
    return found;
}

std::optional<Match> Query::examine(const Node& node, const Rect& bounds, bool needsPixels) const {
    Rect area = bounds.intersected(Stage::instance().stageRect());
    if (area.isEmpty() || !isInScope(*node))
        return {};
    // What is transparent is there all the same, as long as it takes the pointer.
    if (needsPixels || !node->contains(Stage::instance().targetAt(area.center())))
        area = visiblePart(*node, area);
    if (area.isEmpty())
        return {};
    // The fraction refers to the whole bounds, not to the part that shows: 0.25,0.5 in a rectangle
    // at 100,40 of 200 by 20 gives 150,50. The area shrinks to that point, so pointReaching() can
    // try no other.
    if (_fraction)
        area = {bounds.x + bounds.width * _fraction->x, bounds.y + bounds.height * _fraction->y, 0, 0};
    const auto point = _purpose == Purpose::LOOK || _anyway ? area.center() : pointReaching(*node, area);
    if (!point)
        return {};
    // The offset is added after the check, so it may lead off the node on purpose.
    return Match{node, bounds, *point + _offset};
}

bool Query::isInScope(const DisplayObject& node) const {
    // An open tool tip shows the very words that name its control, and is nothing to point at.
    if (_purpose == Purpose::POINT && liesIn(node, "ToolTip"))
        return false;
    return _within.empty() || liesIn(node, _within);
}

// With `near`, `nth` counts by distance; alone, it counts in reading order; with neither, the one
// in front stays first. Both sorts are stable, so ties keep the front one ahead. The anchor's
// query has no `near` of its own, which ends the recursion, and without an anchor nothing matches.
void Query::order(std::vector<Match>& matches) const {
    if (!_near.empty() && !matches.empty()) {
        const std::vector<Match> anchor = Query({"", _near}, Purpose::LOOK).matches(1);
        if (anchor.empty())
            return matches.clear();
        std::ranges::stable_sort(matches, {},
                                 [&](const Match& match) { return distance(match.bounds, anchor[0].bounds); });
    } else if (_nth > 0) {
        std::ranges::stable_sort(matches, comesFirstInReading, &Match::bounds);
    }
    if (_nth > 0)
        matches = _nth <= matches.size() ? std::vector{matches[_nth - 1]} : std::vector<Match>{};
}

Modifiers modifiersIn(std::string_view keys) {
    const std::vector<std::string> names = split(keys, "+");
    const auto has = [&](const char* name) { return std::ranges::count(names, name) > 0; };
    return {.shiftKey = has("shift"), .ctrlKey = has("ctrl"), .altKey = has("alt")};
}

Point pointFrom(std::string_view text) {
    const std::vector<std::string> numbers = split(text, ",");
    // One test covers both numbers, since a sum with NaN or infinity in it is not finite.
    if (numbers.size() != 2 || !std::isfinite(toNumber(numbers[0]) + toNumber(numbers[1])))
        throw std::runtime_error(test::quote(text) + " is not X,Y");
    return {toNumber(numbers[0]), toNumber(numbers[1])};
}

bool isInput(const Node& node) {
    return node && node->inputClient() && node->inputClient()->acceptsText();
}

std::string iconNameOf(const Node& node) {
    const auto image = node.as<IconImage>();
    return image ? std::string(image->icon().name) : "";
}

Rect textBoundsOf(const Node& node) {
    return rangeBoundsOf(node, 0, std::numeric_limits<int>::max());
}

// Rounding keeps tiny differences in height from breaking up a row: tops at 40.3 and 40.4 both
// become 40, and then the left edge decides.
bool comesFirstInReading(const Rect& a, const Rect& b) {
    return std::pair(std::round(a.y), a.x) < std::pair(std::round(b.y), b.x);
}

} // namespace qb::driver
