#pragma once

namespace qb {

/// How a layout box treats an element in one direction.
enum class LayoutTypes {
    AUTO,     ///< keeps its size and stands at the start
    ABSOLUTE, ///< the same, said on purpose
    PERCENT,
    LEFT,
    JUSTIFY, ///< takes a share of the free space along the box, and all of the room across it
    RIGHT,
    TOP,
    BOTTOM,
    CENTER,
};

/// The alignment that a display object asks of the layout box that holds it.
class ILayoutElement {
public:
    LayoutTypes hAlign() const { return _hAlign; }
    void setHAlign(LayoutTypes align) { _hAlign = align; }
    LayoutTypes vAlign() const { return _vAlign; }
    void setVAlign(LayoutTypes align) { _vAlign = align; }

protected:
    ~ILayoutElement() = default;

private:
    LayoutTypes _hAlign = LayoutTypes::AUTO;
    LayoutTypes _vAlign = LayoutTypes::AUTO;
};

} // namespace qb
