#pragma once

#include "base/geometry.h"
#include "base/text.h"
#include "support/command_words.h"

namespace qb::test {

/// Something on a client's screen: `"Sign in"`, `tip("Trash").near("cut.mov")`, `ofClass("DrawingBoard").at(0.2, 0.5)`.
///
/// A plain text means what shows exactly that text; failing that, what has it as its tool tip, icon or name; for
/// looking, though not for pointing, also those words in a longer text. Of several matches the one in front is taken.
class Target {
public:
    Target(const char* text) : _words(quote(text)) {}
    Target(const std::string& text) : _words(quote(text)) {}
    Target(Point point) : _words(concat("point:", point.x, ",", point.y)) {}
    static Target of(std::string_view kind, std::string_view text) { return Target().plus(kind, quote(text)); }

    /// The nth match in reading order, from 1.
    Target nth(int number) const { return plus("nth", number); }
    /// The match closest to something else, such as the button in the row of a name.
    Target near(std::string_view other) const { return plus("near", quote(other)); }
    /// Only matches inside a node of that class or name.
    Target in(std::string_view ancestor) const { return plus("in", quote(ancestor)); }
    /// The place in the match, as fractions of its width and height.
    Target at(double x, double y) const { return plus("at", x, ",", y); }
    /// So many pixels away from the match.
    Target by(double x, double y) const { return plus("by", x, ",", y); }
    /// With keys held: "ctrl", "ctrl+shift".
    Target with(std::string_view modifiers) const { return plus("with", modifiers); }
    /// Do not wait for the pointer to be able to reach it: for what is disabled or covered.
    Target anyway() const { return plus("anyway", "yes"); }

    const std::string& words() const { return _words; }

private:
    Target() = default;

    template <class... Pieces> Target plus(std::string_view key, const Pieces&... pieces) const {
        Target extended = *this;
        extended._words += concat(_words.empty() ? "" : " ", key, ":", pieces...);
        return extended;
    }

    std::string _words;
};

/// What shows this text and nothing more.
inline Target exactly(std::string_view text) {
    return Target::of("text", text);
}
/// Whole words within a longer text, such as a link.
inline Target part(std::string_view words) {
    return Target::of("part", words);
}
inline Target tip(std::string_view text) {
    return Target::of("tip", text);
}
/// By the name of the icon's constant.
inline Target icon(std::string_view name) {
    return Target::of("icon", name);
}
inline Target named(std::string_view name) {
    return Target::of("name", name);
}
/// By the name of the node's most derived class.
inline Target ofClass(std::string_view className) {
    return Target::of("class", className);
}
/// An editable field.
inline Target input() {
    return Target::of("input", "any");
}

} // namespace qb::test
