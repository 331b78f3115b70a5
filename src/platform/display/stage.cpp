/*
 * Holds the one stage, what is due on it and the picture it is painted into. Changes note a
 * damaged area, a layout or a full repaint and ask the host for a frame. render then runs the
 * layouts, gathers the damage, paints those areas into the kept picture and presents them. Layouts
 * go first, since what they move has to be painted in the same frame. Without a host nothing is
 * scheduled or presented, but render and snapshot still paint.
 */
#include "platform/display/stage.h"

#include "platform/display/damage_collector.h"
#include "platform/display/device_geometry.h"
#include "platform/display/effects.h"
#include "platform/display/hit_tester.h"
#include "platform/display/renderer.h"
#include "platform/display/stage_host.h"
#include "platform/input/stage_input.h"

#include <limits>

namespace qb {

static Ref<Stage> theStage;
/// What was due on a stage that was reset, and is due on the next.
static std::vector<Weak<DisplayObject>> carriedLayouts;

Stage& Stage::instance() {
    if (!theStage) {
        theStage = make<Stage>();
        theStage->_dueLayouts = std::exchange(carriedLayouts, {});
    }
    return *theStage;
}

void Stage::reset() {
    if (!theStage)
        return;
    // Done while `theStage` is still set: removing a child asks Stage::instance() for the input,
    // which would otherwise make a new stage halfway through.
    theStage->removeChildren();
    // What was due here and lives on stays due, and lays out on the next stage: it asks for no layout again, since it
    // is due already.
    carriedLayouts = std::exchange(theStage->_dueLayouts, {});
    // Whoever still holds the old stage finds it no longer on stage.
    theStage->_isStage = theStage->_onStage = false;
    theStage = nullptr;
}

Stage::Stage() : _input(std::make_unique<StageInput>(*this)), _picture(std::make_unique<QImage>()) {
    _isStage = _onStage = true;
}

Stage::~Stage() = default;

void Stage::setStageSize(double width, double height) {
    // Whole pixels and at least one: 800.4 becomes 800, and 0.3 becomes 1.
    const Size size{std::max(1.0, std::round(width)), std::max(1.0, std::round(height))};
    if (std::exchange(_size, size) == size)
        return;
    repaintAll();
    if (_host)
        _host->resizeTo(size);
    dispatchEvent(Event::RESIZE);
}

Size Stage::roomOnScreen() const {
    // Without a host there is no screen to set a limit.
    constexpr double ANY = std::numeric_limits<double>::infinity();
    return _host ? _host->roomOnScreen() : Size{ANY, ANY};
}

void Stage::setPixelRatio(double screenRatio, double shown) {
    _screenPixelRatio = screenRatio;
    // Only the product matters for painting: going from 2 * 0.5 to 1 * 1 changes nothing on the
    // picture.
    if (const double ratio = screenRatio * shown; std::exchange(_pixelRatio, ratio) != ratio)
        repaintAll();
}

void Stage::setColor(Color color) {
    if (std::exchange(_color, color) != color)
        repaintAll();
}

void Stage::setDisplayState(DisplayState state) {
    // The new state is stored before host and listeners hear of it, so a call they make with the
    // same state ends here.
    if (std::exchange(_displayState, state) == state)
        return;
    const bool fullScreen = state == DisplayState::FULL_SCREEN;
    if (_host)
        _host->setFullScreen(fullScreen);
    dispatchEvent(FULL_SCREEN, fullScreen);
}

void Stage::setOrientation(Orientation orientation) {
    // The orientation is still the old one during ORIENTATION_CHANGING, and stays so if
    // dispatchEvent returns false.
    if (orientation == _orientation || !dispatchEvent(ORIENTATION_CHANGING, orientation))
        return;
    _orientation = orientation;
    dispatchEvent(ORIENTATION_CHANGE, orientation);
}

void Stage::setActive(bool active) {
    if (std::exchange(_active, active) != active)
        dispatchEvent(active ? ACTIVATE : DEACTIVATE);
}

Ref<DisplayObject> Stage::focus() const {
    return _input->_focus.lock();
}

void Stage::setFocus(const Ref<DisplayObject>& target) {
    _input->setFocus(target);
}

bool Stage::focusNext(bool back) {
    return _input->moveFocusAlongChain(back);
}

void Stage::requestSoftKeyboard() {
    if (_host)
        _host->showSoftKeyboard();
}

Ref<DisplayObject> Stage::targetAt(Point point) {
    // Hit testing must see objects where their layouts put them, not where they stood before.
    updateLayout();
    DisplayObject* target = stageRect().contains(point) ? HitTester(point).targetIn(*this, matrix()) : nullptr;
    return target ? target : this;
}

bool Stage::needsRender() const {
    return _repaintAll || _changes.any || !_damage.empty() || !_dueLayouts.empty();
}

void Stage::scheduleLayout(DisplayObject& layout) {
    _dueLayouts.emplace_back(&layout);
    requestRender();
}

void Stage::updateLayout() {
    // An outer layout sizes the ones inside it, which then run at once; a layout that a run makes due comes next round.
    while (!_dueLayouts.empty()) {
        // Holds strong references, so that a layout stays alive while others in the round run.
        std::vector<std::pair<int, Ref<DisplayObject>>> due;
        for (const auto& layout : std::exchange(_dueLayouts, {}))
            if (const auto held = layout.lock()) {
                int depth = 0;
                for (const DisplayObject* node = held->_parent; node; node = node->_parent)
                    ++depth;
                due.emplace_back(depth, held);
            }
        // Depth counts the ancestors, so a layout at depth 1 runs before one at depth 3; those of
        // equal depth keep the order in which they came due.
        std::ranges::stable_sort(due, {}, &std::pair<int, Ref<DisplayObject>>::first);
        // `_layoutDue` is tested just before the run, since an outer layout may have run this one
        // already.
        for (const auto& [depth, layout] : due)
            if (layout->_layoutDue)
                layout->runLayout();
    }
}

void Stage::addUnderlay(const Ref<DisplayObject>& picture, DisplayObject& owner) {
    // Adding a picture again changes nothing, not even its owner.
    if (std::ranges::find(_underlays, picture, &Underlay::picture) != _underlays.end())
        return;
    _underlays.push_back({picture, &owner});
    damage(picture->matrix().mapBounds(picture->localBounds()));
}

void Stage::removeUnderlay(const Ref<DisplayObject>& picture) {
    if (std::erase_if(_underlays, [&](const Underlay& underlay) { return underlay.picture == picture; }) > 0)
        damage(picture->matrix().mapBounds(picture->localBounds()));
}

void Stage::addOpaque(DisplayObject& object) {
    if (std::ranges::find(_opaque, &object) == _opaque.end())
        _opaque.emplace_back(&object);
}

void Stage::damage(const Rect& area) {
    if (area.isEmpty())
        return;
    // Kept in device pixels: at a ratio of 2, an area at (10, 10) of 5 by 5 is stored at (20, 20)
    // as 10 by 10. A later change of ratio repaints everything, so old entries do no harm.
    _damage.push_back(Matrix::scaling(_pixelRatio, _pixelRatio).mapBounds(area));
    requestRender();
}

void Stage::repaintAll() {
    _repaintAll = true;
    requestRender();
}

void Stage::requestRender() {
    if (_host)
        _host->scheduleRender();
}

std::vector<Rect> Stage::render() {
    updateLayout();
    if (!needsRender())
        return {};
    const QRect window = coveringPixels(Matrix::scaling(_pixelRatio, _pixelRatio).mapBounds(stageRect()));
    // Collected even when everything is repainted, because the cached pictures that paintStage
    // uses rely on it.
    std::vector<Rect> areas = DamageCollector::collect(*this, _pixelRatio, fromQt(window));
    // Damage noted outside the window is dropped, and the rest is cut to it, so that no area
    // reaches beyond the picture.
    for (const Rect& area : std::exchange(_damage, {}))
        if (area.intersects(fromQt(window)))
            areas.push_back(area.intersected(fromQt(window)));
    if (std::exchange(_repaintAll, false))
        areas = {fromQt(window)};
    if (areas.empty())
        return areas;

    // A new picture has undefined pixels until painted. Changes of stage size and pixel ratio ask
    // for a full repaint, which fills all of it.
    if (_picture->size() != window.size())
        *_picture = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    Renderer renderer(*_picture, _pixelRatio);
    renderer.setBeneath({shownUnderlays(), Matrix::scaling(_pixelRatio, _pixelRatio), _color});
    // Worked out once, since the covers are the same for each area.
    const std::vector<QRect> opaque = opaqueCovers();
    for (const Rect& area : areas)
        renderer.paintStage(*this, coveringPixels(area), _color, opaque);
    ++_framesPainted;
    if (_host)
        _host->present(areas);
    return areas;
}

// An owner's own alpha and those of its ancestors hide its picture at 0.
std::vector<const DisplayObject*> Stage::shownUnderlays() const {
    // The owner is held weakly: once it is gone, its picture no longer shows.
    const auto shows = [](const DisplayObject* owner) {
        if (!owner || !owner->isShowing())
            return false;
        for (; owner; owner = owner->parent())
            if (owner->alpha() <= 0)
                return false;
        return true;
    };
    std::vector<const DisplayObject*> pictures;
    for (const Underlay& underlay : _underlays)
        if (shows(underlay.owner.get()))
            pictures.push_back(underlay.picture.get());
    return pictures;
}

// The device pixels that opaque objects paint over whole, where nothing on their way up changes how they show: full
// alpha, normal blending, axes kept, no masking of another, which paints none of it, and no effect but a clip, which
// only narrows what they cover. A pixel is left for the smoothing of each edge.
std::vector<QRect> Stage::opaqueCovers() {
    // Drops objects that no longer exist, so that the loop below can use each pointer without a
    // test.
    std::erase_if(_opaque, [](const Weak<DisplayObject>& object) { return !object; });
    const auto plain = [](const DisplayObject& node) {
        const auto& effects = node._effects;
        return node._alpha >= 1 && !node._masked && keepsAxes(node._matrix) &&
               (!effects || (!effects->mask && !effects->scale9Grid && effects->filters.empty() &&
                             effects->colorTransform == ColorTransform() && effects->blendMode == BlendMode::NORMAL &&
                             !effects->cacheAsBitmap));
    };
    std::vector<QRect> covers;
    for (const auto& held : _opaque) {
        const DisplayObject* object = held.get();
        if (!object->paintsOpaque() || !object->isShowing())
            continue;
        Rect covered = object->contentBounds();
        const DisplayObject* node = object;
        // Climbs from the object to the stage, mapping its rectangle into each parent in turn. The
        // stage is tested and mapped too before the loop breaks.
        for (; node && plain(*node); node = node->_parent) {
            // The clip is in the node's own coordinates, so it has to cut before the node's matrix
            // is applied.
            if (node->_effects && node->_effects->clipRect)
                covered = covered.intersected(*node->_effects->clipRect);
            covered = node->_matrix.mapBounds(covered);
            if (node == this)
                break;
        }
        // The climb ended early, at a node that is not plain or at a root other than this stage.
        if (node != this || covered.isEmpty())
            continue;
        const Rect pixels = Matrix::scaling(_pixelRatio, _pixelRatio).mapBounds(covered);
        const QPoint from(int(std::ceil(pixels.x)) + 1, int(std::ceil(pixels.y)) + 1);
        // QRect takes both corners as inside. For edges at 10.4 and 50.6 the whole pixels are 11
        // to 49; `from` is 12 and `to` is 48, one pixel less on either side. An object under three
        // pixels wide gives an empty rectangle and is left out.
        const QPoint to(int(std::floor(pixels.right())) - 2, int(std::floor(pixels.bottom())) - 2);
        if (const QRect cover(from, to); !cover.isEmpty())
            covers.push_back(cover);
    }
    return covers;
}

Ref<BitmapData> Stage::snapshot(const Rect& area, double density) {
    // Moves the area's corner to the origin first and scales afterwards, so the shift is in stage
    // units. An area of 100 by 50 at density 2 gives a picture of 200 by 100.
    const Matrix toDevice = Matrix::translation(-area.x, -area.y).then(Matrix::scaling(density, density));
    const QRect pixels = coveringPixels(Rect{0, 0, area.width * density, area.height * density});
    QImage picture(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(_color & RGB_MASK));
    Renderer renderer(picture, density);
    renderer.setBeneath({shownUnderlays(), toDevice, _color});
    // Paints afresh and without cached pictures, whose resolution belongs to the window and not to
    // this density.
    renderer.paintAlone(*this, toDevice, pixels, BlendMode::NORMAL);
    return make<BitmapData>(picture, density);
}

Ref<BitmapData> Stage::screenshot() {
    // Brings in the changes that still wait for a frame; if there are none, the kept picture is
    // already up to date.
    render();
    return make<BitmapData>(*_picture, _pixelRatio);
}

} // namespace qb
