#pragma once

#include "base/geometry.h"
#include "base/ref.h"

#include <string_view>
#include <vector>

namespace qb {

class Sprite;

/// Whom a picture or a callout is for: some explain tools that only those who may add and delete at the shown place
/// have, and some stand in for those for everyone else.
enum class Audience { EVERYONE, EDITORS, OTHERS };

/// A speech bubble with a glyph and a few words, whose tail points at what they explain.
struct Callout {
    /// `UP_CORNER` rises from the top right corner, its tip straight above the body's right edge, for a callout whose
    /// picture has to stop short of what it points at.
    enum class Tail { NONE, LEFT, RIGHT, UP, UP_RIGHT, UP_CORNER };

    std::string_view glyph;
    std::string_view heading;
    std::string_view text;
    Tail tail = Tail::NONE;
    /// Within the picture.
    Point position;
    Audience audience = Audience::EVERYONE;
};

/// One picture of a help guide.
struct HelpPicture {
    std::string_view name;
    /// Where a picture of that size goes on a sheet.
    Point (*place)(Size sheet, Size picture);
    std::vector<Callout> callouts;
    Audience audience = Audience::EVERYONE;
    /// It explains the messenger column, and has nothing to point at while the column is not shown.
    bool aboutMessenger = false;

    /// Whether it is for an editor, or for someone who is not.
    static bool reaches(Audience audience, bool editor) {
        return audience == Audience::EVERYONE || (audience == Audience::EDITORS) == editor;
    }
    /// Whether a callout's tail points up at a tool, which keeps the picture in its place. A tail that points aside
    /// points at a column that runs the whole height, and still does when the picture moves down.
    bool pointsAtATool() const;
    /// Whether a callout's tail points aside, at one of the columns.
    bool pointsAtAColumn() const;
    /// With the callouts that are for that user.
    Ref<Sprite> draw(bool editor) const;
};

} // namespace qb
