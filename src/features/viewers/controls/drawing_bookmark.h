#pragma once

#include "platform/display/sprite.h"

#include <string>

namespace qb {

class IconImage;
class TextField;

/// A mark over the scrub bar for a seek point that carries annotations. It stands for every annotated seek point
/// that would lie too close to it, and shows how many those are from two on.
class DrawingBookmark : public Sprite {
public:
    static constexpr const char* ARROW = "arrow";
    static constexpr const char* DRAW = "draw";
    static constexpr const char* NOTE = "note";
    static constexpr double HEIGHT = 47;

    explicit DrawingBookmark(unsigned frame, std::string type = DRAW);

    unsigned frame() const { return _frame; }
    unsigned count() const { return _count; }
    void setCount(unsigned count);
    const std::string& type() const { return _type; }
    void setType(const std::string& type);
    /// Empty below a count of two.
    const Ref<TextField>& countText() const { return _countText; }

protected:
    void build() override;

private:
    void showPicture();

    unsigned _frame;
    unsigned _count = 1;
    std::string _type;
    Ref<IconImage> _picture;
    Ref<TextField> _countText;
};

} // namespace qb
