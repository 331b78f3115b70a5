#pragma once

#include "base/geometry.h"
#include "base/ref.h"
#include "platform/display/extent.h"

#include <optional>
#include <vector>

class QPainter;
class QPainterPath;

namespace qb {

class BitmapData;
class DisplayObject;
class Figure;

enum class CapsStyle { ROUND, NONE, SQUARE };
enum class JointStyle { ROUND, MITER, BEVEL };

struct LineStyle {
    /// No line is drawn thinner than one pixel.
    double thickness = 1;
    Color color = 0;
    double alpha = 1;
    /// When false, the thickness is stage pixels at any scale.
    bool scales = true;
    CapsStyle caps = CapsStyle::ROUND;
    JointStyle joints = JointStyle::ROUND;
    double miterLimit = 3;
};

struct GradientStop {
    Color color = 0;
    double alpha = 1;
    /// From 0 at the start to 255 at the end.
    double ratio = 0;
};

struct Gradient {
    std::vector<GradientStop> stops;
    /// The area that the stops span; the outer colours go on beyond it.
    Rect box;
    /// Degrees: 0 runs from left to right, 90 from top to bottom.
    double rotation = 0;

    static Gradient horizontal(Rect box, std::vector<GradientStop> stops);
    static Gradient vertical(Rect box, std::vector<GradientStop> stops);
};

/// The vector drawing of a shape or sprite. Calls chain: `graphics().clear().beginFill(0x2C2E33).drawRect(0, 0, w, h)`.
///
/// Where the outlines of one fill overlap they leave a hole; begin a new fill to avoid that. Fills and lines at alpha 0
/// count in the bounds and take the pointer. Level and upright edges are snapped to the screen's pixels.
class Graphics {
public:
    explicit Graphics(DisplayObject& owner);
    Graphics(const Graphics&) = delete;
    ~Graphics();

    /// Also forgets the fill and the line style.
    Graphics& clear();

    Graphics& beginFill(Color color, double alpha = 1);
    Graphics& beginGradientFill(const Gradient& gradient);
    /// Tiles the picture as it is now.
    Graphics& beginBitmapFill(const Ref<BitmapData>& bitmap, const Matrix& matrix = {});
    Graphics& endFill();

    Graphics& lineStyle(double thickness, Color color = 0, double alpha = 1);
    Graphics& lineStyle(const LineStyle& style);
    Graphics& noLine();

    Graphics& moveTo(double x, double y);
    Graphics& lineTo(double x, double y);

    Graphics& drawRect(double x, double y, double width, double height);
    Graphics& drawRect(const Rect& rect) { return drawRect(rect.x, rect.y, rect.width, rect.height); }
    /// The corners are quarters of an ellipse of this size: twice their radius.
    Graphics& drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                            std::optional<double> ellipseHeight = {});
    /// Each corner with a radius of its own.
    Graphics& drawRoundRectComplex(double x, double y, double width, double height, double topLeft, double topRight,
                                   double bottomLeft, double bottomRight);
    Graphics& drawCircle(double x, double y, double radius);
    Graphics& drawEllipse(double x, double y, double width, double height);
    Graphics& drawPolyline(const std::vector<Point>& points);
    Graphics& drawPolygon(const std::vector<Point>& points);

    bool isEmpty() const { return _figures.empty(); }
    /// What the drawing covers, in its owner's coordinates.
    const Rect& bounds() const { return _bounds; }

private:
    friend class Renderer;
    friend class Shape;

    void paint(QPainter& painter) const;
    /// The fills alone, opaque: the drawing as a mask.
    void paintStencil(QPainter& painter, const Matrix& toDevice) const;
    std::optional<Rect> asRectangle() const;
    bool hitTest(Point point) const;

    Graphics& startFill(std::unique_ptr<Figure> fill);
    Graphics& addPiece(const QPainterPath& piece, bool closed, bool level);

    DisplayObject& _owner;
    std::vector<std::unique_ptr<Figure>> _figures;
    /// A fill that has no outline yet.
    std::unique_ptr<Figure> _newFill;
    Figure* _fill = nullptr;
    Figure* _line = nullptr;
    std::optional<LineStyle> _lineStyle;
    Point _pen;
    Point _outlineStart;
    Rect _bounds;
    Extent _extent;
};

} // namespace qb
