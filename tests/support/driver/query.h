#pragma once

#include "platform/display/display_object.h"
#include "platform/input/modifiers.h"
#include "support/driver/command.h"

namespace qb::driver {

struct Match {
    Ref<DisplayObject> node; // empty for a bare point
    /// All of it, or all of the matching words.
    Rect bounds;
    /// Where the pointer goes.
    Point point;
};

enum class Purpose { LOOK, POINT };

/// A target of a command, and the search for it on the stage.
class Query {
public:
    /// Takes the target's words from the request.
    Query(Request& request, Purpose purpose);

    /// What is there now, the best match first.
    std::vector<Match> matches(std::size_t limit = SIZE_MAX) const;
    /// Waits for the best match.
    Match await() const;
    Modifiers modifiers() const { return _modifiers; }
    std::string absence() const;

private:
    Query(test::Word subject, Purpose purpose) : _subject(std::move(subject)), _purpose(purpose) {}

    void qualify(const test::Word& word);
    std::vector<Match> search(std::string_view kind, std::size_t limit) const;
    std::optional<Match> examine(const Ref<DisplayObject>& node, const Rect& bounds, bool needsPixels) const;
    bool isInScope(const DisplayObject& node) const;
    void order(std::vector<Match>& matches) const;

    test::Word _subject;
    Purpose _purpose;
    std::size_t _nth = 0;
    std::string _near;
    std::string _within;
    std::optional<Point> _fraction;
    Point _offset;
    Modifiers _modifiers;
    bool _anyway = false;
};

/// "ctrl+shift+left" gives both.
Modifiers modifiersIn(std::string_view keys);
Point pointFrom(std::string_view text);
bool isInput(const Ref<DisplayObject>& node);
/// Empty for what is not an icon.
std::string iconNameOf(const Ref<DisplayObject>& node);
/// Around the letters, for a text field.
Rect textBoundsOf(const Ref<DisplayObject>& node);
bool comesFirstInReading(const Rect& a, const Rect& b);

} // namespace qb::driver
