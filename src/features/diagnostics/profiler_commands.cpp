/*
 * Evaluates the text of the input line against live values. Both entry points find members by name
 * through ObjectUtils, so what can be reached is what membersOf lists. Bad input and standard
 * exceptions from getters, setters and methods come back as message text, which the caller can
 * show like a result.
 */
#include "features/diagnostics/profiler_commands.h"

#include "base/numbers.h"
#include "base/text.h"
#include "features/diagnostics/object_utils.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qb {
namespace {

constexpr std::string_view COMPLETED = "command completed";

// Takes the first member with exactly this name. The list is a temporary, so the match can be
// moved out rather than copied with its functions.
std::optional<ObjectUtils::Member> findMember(const Value& object, std::string_view name) {
    for (ObjectUtils::Member& member : ObjectUtils::membersOf(object))
        if (member.name == name)
            return std::move(member);
    return std::nullopt;
}

bool isEmpty(const Value& value) {
    return !value.truthy() || (value.isObject() && !value.object());
}

/// A value that reads as a number becomes one.
Value typed(std::string_view text) {
    // "12" is written as the number 12, while "abc" reads as NaN and stays text.
    const double number = toNumber(text);
    return std::isnan(number) ? Value(std::string(text)) : Value(number);
}

std::string errorText(const std::exception& error) {
    return error.what();
}

std::string callMethod(std::string_view text, const Value& last) {
    std::vector<std::string> words;
    // Empty words are dropped, so repeated spaces do no harm: "move  3 4" calls "move" with "3"
    // and "4".
    for (std::string_view word : split(text, " "))
        if (!word.empty())
            words.emplace_back(word);
    if (words.empty())
        return "no method ";
    const std::string name = words.front();
    const auto member = findMember(last, name);
    if (!member || !member->isMethod())
        return "no method " + name;
    try {
        member->call({words.begin() + 1, words.end()});
        return std::string(COMPLETED);
    } catch (const std::exception& error) {
        return errorText(error);
    }
}

std::string assign(std::string_view text, const Value& last) {
    const auto parts = split(text, "=");
    const std::string name(parts.at(0));
    const std::string_view value = parts.size() > 1 ? parts[1] : std::string_view();
    // Covers a missing "=" as well as "name=", so an empty text cannot be assigned.
    if (value.empty())
        return "invalid command";
    const auto member = findMember(last, name);
    if (!member || member->isMethod())
        return "no property " + name;
    if (!member->set)
        return "the property " + name + " cannot be written";
    try {
        member->set(typed(value));
        return std::string(COMPLETED);
    } catch (const std::exception& error) {
        return errorText(error);
    }
}

} // namespace

Value ProfilerCommands::route(std::string_view text, const Keys& keys, const Value& last) {
    const auto words = split(text, ".");
    Value current;
    // "this" is tested before the roots, so it wins over a root of the same name. An unknown root
    // leaves current empty: alone it yields an empty value, with a further word the "no object"
    // message.
    if (words.front() == "this") {
        current = last;
    } else if (const auto root = keys.find(words.front()); root != keys.end()) {
        current = root->second;
    }
    std::string_view previous = words.front();
    for (std::size_t index = 1; index < words.size(); ++index) {
        const std::string_view word = words[index];
        // Checked only before a further step, so a route may end in an empty value but not pass
        // through one.
        if (isEmpty(current))
            return Value(concat("no object ", previous));
        const auto member = findMember(current, word);
        if (!member || member->isMethod())
            return Value(concat("no property ", word, " in ", previous));
        try {
            current = member->get();
        } catch (const std::exception& error) {
            return Value(errorText(error));
        }
        // Kept for the messages: if "db" has no "x", the route "db.x.y" gives "no property x in
        // db".
        previous = word;
    }
    return current;
}

std::string ProfilerCommands::command(std::string_view text, const Value& last) {
    if (isEmpty(last))
        return "no object for run command";
    // The search starts at the second character, since a name must precede the "=". "x=5" is an
    // assignment, while "=5" is taken as a method name.
    const bool assigns = text.size() > 1 && text.find('=', 1) != std::string_view::npos;
    return assigns ? assign(text, last) : callMethod(text, last);
}

} // namespace qb
