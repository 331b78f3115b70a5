/*
 * Turns drawing calls into a list of figures and paints them in that order. `startFill` and
 * `lineStyle` only prepare; `addPiece` creates the figures with the first piece, feeds each piece
 * to the current fill and line, and tells the owner which area changed. `_fill` and `_line` point
 * to figures owned by `_figures`, so they have to be reset when it is cleared or a new figure is
 * due. `_pen` is where the next line starts, and `_outlineStart` is where `endFill` closes the
 * outline.
 */
#include "platform/display/graphics.h"

#include "base/numbers.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/device_geometry.h"
#include "platform/display/display_object.h"
#include "platform/display/figure.h"

#include <QPainter>

namespace qb {

namespace {

constexpr double LAST_RATIO = 255;
/// Where the control points of a quarter ellipse lie, as a part of the radius.
constexpr double QUARTER_ARC = 0.5522847498;

template <class... Numbers> bool allFinite(Numbers... numbers) {
    return (std::isfinite(numbers) && ...);
}

QBrush brushOf(const Gradient& gradient) {
    // Built from -1 to 1, then turned and stretched over the box.
    QLinearGradient unit(-1, 0, 1, 0);
    unit.setInterpolationMode(QGradient::ComponentInterpolation);
    // Below 0, so that a first stop at ratio 0 is not pushed off the start.
    double position = -1;
    for (const GradientStop& stop : gradient.stops) {
        // Two stops at one place make a hard edge, where Qt would keep only the second.
        position = clamped(std::max(stop.ratio / LAST_RATIO, position + 1e-5), 0, 1);
        unit.setColorAt(position, toQt(stop.color, stop.alpha));
    }
    const Rect& box = gradient.box;
    QBrush brush(unit);
    // Turning comes before stretching, so the gradient spans the box at right angles too: for a
    // box of 100 by 40 at the origin, a quarter turn puts the ends at (50, 0) and (50, 40).
    brush.setTransform(toQt(Matrix::rotation(gradient.rotation)
                                .then({box.width / 2, 0, 0, box.height / 2, box.center().x, box.center().y})));
    return brush;
}

/// `radii` go clockwise from the top left corner.
QPainterPath roundedOutline(const Rect& rect, const std::array<Size, 4>& radii) {
    static constexpr std::array<QPointF, 4> INWARD{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    // A negative width or height would mix up the corners and their inward directions.
    const QRectF box = toQt(rect).normalized();
    const std::array corners{box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    QPainterPath path;
    for (int i = 0; i < 4; ++i) {
        QPointF from = corners[i] + QPointF(0, INWARD[i].y() * clamped(radii[i].height, 0, box.height() / 2));
        QPointF to = corners[i] + QPointF(INWARD[i].x() * clamped(radii[i].width, 0, box.width() / 2), 0);
        // `from` lies on the upright side and `to` on the level one; every second corner is walked
        // the other way round to stay clockwise.
        if (i % 2 == 1)
            std::swap(from, to);
        if (i == 0)
            path.moveTo(from);
        path.lineTo(from);
        path.cubicTo(from + (corners[i] - from) * QUARTER_ARC, to + (corners[i] - to) * QUARTER_ARC, to);
    }
    path.closeSubpath();
    return path;
}

} // namespace

Gradient Gradient::horizontal(Rect box, std::vector<GradientStop> stops) {
    return {std::move(stops), box, 0};
}

Gradient Gradient::vertical(Rect box, std::vector<GradientStop> stops) {
    return {std::move(stops), box, 90};
}

Graphics::Graphics(DisplayObject& owner) : _owner(owner) {}

Graphics::~Graphics() = default;

Graphics& Graphics::clear() {
    // Has to come before `_extent` is reset, or the owner would be told of an empty area.
    if (!_figures.empty())
        _owner.invalidateExtent(_extent);
    _figures.clear();
    _newFill.reset();
    _fill = _line = nullptr;
    _lineStyle.reset();
    _pen = _outlineStart = {};
    _bounds = {};
    _extent = {};
    return *this;
}

Graphics& Graphics::beginFill(Color color, double alpha) {
    return startFill(std::make_unique<Figure>(QBrush(toQt(color, alpha))));
}

Graphics& Graphics::beginGradientFill(const Gradient& gradient) {
    return startFill(std::make_unique<Figure>(brushOf(gradient)));
}

Graphics& Graphics::beginBitmapFill(const Ref<BitmapData>& bitmap, const Matrix& matrix) {
    QBrush brush(bitmap->image());
    // Image pixels are scaled to units first: at density 2, an image 200 pixels wide covers 100
    // units.
    brush.setTransform(toQt(Matrix::scaling(1 / bitmap->density(), 1 / bitmap->density()).then(matrix)));
    return startFill(std::make_unique<Figure>(brush));
}

Graphics& Graphics::startFill(std::unique_ptr<Figure> fill) {
    // Closes the old outline while `_fill` still points to its figure. The new one waits in
    // `_newFill`, so a fill in which nothing is drawn adds no figure.
    endFill();
    _newFill = std::move(fill);
    _outlineStart = _pen;
    // The line goes on as a new figure, above this fill.
    _line = nullptr;
    return *this;
}

Graphics& Graphics::endFill() {
    // The closing edge is an ordinary line, so a current line style draws it too.
    if (_fill)
        lineTo(_outlineStart.x, _outlineStart.y);
    _fill = nullptr;
    _newFill.reset();
    return *this;
}

Graphics& Graphics::lineStyle(double thickness, Color color, double alpha) {
    return lineStyle({thickness, color, alpha});
}

Graphics& Graphics::lineStyle(const LineStyle& style) {
    noLine();
    // A negative or non-finite thickness leaves no line at all; 0 is valid and paints one pixel
    // wide.
    if (std::isfinite(style.thickness) && style.thickness >= 0)
        _lineStyle = style;
    return *this;
}

Graphics& Graphics::noLine() {
    _lineStyle.reset();
    _line = nullptr;
    return *this;
}

Graphics& Graphics::moveTo(double x, double y) {
    if (allFinite(x, y))
        _pen = _outlineStart = {x, y};
    return *this;
}

Graphics& Graphics::lineTo(double x, double y) {
    if (!allFinite(x, y) || _pen == Point{x, y})
        return *this;
    QPainterPath piece({_pen.x, _pen.y});
    piece.lineTo(x, y);
    return addPiece(piece, false, x == _pen.x || y == _pen.y);
}

Graphics& Graphics::drawRect(double x, double y, double width, double height) {
    if (!allFinite(x, y, width, height))
        return *this;
    QPainterPath outline;
    outline.addRect(x, y, width, height);
    return addPiece(outline, true, true);
}

Graphics& Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                                  std::optional<double> ellipseHeight) {
    const Size radius{ellipseWidth / 2, ellipseHeight.value_or(ellipseWidth) / 2};
    // Written as a negation so that a NaN radius also ends up as a plain rectangle.
    if (!(radius.width > 0 && radius.height > 0) || !allFinite(x, y, width, height))
        return drawRect(x, y, width, height);
    return addPiece(roundedOutline({x, y, width, height}, {radius, radius, radius, radius}), true, true);
}

Graphics& Graphics::drawRoundRectComplex(double x, double y, double width, double height, double topLeft,
                                         double topRight, double bottomLeft, double bottomRight) {
    if (!allFinite(x, y, width, height))
        return *this;
    // Clockwise, so the bottom right comes before the bottom left, unlike in the parameters.
    const std::array<Size, 4> radii{
        {{topLeft, topLeft}, {topRight, topRight}, {bottomRight, bottomRight}, {bottomLeft, bottomLeft}}};
    return addPiece(roundedOutline({x, y, width, height}, radii), true, true);
}

Graphics& Graphics::drawCircle(double x, double y, double radius) {
    return drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

Graphics& Graphics::drawEllipse(double x, double y, double width, double height) {
    if (!allFinite(x, y, width, height))
        return *this;
    QPainterPath outline;
    outline.addEllipse(x, y, width, height);
    // Not level, since snapping its anchors to pixels would distort the round shape.
    return addPiece(outline, true, false);
}

Graphics& Graphics::drawPolyline(const std::vector<Point>& points) {
    if (!points.empty())
        moveTo(points.front().x, points.front().y);
    // The first point is where the pen already stands, so `lineTo` skips it.
    for (const Point& point : points)
        lineTo(point.x, point.y);
    return *this;
}

Graphics& Graphics::drawPolygon(const std::vector<Point>& points) {
    return points.empty() ? *this : drawPolyline(points).lineTo(points.front().x, points.front().y);
}

Graphics& Graphics::addPiece(const QPainterPath& piece, bool closed, bool level) {
    if (piece.isEmpty())
        return *this;
    // The fill is listed before the line, which puts the line on top.
    if (_newFill)
        _fill = _figures.emplace_back(std::move(_newFill)).get();
    if (_lineStyle && !_line)
        _line = _figures.emplace_back(std::make_unique<Figure>(*_lineStyle)).get();

    _pen = {piece.currentPosition().x(), piece.currentPosition().y()};
    if (closed)
        _outlineStart = _pen;
    for (Figure* figure : {_fill, _line}) {
        if (!figure)
            continue;
        const Extent changed = figure->add(piece, closed, level);
        _bounds = _bounds.united(figure->bounds());
        _extent.unite(figure->extent());
        _owner.invalidateExtent(changed);
    }
    return *this;
}

void Graphics::paint(QPainter& painter) const {
    if (_figures.empty())
        return;
    const QTransform transform = painter.transform();
    // The pixel ratio arrives as the width of the painter's pen.
    const double pixelRatio = painter.pen().widthF();
    painter.resetTransform();
    // Read after the reset, since the painter gives the clip in its current coordinates and the
    // figures want device pixels.
    const Rect visible = fromQt(painter.clipBoundingRect());
    const Matrix toDevice = fromQt(transform);
    for (const auto& figure : _figures)
        figure->paint(painter, toDevice, visible, pixelRatio);
    painter.setTransform(transform);
}

void Graphics::paintStencil(QPainter& painter, const Matrix& toDevice) const {
    // Calls `fill` directly, so even a fully transparent fill counts, while lines are left out.
    for (const auto& figure : _figures)
        if (figure->isFill())
            figure->fill(painter, toDevice, Qt::black);
}

std::optional<Rect> Graphics::asRectangle() const {
    return _figures.size() == 1 ? _figures.front()->asRectangle() : std::nullopt;
}

bool Graphics::hitTest(Point point) const {
    if (_figures.empty())
        return false;
    const Matrix toStage = _owner.globalMatrix();
    // The square root of the growth in area: stretched 2 by 8, the scale is 4. A flattened object
    // has 0 and can't be hit, which also keeps `Figure::hitTest` from dividing by zero.
    const double scale = std::sqrt(std::abs(toStage.a * toStage.d - toStage.b * toStage.c));
    return scale > 0 &&
           std::ranges::any_of(_figures, [&](const auto& figure) { return figure->hitTest(point, scale); });
}

} // namespace qb
