#pragma once

#include "base/geometry.h"
#include "base/ref.h"

#include <string_view>
#include <vector>

namespace qb {

class Sprite;

/// A speech bubble with a glyph and a few words, whose tail points at what they explain.
struct Callout {
    enum class Tail { NONE, LEFT, RIGHT, UP, UP_RIGHT };

    std::string_view glyph;
    std::string_view heading;
    std::string_view text;
    Tail tail = Tail::NONE;
    /// Within the picture.
    Point position;
};

/// One picture of a help guide.
struct HelpPicture {
    std::string_view name;
    /// Where a picture of that size goes on a sheet.
    Point (*place)(Size sheet, Size picture);
    std::vector<Callout> callouts;
    /// It explains tools that only those who may add and delete at the shown place have.
    bool forEditors = false;

    Ref<Sprite> draw() const;
};

} // namespace qb
