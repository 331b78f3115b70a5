/*
 * Gathers outlines into one path and paints it as a fill or a line. `add` grows the path with its
 * bounds and extent, and keeps two hints for sharp painting: `_rectangle` for a lone rectangle and
 * `_level` for a path of level and upright edges. `paint` skips a figure out of sight, then hands
 * over to `fill` or `stroke`, which map the path themselves and so need a painter without a
 * transform. Long lines go through `piecesNear` first, for painting and for hit tests.
 */
#include "platform/display/figure.h"

#include "base/numbers.h"
#include "platform/display/device_geometry.h"

#include <QPainter>

#include <numbers>

namespace qb {

namespace {

/// Up to this many points, a line is stroked whole without looking for the part that shows.
constexpr int SHORT_LINE = 24;
/// Up to this many device pixels, a round cap is a blurred square one.
constexpr double THIN_LINE = 3;

/// Moves each point to the nearest pixel edge plus `phase`. Control points follow their anchors, so corners stay round.
QPainterPath snapped(QPainterPath path, double phase) {
    const auto shiftOf = [phase](QPointF point) {
        return QPointF(nearestEdge(point.x() - phase), nearestEdge(point.y() - phase)) + QPointF(phase, phase) - point;
    };
    QPointF shift;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element point = path.elementAt(i);
        // A curve takes three elements. The first control point keeps the shift of the anchor
        // before it, the second looks ahead to the end point, which has not moved yet, and the end
        // point then gets that same shift.
        if (i > 0 && path.elementAt(i - 1).isCurveTo())
            shift = shiftOf(path.elementAt(i + 1));
        else if (!point.isCurveTo())
            shift = shiftOf(point);
        path.setElementPositionAt(i, point.x + shift.x(), point.y + shift.y());
    }
    return path;
}

/// Like `snappedPixels`, but a sliver keeps one pixel.
QRect pixelsOfFill(const Rect& rect) {
    if (rect.isEmpty())
        return {};
    return snappedPixels({rect.x, rect.y, std::max(rect.width, 1.0), std::max(rect.height, 1.0)});
}

} // namespace

QColor toQt(Color color, double alpha) {
    QColor result(color & RGB_MASK);
    result.setAlphaF(static_cast<float>(clamped(alpha, 0, 1)));
    return result;
}

Figure::Figure(QBrush fill) : _brush(std::move(fill)) {}

Figure::Figure(const LineStyle& line) : _brush(toQt(line.color, line.alpha)), _line(line) {}

Extent Figure::add(const QPainterPath& piece, bool closed, bool level) {
    const Rect outline = fromQt(closed ? piece.boundingRect() : piece.controlPointRect());
    const bool first = _path.isEmpty();
    // `addRect` makes five elements, a move and four lines. A later piece resets the hint, because
    // the figure is then more than one rectangle.
    const bool isRectangle = isFill() && first && closed && level && piece.elementCount() == 5;
    _rectangle = isRectangle ? std::optional(outline) : std::nullopt;
    // Connecting gives the corner a joint; two separate pieces would meet there with caps.
    if (!first && !closed && _path.currentPosition() == QPointF(piece.elementAt(0)))
        _path.connectPath(piece);
    else
        _path.addPath(piece);

    const double halfThickness = _line ? _line->thickness / 2 : 0;
    _bounds = _bounds.united(fromQt(piece.boundingRect()).inflated(halfThickness, halfThickness));
    _extent.unite(isFill() ? Extent{_bounds} : extentOf(outline));

    // Once the path is no longer level, pieces that were snapped go back to their exact places, so
    // the whole extent changes. An open piece does the same to a fill, as it moves the edge that
    // implicitly closes it.
    const bool stopsSnapping = _level && !level;
    _level = _level && level;
    return stopsSnapping || (isFill() && !closed) ? _extent : extentOf(outline);
}

/// How far a line may stand out from its path, in line widths.
double Figure::overhang() const {
    const double ofCaps = std::numbers::sqrt2 / 2;
    return _line->joints == JointStyle::MITER ? std::max(ofCaps, _line->miterLimit) : ofCaps;
}

Extent Figure::extentOf(const Rect& outline) const {
    if (isFill())
        return {outline};
    // Lines are painted at least one pixel wide, hence the 1. A thickness of 4 without mitres
    // reaches 2.83.
    const double reach = std::max(_line->thickness, 1.0) * overhang();
    return _line->scales ? Extent{outline.inflated(reach, reach)} : Extent{outline, reach};
}

void Figure::paint(QPainter& painter, const Matrix& toDevice, const Rect& visible, double pixelRatio) const {
    // A transparent colour changes nothing when laid over, but other modes can still alter what
    // lies beneath.
    const bool invisible = _brush.style() == Qt::SolidPattern && _brush.color().alpha() == 0;
    if (invisible && painter.compositionMode() == QPainter::CompositionMode_SourceOver)
        return;
    if (!_extent.onDevice(toDevice, pixelRatio).intersects(visible))
        return;
    if (isFill())
        fill(painter, toDevice, _brush);
    else
        stroke(painter, toDevice, visible, pixelRatio);
}

void Figure::fill(QPainter& painter, const Matrix& toDevice, QBrush brush) const {
    // The path is mapped to the device beforehand, so a gradient or bitmap has to be mapped too.
    if (brush.style() != Qt::SolidPattern)
        brush.setTransform(brush.transform() * toQt(toDevice));
    if (_rectangle && keepsAxes(toDevice)) {
        const QRect device(0, 0, painter.device()->width(), painter.device()->height());
        return painter.fillRect(pixelsOfFill(toDevice.mapBounds(*_rectangle)) & device, brush);
    }
    const QPainterPath path = toQt(toDevice).map(_path);
    painter.fillPath(_level && keepsAxes(toDevice) ? snapped(path, 0) : path, brush);
}

void Figure::stroke(QPainter& painter, const Matrix& toDevice, const Rect& visible, double pixelRatio) const {
    const double scaleX = std::hypot(toDevice.a, toDevice.b);
    const double scaleY = std::hypot(toDevice.c, toDevice.d);
    const auto widthAt = [&](double scale) {
        return std::max(1.0, _line->thickness * (_line->scales ? scale : pixelRatio));
    };
    const double width = widthAt(std::min(scaleX, scaleY));
    const double widest = widthAt(std::max(scaleX, scaleY));
    const double room = widest * overhang() + 2;
    const QPainterPath path = piecesNear(toDevice.inverted().mapBounds(visible.inflated(room, room)));

    // One pen width can't serve a scale that is uneven by more than a pixel, so the painter
    // transforms the pen as well. A thickness of 2 at scales 1 and 3 gives 2 and 6 pixels and
    // comes here; at 1 and 1.4 it does not.
    if (widest > width + 1) {
        painter.setTransform(toQt(toDevice));
        painter.strokePath(path, pen(_line->thickness));
        return painter.resetTransform();
    }
    if (!_level || !keepsAxes(toDevice))
        return painter.strokePath(toQt(toDevice).map(path), pen(width));

    QPen sharp = pen(std::round(width));
    if (width <= THIN_LINE) {
        sharp.setJoinStyle(Qt::MiterJoin);
        if (_line->caps == CapsStyle::ROUND)
            sharp.setCapStyle(Qt::SquareCap);
    }
    // Odd widths are centred on the middle of a pixel and even ones on an edge: 3 pixels around
    // 10.5 cover 9 to 12, 2 pixels around 10 cover 9 to 11.
    painter.strokePath(snapped(toQt(toDevice).map(path), sharp.width() % 2 * 0.5), sharp);
}

QPen Figure::pen(double width) const {
    // Indexed by the enum values, so the order here has to match that of `CapsStyle` and
    // `JointStyle`.
    static constexpr std::array CAPS{Qt::RoundCap, Qt::FlatCap, Qt::SquareCap};
    static constexpr std::array JOINTS{Qt::RoundJoin, Qt::SvgMiterJoin, Qt::BevelJoin};
    // Qt hands pens of one pixel to a quicker stroker, whose result depends on the clip.
    constexpr double JUST_OVER_A_PIXEL = 1.001;
    QPen pen(_brush, width == 1 ? JUST_OVER_A_PIXEL : width, Qt::SolidLine, CAPS[static_cast<int>(_line->caps)],
             JOINTS[static_cast<int>(_line->joints)]);
    pen.setMiterLimit(_line->miterLimit);
    return pen;
}

/// Stroking costs far more than looking through the points, so a long line is cut down to the runs that matter.
QPainterPath Figure::piecesNear(const Rect& area) const {
    if (_path.elementCount() <= SHORT_LINE || area.contains(_bounds))
        return _path;
    QPainterPath near;
    bool running = false;
    for (int i = 1; i < _path.elementCount(); ++i) {
        const auto from = _path.elementAt(i - 1);
        const auto to = _path.elementAt(i);
        const bool missed = std::max(from.x, to.x) < area.x || std::min(from.x, to.x) > area.right() ||
                            std::max(from.y, to.y) < area.y || std::min(from.y, to.y) > area.bottom();
        if (to.isMoveTo() || (to.isLineTo() && missed)) {
            running = false;
            continue;
        }
        // A run opens where the segment before was dropped. Its cut end gets a cap instead of a
        // joint, which is why callers widen the area by the overhang.
        if (!std::exchange(running, true))
            near.moveTo(from);
        if (to.isLineTo()) {
            near.lineTo(to);
        } else {
            near.cubicTo(to, _path.elementAt(i + 1), _path.elementAt(i + 2));
            i += 2;
        }
    }
    return near;
}

bool Figure::hitTest(Point point, double scale) const {
    if (_rectangle)
        return _rectangle->contains(point);
    if (isFill())
        return _bounds.contains(point) && _path.contains(QPointF(point.x, point.y));
    // In units of the path, and at least one stage pixel wide so that hairlines can be hit. At
    // scale 2, an unscaled thickness of 4 is 2 units.
    const double width = std::max(1 / scale, _line->scales ? _line->thickness : _line->thickness / scale);
    const double room = width * overhang();
    if (!_bounds.inflated(room, room).contains(point))
        return false;
    const QPainterPath near = piecesNear(Rect{point.x, point.y}.inflated(room, room));
    return QPainterPathStroker(pen(width)).createStroke(near).contains(QPointF(point.x, point.y));
}

} // namespace qb
