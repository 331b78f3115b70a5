/*
 * Joins a display object to the one Graphics that holds its drawing: painting, bounds and hit
 * tests all go there, and it is given its owner when constructed.
 */
#pragma once

#include "platform/display/display_object.h"
#include "platform/display/graphics.h"

namespace qb {

/// A display object that shows a vector drawing.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }

protected:
    void paint(QPainter& painter) const override;
    Rect contentBounds() const override;
    Extent contentExtent() const override;
    bool hitTestContent(Point point) const override;

private:
    Graphics _graphics{*this};
};

} // namespace qb
