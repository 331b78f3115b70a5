#pragma once

#include <optional>

namespace qb {

/// How a layout box treats an element in one direction.
enum class LayoutTypes {
    AUTO,     ///< takes its preferred size and stands at the start
    ABSOLUTE, ///< the same, said on purpose
    PERCENT,
    LEFT,
    JUSTIFY, ///< stretches: takes a share of the free space along the box, and all of the room across it
    RIGHT,
    TOP,
    BOTTOM,
    CENTER,
};

/// What a display object asks of the layout box that holds it: an alignment in each direction, and perhaps a fixed
/// size that the box gives it in place of its preferred one.
class ILayoutElement {
public:
    LayoutTypes hAlign() const { return _hAlign; }
    void setHAlign(LayoutTypes align) {
        _hAlign = align;
        layoutWishChanged();
    }
    LayoutTypes vAlign() const { return _vAlign; }
    void setVAlign(LayoutTypes align) {
        _vAlign = align;
        layoutWishChanged();
    }

    std::optional<double> fixedWidth() const { return _fixedWidth; }
    void setFixedWidth(std::optional<double> width) {
        _fixedWidth = width;
        layoutWishChanged();
    }
    std::optional<double> fixedHeight() const { return _fixedHeight; }
    void setFixedHeight(std::optional<double> height) {
        _fixedHeight = height;
        layoutWishChanged();
    }
    void setFixedSize(double width, double height) {
        _fixedWidth = width;
        _fixedHeight = height;
        layoutWishChanged();
    }

protected:
    ~ILayoutElement() = default;

    /// Tells the box around that the element asks for something else now.
    virtual void layoutWishChanged() {}

private:
    LayoutTypes _hAlign = LayoutTypes::AUTO;
    LayoutTypes _vAlign = LayoutTypes::AUTO;
    std::optional<double> _fixedWidth;
    std::optional<double> _fixedHeight;
};

} // namespace qb
