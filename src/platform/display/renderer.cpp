/*
 * Paints a tree of display objects into one QImage. An object passes from paintChild through
 * paintLayered, paintClipped and paintSliced to paintContent, which paints its drawing and goes on
 * to its children with the same state. An effect that cannot be drawn straight onto the target
 * goes through a second Renderer, which paints the later steps into an image that is then drawn
 * back. Erasing masks cut holes down to what setBeneath was given, so that call comes before
 * painting; rectangular holes are filled at once, stencilled ones at the end of the pass. Clip,
 * opacity and composition mode live on the shared painter, and prepare sets them before drawing.
 */
#include "platform/display/renderer.h"

#include "platform/display/device_geometry.h"
#include "platform/display/effects.h"
#include "platform/display/pixel_filters.h"
#include "platform/display/shape.h"

#include <QScopedValueRollback>

namespace qb {

namespace {

// From this many children on, a list is sifted against a band in its own coordinates before any
// child is visited.
constexpr std::size_t MANY_CHILDREN = 64;
/// Stage pixels: no less than `Extent::onDevice` leaves for smoothing and snapping.
constexpr double BAND_SLACK = 3;

/// How far beyond the window a cached picture goes, so that scrolling does not paint at every step.
constexpr int CACHE_OVERSCAN = 256;

QRect grown(const QRect& rect, int by) {
    return rect.adjusted(-by, -by, by, by);
}

// Shifts the area's corner to the origin: for an area at (100, 40), the device point (110, 45)
// becomes (10, 5), its place in an image of that area.
Matrix toOriginOf(const QRect& area) {
    return Matrix::translation(-area.x(), -area.y());
}

QImage emptyImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A failed allocation gives a null image, and so does an empty size, so callers must come with
    // an area that holds pixels.
    if (image.isNull())
        throw std::bad_alloc();
    // A new QImage has undefined pixels, and 0 is fully transparent in this format.
    image.fill(0);
    return image;
}

/// One axis of nine-slice scaling: the edges of its three bands, and where they go so that the outer two keep their
/// size.
struct Bands {
    std::array<double, 4> from;
    std::array<double, 4> to;

    Bands(double start, double gridStart, double gridEnd, double end, double scale)
        : from{start, std::clamp(gridStart, start, end), std::clamp(gridEnd, start, end), end} {
        const double head = from[1] - start;
        const double tail = end - from[2];
        // Shrinking the outer bands by the scale cancels the stretch that follows. With edges 0,
        // 10, 90, 100 and scale 2, shrink is 0.5 and `to` is 0, 5, 95, 100, so an outer band is 5
        // * 2 = 10 wide again. At scale 0.1 the wish would be 10, but 100 / 20 = 5 caps it: the
        // outer bands meet at 50 and the middle one vanishes.
        const double shrink = head + tail > 0 ? std::min(1 / std::abs(scale), (end - start) / (head + tail)) : 1;
        to = {start, start + head * shrink, end - tail * shrink, end};
    }

    double scale(int band) const { return (to[band + 1] - to[band]) / (from[band + 1] - from[band]); }
    // Makes from[band] land on to[band]: for the last band above, from 90 to 95 at scale 0.5, the
    // offset is 50, and 90 * 0.5 + 50 = 95.
    double offset(int band) const { return to[band] - from[band] * scale(band); }
};

} // namespace

Renderer::Renderer(QImage& target, double pixelRatio) : _painter(&target), _pixelRatio(pixelRatio) {
    _painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // A cosmetic pen ignores the painter's transform, so this width counts in device pixels and
    // stays one stage pixel however an object is scaled.
    QPen onePixel(Qt::black, pixelRatio);
    onePixel.setCosmetic(true);
    _painter.setPen(onePixel);
}

// ALPHA and ERASE use just the coverage of what is painted, to keep or remove what is already
// there; its colours do not reach the target. A mode without a case of its own paints as
// source-over.
QPainter::CompositionMode Renderer::compositionOf(BlendMode mode) {
    switch (mode) {
    case BlendMode::ALPHA:
        return QPainter::CompositionMode_DestinationIn;
    case BlendMode::ERASE:
        return QPainter::CompositionMode_DestinationOut;
    case BlendMode::MULTIPLY:
        return QPainter::CompositionMode_Multiply;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

void Renderer::paintStage(const DisplayObject& root, const QRect& area, Color background,
                          const std::vector<QRect>& opaque) {
    // Put back on every way out, exceptions included. The flag is static, so it also holds for the
    // renderers that paintApart makes during this call.
    const QScopedValueRollback painting(_paintingStage, true);
    // Setting the window is what lets paintLayered draw through the cache.
    _window = QRect(0, 0, _painter.device()->width(), _painter.device()->height());
    const State state{Matrix::scaling(_pixelRatio, _pixelRatio), area};
    // The painter is kept from one area to the next, so the fills below need clip, opacity and
    // mode set afresh.
    prepare(state);
    QRegion bare(area);
    for (const QRect& cover : opaque)
        bare -= cover;
    for (const QRect& rect : bare)
        _painter.fillRect(rect, QColor(background & RGB_MASK));
    paintChild(root, state);
    showBeneathStencils();
}

// Entering at paintLayered passes over paintChild, the step that applies an object's own matrix,
// alpha, blend mode and mask.
void Renderer::paintAlone(const DisplayObject& node, const Matrix& toDevice, const QRect& area, BlendMode mode) {
    paintLayered(node, {toDevice, area, 1, mode});
    showBeneathStencils();
}

void Renderer::setBeneath(Beneath beneath) {
    // Read before the move, which takes the pictures out of the parameter.
    _cutsThrough = !beneath.pictures.empty();
    _beneath = std::move(beneath);
}

// An erasing mask also clears what lies beneath it, down to the pictures under the stage; `clip` holds it to the
// object that it masks, so that beside a smaller picture the page shows as it is. A rectangle is cut by plain fills,
// which cost far less than compositing through a stencil, and at once shows what lies beneath.
void Renderer::eraseUnder(const DisplayObject& mask, const Matrix& toDevice, const QRect& clip) {
    if (clip.isEmpty())
        return;
    if (const auto rectangle = rectangleOf(mask); rectangle && keepsAxes(toDevice)) {
        // The hole is snapped to whole pixels, as paintChild snaps the clip of a rectangular mask,
        // so that both end at the same edge.
        const QRect hole = snappedPixels(toDevice.mapBounds(*rectangle)) & clip;
        prepare({toDevice, hole});
        // Source replaces the pixels, where source-over with a transparent colour would change
        // nothing. It is set after prepare, which would otherwise put the mode back.
        _painter.setCompositionMode(QPainter::CompositionMode_Source);
        _painter.fillRect(hole, _beneath ? QColor(_beneath->color & RGB_MASK) : QColor(Qt::transparent));
        if (_beneath)
            for (const DisplayObject* picture : _beneath->pictures)
                paintPicture(*picture, hole, QPainter::CompositionMode_SourceOver);
        return;
    }
    // A region merges overlapping holes, so that each pixel is filled once in the end.
    _stencilHoles += clip;
    prepare({toDevice, clip, 1, BlendMode::ERASE});
    _painter.save();
    paintStencil(_painter, mask, toDevice);
    _painter.restore();
}

// Needs `_beneath` to be set. It calls paint directly, so the picture's alpha, effects and
// children play no part.
void Renderer::paintPicture(const DisplayObject& picture, const QRect& area, QPainter::CompositionMode mode) {
    const Matrix toDevice = picture._matrix.then(_beneath->stageToDevice);
    const QRect covered = coveringPixels(toDevice.mapBounds(picture.localBounds())) & area;
    if (covered.isEmpty())
        return;
    prepare({toDevice, covered});
    _painter.setCompositionMode(mode);
    _painter.save();
    _painter.setTransform(toQt(toDevice));
    picture.paint(_painter);
    _painter.restore();
}

// What was painted over such a hole stays over what now shows through it.
void Renderer::showBeneathStencils() {
    // Taking the holes out leaves the list empty for the next area.
    const QRegion holes = std::exchange(_stencilHoles, {});
    if (!_beneath)
        return;
    for (const QRect& hole : holes) {
        for (const DisplayObject* picture : _beneath->pictures)
            paintPicture(*picture, hole, QPainter::CompositionMode_DestinationOver);
        // DestinationOver puts each new layer under what is there, so the colour comes last and
        // fills what the pictures left transparent.
        prepare({{}, hole});
        _painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        _painter.fillRect(hole, QColor(_beneath->color & RGB_MASK));
    }
}

// Without the room for smoothing that an extent leaves, which would show the window's colour around a picture.
QRect Renderer::heldPixels(const DisplayObject& masked, const Matrix& parentToDevice) {
    return snappedPixels(parentToDevice.mapBounds(masked.outerExtent().rect));
}

// A picture of its own is drawn over what lies beneath it, which would fill the holes that its content cut: they are
// cut there first. Its clips and rectangular masks bound them, as they bound the content.
void Renderer::cutHolesWithin(const DisplayObject& node, const Matrix& toDevice, const QRect& clip) {
    if (!_cutsThrough)
        return;
    // Starts at the children, since a mask on the node itself is paintChild's concern.
    for (const auto& child : node.childNodes())
        cutHoles(*child, toDevice, clip);
}

// Walks the tree as paintChild does, with the same test for leaving early, but draws nothing
// except holes. The clip comes by value, so what narrows it here holds for this branch and not for
// its siblings.
void Renderer::cutHoles(const DisplayObject& node, const Matrix& parentToDevice, QRect clip) {
    const Rect area = node.outerExtent().onDevice(parentToDevice, _pixelRatio);
    if (node._alpha <= 0 || !area.intersects(fromQt(clip)))
        return;
    const Matrix toDevice = node._matrix.then(parentToDevice);
    if (node._effects) {
        if (const auto& rect = node._effects->clipRect)
            clip &= coveringPixels(toDevice.mapBounds(*rect));
        if (const DisplayObject* mask = node._effects->mask.get()) {
            const Matrix maskToDevice = node.maskMatrix().then(parentToDevice);
            if (mask->blendMode() == BlendMode::ERASE)
                eraseUnder(*mask, maskToDevice, clip & heldPixels(node, parentToDevice));
            if (const auto rectangle = rectangleOf(*mask))
                clip &= coveringPixels(maskToDevice.mapBounds(*rectangle));
        }
    }
    for (const auto& child : node.childNodes())
        cutHoles(*child, toDevice, clip);
}

void Renderer::paintChild(const DisplayObject& node, const State& parent) {
    const Rect area = node.outerExtent().onDevice(parent.toDevice, _pixelRatio);
    if (node._alpha <= 0 || !area.intersects(fromQt(parent.clip)))
        return;
    // Alpha multiplies down the tree and is capped at 1 for each object: under a parent at 0.5, an
    // alpha of 0.5 gives 0.25, and one of 3 gives 0.5.
    State state{node._matrix.then(parent.toDevice), parent.clip, parent.alpha * std::min(node._alpha, 1.0),
                parent.mode};
    if (!node._effects)
        return paintContent(node, state);

    // An object in NORMAL mode keeps the mode of its parent, so that what lies inside an erasing
    // object erases too.
    if (node.blendMode() != BlendMode::NORMAL)
        state.mode = node.blendMode();
    const DisplayObject* mask = node._effects->mask.get();
    if (!mask)
        return paintLayered(node, state);

    const Matrix maskToDevice = node.maskMatrix().then(parent.toDevice);
    // The hole is cut before the object is painted; the other way round, the cut would take the
    // object's own pixels as well.
    if (mask->blendMode() == BlendMode::ERASE)
        eraseUnder(*mask, maskToDevice, parent.clip & heldPixels(node, parent.toDevice));
    if (const auto rectangle = rectangleOf(*mask); rectangle && keepsAxes(maskToDevice)) {
        state.clip &= snappedPixels(maskToDevice.mapBounds(*rectangle));
        return paintLayered(node, state);
    }
    // The stencil takes images as large as the clip, so the clip is first cut down to the object.
    state.clip &= coveringPixels(area);
    paintThrough([&](QPainter& painter, const Matrix& next) { paintStencil(painter, *mask, maskToDevice.then(next)); },
                 &Renderer::paintLayered, node, state);
}

void Renderer::paintLayered(const DisplayObject& node, State state) {
    if (!node.effects().needsLayer())
        return paintClipped(node, state);
    const QRect extent = coveringPixels(node.filteredExtent().onDevice(state.toDevice, _pixelRatio));
    const QRect wanted = extent & state.clip;
    if (wanted.isEmpty())
        return;
    cutHolesWithin(node, state.toDevice, wanted);
    // Alpha and mode are set for the finished picture, whose content was painted at alpha 1. So
    // the overlapping children of a half transparent object do not show through one another.
    prepare(state);
    if (!_window)
        return _painter.drawImage(wanted.topLeft(), paintFiltered(node, state.toDevice, wanted));

    // For an extent from -1000 to 4000 in a window from 0 to 800, the rows from -256 to 1056 are
    // worth keeping. Uniting with `wanted` makes sure that what is drawn now lies within.
    const QRect worthKeeping = (grown(extent, 1) & grown(*_window, CACHE_OVERSCAN)) | wanted;
    node.effects().cache.draw(
        _painter, state.toDevice, wanted, worthKeeping,
        [&](const Matrix& toDevice, const QRect& area) { return paintFiltered(node, toDevice, area); });
}

QImage Renderer::paintFiltered(const DisplayObject& node, const Matrix& toDevice, const QRect& area) const {
    const int reach = static_cast<int>(std::ceil(reachOf(node.filters()) * _pixelRatio));
    const QRect content = coveringPixels(node.innerExtent().onDevice(toDevice, _pixelRatio));
    // Pixels up to `reach` outside the area can still spread into it, and content spreads no
    // further than that beyond itself. For an area from 0 to 100, content from 20 to 60 and a
    // reach of 8, -8 to 108 meets 12 to 68, and uniting with the area gives 0 to 100.
    const QRect input = (grown(area, reach) & grown(content, reach)) | area;
    QImage image = paintApart(&Renderer::paintClipped, node, toDevice, input);
    // Each filter works on the result of the one before, so their order matters; the colour
    // transform comes last.
    for (const Filter& filter : node.filters())
        applyFilter(image, filter, _pixelRatio);
    if (node.colorTransform() != ColorTransform())
        applyFilter(image, node.colorTransform().toMatrix(), _pixelRatio);
    return input == area ? image : image.copy(area.translated(-input.topLeft()));
}

void Renderer::paintClipped(const DisplayObject& node, State state) {
    const auto& clip = node.effects().clipRect;
    if (!clip)
        return paintSliced(node, state);
    const Rect bounds = state.toDevice.mapBounds(*clip);
    if (keepsAxes(state.toDevice)) {
        state.clip &= snappedPixels(bounds);
        return paintSliced(node, state);
    }
    // A turned clip cannot be a rectangle of pixels: its bounds become the clip, and a smoothed
    // stencil cuts the slanted edges.
    state.clip &= coveringPixels(bounds);
    const auto stencil = [&](QPainter& painter, const Matrix& next) {
        painter.setTransform(toQt(state.toDevice.then(next)));
        painter.fillRect(toQt(*clip), Qt::black);
    };
    paintThrough(stencil, &Renderer::paintSliced, node, state);
}

void Renderer::paintSliced(const DisplayObject& node, State state) {
    const auto& grid = node.effects().scale9Grid;
    // Without the axes kept, the cells would not be upright rectangles of pixels, so the content
    // is stretched as a whole.
    if (!grid || !keepsAxes(state.toDevice))
        return paintContent(node, state);
    const Rect bounds = node.localBounds();
    const Bands across(bounds.x, grid->x, grid->right(), bounds.right(), node._place.scaleX);
    const Bands down(bounds.y, grid->y, grid->bottom(), bounds.bottom(), node._place.scaleY);
    // The whole content is painted once for each cell, stretched for that cell and clipped to it.
    // A cell outside the clip costs little, since paintContent leaves at once.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell =
                Rect::between({across.to[column], down.to[row]}, {across.to[column + 1], down.to[row + 1]});
            const Matrix stretch{across.scale(column), 0, 0, down.scale(row), across.offset(column), down.offset(row)};
            paintContent(node, {stretch.then(state.toDevice),
                                state.clip & snappedPixels(state.toDevice.mapBounds(cell)), state.alpha, state.mode});
        }
    }
}

void Renderer::paintContent(const DisplayObject& node, State state) {
    if (state.clip.isEmpty())
        return;
    // An object with a child list may touch the clip through its children alone, so its own
    // drawing is tested apart.
    if (!node._childNodes ||
        node.contentExtent().onDevice(state.toDevice, _pixelRatio).intersects(fromQt(state.clip))) {
        prepare(state);
        // Restoring undoes whatever the object sets on the painter, which also keeps the painter's
        // clip in step with `_clip`.
        _painter.save();
        _painter.setTransform(toQt(state.toDevice));
        node.paint(_painter);
        _painter.restore();
    }
    if (node.childNodes().size() >= MANY_CHILDREN)
        return paintChildrenInBand(node, state);
    for (const auto& child : node.childNodes())
        paintChild(*child, state);
}

// Most rows of a long list lie far above or below the clip. Mapping the clip once spares mapping each of them.
void Renderer::paintChildrenInBand(const DisplayObject& node, const State& state) {
    const Matrix toLocal = state.toDevice.inverted();
    const Rect band = toLocal.mapBounds(fromQt(state.clip));
    const double top = band.y;
    const double bottom = band.bottom();
    // The size of a stage pixel in the list's own units. With a list drawn at scale 2 and a pixel
    // ratio of 1 it is 0.5, so a margin of 1 gives a room of (1 + 3) * 0.5 = 2.
    const double stagePixel = toLocal.mapBounds({0, 0, _pixelRatio, _pixelRatio}).height;
    for (const auto& held : node.childNodes()) {
        const DisplayObject& child = *held.get();
        const auto& [rect, margin] = child.outerExtent();
        const double room = (margin + BAND_SLACK) * stagePixel;
        // A coarse test of height alone. paintChild tests again, so a child let through needlessly
        // costs a little time, while one wrongly left out would be missing from the picture.
        if (rect.y - room < bottom && rect.y + rect.height + room > top)
            paintChild(child, state);
    }
}

void Renderer::paintThrough(const Stencil& stencil, Step step, const DisplayObject& node, const State& state) {
    if (state.clip.isEmpty())
        return;
    QImage cover = emptyImage(state.clip.size());
    QPainter painter(&cover);
    painter.setRenderHint(QPainter::Antialiasing);
    stencil(painter, toOriginOf(state.clip));
    painter.resetTransform();
    // SourceIn keeps the object in proportion to the stencil's coverage, so a pixel half covered
    // at an edge shows the object at half strength. The transform is reset first because a stencil
    // may leave its own.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(0, 0, paintApart(step, node, state.toDevice, state.clip));
    painter.end();

    // The cover is transparent where its content has holes, so the target is cut there before the
    // cover goes on top.
    cutHolesWithin(node, state.toDevice, state.clip);
    prepare(state);
    _painter.drawImage(state.clip.topLeft(), cover);
}

QImage Renderer::paintApart(Step step, const DisplayObject& node, const Matrix& toDevice, const QRect& area) const {
    QImage image = emptyImage(area.size());
    {
        // Ends with this block, so that its painter is done with the image before the image is
        // returned. It gets no `_beneath`, so rectangular holes in it are left transparent.
        Renderer apart(image, _pixelRatio);
        // A cached picture keeps its holes, transparent, whatever lies beneath the stage later.
        apart._cutsThrough = true;
        // The window in the image's coordinates: for an area at (100, 40) it starts at (-100,
        // -40).
        if (_window)
            apart._window = _window->translated(-area.topLeft());
        (apart.*step)(node, {toDevice.then(toOriginOf(area)), image.rect()});
    }
    return image;
}

void Renderer::paintStencil(QPainter& painter, const DisplayObject& mask, const Matrix& toDevice) {
    if (const auto* shape = dynamic_cast<const Shape*>(&mask))
        shape->graphics().paintStencil(painter, toDevice);
    else
        painter.fillRect(snappedPixels(toDevice.mapBounds(mask.contentBounds())), Qt::black);
    for (const auto& child : mask.childNodes())
        paintStencil(painter, *child, child->_matrix.then(toDevice));
}

std::optional<Rect> Renderer::rectangleOf(const DisplayObject& mask) {
    const auto* shape = dynamic_cast<const Shape*>(&mask);
    if (!shape)
        return mask.contentBounds();
    // Children could add to the outline of a shape, so one that has them is not treated as a
    // rectangle.
    return mask.childNodes().empty() ? shape->graphics().asRectangle() : std::nullopt;
}

void Renderer::prepare(const State& state) {
    // Sets the clip when it differs from the last one. This relies on no other code changing the
    // painter's clip outside a save and restore.
    if (std::exchange(_clip, state.clip) != state.clip)
        _painter.setClipRect(_clip);
    _painter.setOpacity(state.alpha);
    // Asks the painter for its mode rather than remembering it, since several methods set the mode
    // directly after calling prepare.
    if (const auto composition = compositionOf(state.mode); composition != _painter.compositionMode())
        _painter.setCompositionMode(composition);
}

} // namespace qb
