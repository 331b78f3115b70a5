#pragma once

#include "platform/display/graphics.h"

#include <QBrush>
#include <QPainterPath>

namespace qb {

/// One fill or one line of a vector drawing, with all the outlines that were drawn with it.
class Figure {
public:
    explicit Figure(QBrush fill);
    explicit Figure(const LineStyle& line);

    /// Adds a closed outline, or a piece that continues the last one where it starts at its end. `level` says that it
    /// is made of level and upright edges, corners aside. Returns the area whose pixels may change.
    Extent add(const QPainterPath& piece, bool closed, bool level);

    const Rect& bounds() const { return _bounds; }
    const Extent& extent() const { return _extent; }
    bool isFill() const { return !_line; }
    std::optional<Rect> asRectangle() const { return _rectangle; }

    /// The painter works in device pixels, of which only `visible` matter.
    void paint(QPainter& painter, const Matrix& toDevice, const Rect& visible, double pixelRatio) const;
    void fill(QPainter& painter, const Matrix& toDevice, QBrush brush) const;
    /// `scale` is the stage pixels in one unit.
    bool hitTest(Point point, double scale) const;

private:
    Extent extentOf(const Rect& outline) const;
    void stroke(QPainter& painter, const Matrix& toDevice, const Rect& visible, double pixelRatio) const;
    QPen pen(double width) const;
    double overhang() const;
    QPainterPath piecesNear(const Rect& area) const;

    QBrush _brush;
    std::optional<LineStyle> _line;
    QPainterPath _path;
    std::optional<Rect> _rectangle;
    Rect _bounds;
    Extent _extent;
    bool _level = true;
};

QColor toQt(Color color, double alpha);

} // namespace qb
