/*
 * Holds a node's place, look and bounds, and turns changes to them into records that climb the
 * tree. The place is folded into one matrix, while rarer looks live in an `Effects` block that is
 * made on the first write. Bounds and extents are computed from the children when asked for, kept,
 * and dropped along the path of ancestors when something below changes. The first change to reach
 * the stage since the last collection asks for a render. Layout requests climb separately, and
 * only through parents that lay out their children.
 */
#include "platform/display/display_object.h"

#include "platform/display/effects.h"
#include "platform/display/frame_clock.h"
#include "platform/display/hit_tester.h"
#include "platform/display/pixel_filters.h"
#include "platform/display/stage.h"
#include "platform/input/input_client.h"
#include "platform/input/stage_input.h"

namespace qb {

DisplayObject::DisplayObject() = default;

// This object owns a reference to its mask, but the mask points back with a plain pointer, which
// would dangle if it were not cleared here. The mask is then drawn as an ordinary object again,
// hence the change.
DisplayObject::~DisplayObject() {
    if (const auto& mask = effects().mask) {
        mask->_masked = nullptr;
        mask->lookChanged();
    }
}

// Stores one field and rebuilds the matrix: scale first, then rotation, with the position written
// in last so that neither affects it. The finite check comes before the exchange, so a bad value
// leaves the old one in place. An equal value causes no repaint.
void DisplayObject::place(double Placement::*field, double value) {
    if (!std::isfinite(value) || std::exchange(_place.*field, value) == value)
        return;
    _matrix = Matrix::scaling(_place.scaleX, _place.scaleY);
    if (_place.rotation != 0)
        _matrix = _matrix.then(Matrix::rotation(_place.rotation));
    _matrix.tx = _place.x;
    _matrix.ty = _place.y;
    lookChanged();
}

void DisplayObject::setX(double x) {
    place(&Placement::x, x);
}

void DisplayObject::setY(double y) {
    place(&Placement::y, y);
}

// Goes through the virtual setters, so that a subclass which overrides them takes part in the
// move.
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setScaleX(double scale) {
    place(&Placement::scaleX, scale);
}

void DisplayObject::setScaleY(double scale) {
    place(&Placement::scaleY, scale);
}

void DisplayObject::setRotation(double degrees) {
    place(&Placement::rotation, degrees);
}

/// Drops the rounding error of a division and a multiplication, so that a size reads back as it was written.
static double tidy(double size) {
    // Sizes are kept to a millionth: 30.0000000004 reads back as 30.
    constexpr double GRAIN = 1e6;
    return std::round(size * GRAIN) / GRAIN;
}

double DisplayObject::width() const {
    return tidy(_matrix.mapBounds(localBounds()).width);
}

double DisplayObject::height() const {
    return tidy(_matrix.mapBounds(localBounds()).height);
}

void DisplayObject::setWidth(double width) {
    scaleTo(width, true);
}

void DisplayObject::setHeight(double height) {
    scaleTo(height, false);
}

// Solves for the scale that gives the bounding box the wanted size. With bounds of 100 by 50 and
// no rotation, a width of 200 makes `scaleX` 2; turned by 90 degrees, the same width comes from
// the height, so `scaleY` becomes 4. The sign of the scale is kept, so a mirrored object stays
// mirrored. If the other axis alone already exceeds the size, the scale becomes 0. Empty bounds
// lead to a division by zero, whose result `place` ignores.
void DisplayObject::scaleTo(double size, bool across) {
    const Matrix turn = Matrix::rotation(_place.rotation);
    const Rect bounds = localBounds();
    const double shareOfX = std::abs(across ? turn.a : turn.b);
    const double shareOfY = std::abs(across ? turn.c : turn.d);
    const double fromX = shareOfX * bounds.width;
    const double fromY = shareOfY * bounds.height;
    // The own axis that lies nearer to that direction takes up the change.
    const auto stretch = [&](double Placement::*scale, double own, double other) {
        place(scale, std::copysign(std::max(size - other, 0.0) / own, _place.*scale));
    };
    if (shareOfX >= shareOfY)
        stretch(&Placement::scaleX, fromX, fromY * std::abs(_place.scaleY));
    else
        stretch(&Placement::scaleY, fromY, fromX * std::abs(_place.scaleX));
}

Matrix DisplayObject::globalMatrix() const {
    return matrixTo(nullptr);
}

// Climbs until it meets `space`, so an ancestor needs no inversion and null gives the matrix all
// the way out of the root. If `space` is not on the path, the result goes up to the root and back
// down through the inverse of that object's global matrix.
Matrix DisplayObject::matrixTo(const DisplayObject* space) const {
    Matrix result;
    const DisplayObject* node = this;
    for (; node && node != space; node = node->_parent)
        result = result.then(node->_matrix);
    return node == space ? result : result.then(space->globalMatrix().inverted());
}

// Kept until `invalidate`, `invalidateExtent` or a change further down drops it. The object's own
// place plays no part, so moving it leaves this value valid.
Rect DisplayObject::localBounds() const {
    if (!_localBounds) {
        Rect bounds = contentBounds();
        for (const auto& child : childNodes())
            bounds = bounds.united(child->_matrix.mapBounds(child->localBounds()));
        _localBounds = bounds;
    }
    return *_localBounds;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    return matrixTo(space).mapBounds(localBounds());
}

void DisplayObject::setVisible(bool visible) {
    if (std::exchange(_visible, visible) == visible)
        return;
    lookChanged();
    invalidateMeasure();
}

void DisplayObject::setAlpha(double alpha) {
    if (std::isfinite(alpha) && std::exchange(_alpha, alpha) != alpha)
        lookChanged();
}

// Reads share one default block, so objects without effects need no memory for them; writers must
// go through `editEffects`.
const DisplayObject::Effects& DisplayObject::effects() const {
    static const Effects NONE{};
    return _effects ? *_effects : NONE;
}

DisplayObject::Effects& DisplayObject::editEffects() {
    if (!_effects)
        _effects = std::make_unique<Effects>();
    return *_effects;
}

// The comparison also works against the defaults, so writing a default to an object without
// effects allocates nothing. A real change counts as a content change, which makes the damage
// collector clear the cached picture.
template <class T> void DisplayObject::setEffect(T Effects::*field, T value) {
    if (effects().*field == value)
        return;
    editEffects().*field = std::move(value);
    invalidate();
}

Ref<DisplayObject> DisplayObject::mask() const {
    return effects().mask;
}

void DisplayObject::setMask(const Ref<DisplayObject>& mask) {
    if (mask == effects().mask)
        return;
    // Checked before anything is altered, so a throw leaves both objects as they were. The object
    // itself is refused as well as its ancestors, but its own child may be its mask.
    if (mask && mask->contains(this))
        throw std::invalid_argument("An object cannot be masked by what it lies in");
    // A mask serves one object at a time, because it has a single `_masked` pointer; the former
    // owner loses it.
    if (mask && mask->_masked)
        mask->_masked->setMask(nullptr);
    // The back pointer is cleared before the change is reported, so that the old mask no longer
    // passes its changes on to this object.
    if (const auto previous = std::exchange(editEffects().mask, mask)) {
        previous->_masked = nullptr;
        previous->lookChanged();
    }
    if (mask) {
        mask->_masked = this;
        mask->lookChanged();
    }
    lookChanged();
}

// Needs a mask to be set. The mask's own matrix suffices when it has no parent, since it then
// counts as a sibling.
Matrix DisplayObject::maskMatrix() const {
    const DisplayObject& mask = *effects().mask;
    return mask._parent ? mask.matrixTo(_parent) : mask._matrix;
}

std::optional<Rect> DisplayObject::clipRect() const {
    return effects().clipRect;
}

void DisplayObject::setClipRect(std::optional<Rect> clip) {
    setEffect(&Effects::clipRect, clip);
}

const Filters& DisplayObject::filters() const {
    return effects().filters;
}

void DisplayObject::setFilters(Filters filters) {
    setEffect(&Effects::filters, std::move(filters));
}

const ColorTransform& DisplayObject::colorTransform() const {
    return effects().colorTransform;
}

void DisplayObject::setColorTransform(const ColorTransform& transform) {
    setEffect(&Effects::colorTransform, transform);
}

BlendMode DisplayObject::blendMode() const {
    return effects().blendMode;
}

void DisplayObject::setBlendMode(BlendMode mode) {
    setEffect(&Effects::blendMode, mode);
}

bool DisplayObject::cacheAsBitmap() const {
    return effects().cacheAsBitmap;
}

void DisplayObject::setCacheAsBitmap(bool cache) {
    setEffect(&Effects::cacheAsBitmap, cache);
}

std::optional<Rect> DisplayObject::scale9Grid() const {
    return effects().scale9Grid;
}

void DisplayObject::setScale9Grid(std::optional<Rect> grid) {
    setEffect(&Effects::scale9Grid, grid);
}

Sprite* DisplayObject::parent() const {
    return static_cast<Sprite*>(_parent);
}

EventDispatcher* DisplayObject::eventParent() const {
    return _parent;
}

std::span<const Ref<DisplayObject>> DisplayObject::childNodes() const {
    return _childNodes ? std::span(*_childNodes) : std::span<const Ref<DisplayObject>>();
}

Stage* DisplayObject::stage() const {
    const DisplayObject* root = this;
    while (root->_parent)
        root = root->_parent;
    return root->_isStage ? &Stage::instance() : nullptr;
}

// Climbs from `other`, so the cost depends on depth and not on the number of children. Null gives
// false.
bool DisplayObject::contains(const DisplayObject* other) const {
    while (other && other != this)
        other = other->_parent;
    return other != nullptr;
}

void DisplayObject::removeFromParent() {
    if (_parent)
        parent()->removeChild(this);
}

bool DisplayObject::isShowing() const {
    return _visible && (_parent ? _parent->isShowing() : _isStage);
}

void DisplayObject::focusByKeyboard() {
    if (Stage* const root = stage())
        root->setFocus(Ref<DisplayObject>(this));
}

bool DisplayObject::isKeyboardStop() {
    const InputClient* const client = inputClient();
    // Either the flag or an input client that takes both focus and text makes a stop. An object
    // that is merely part of its parent for the pointer still qualifies; one switched off, or
    // inside a sprite that shuts its children off from the mouse, does not.
    const bool stop = _tabEnabled || (client && client->takesFocus() && client->acceptsText());
    if (!stop || _pointerRole == PointerRole::NONE || !isShowing())
        return false;
    // Only sprites have children.
    for (const DisplayObject* node = _parent; node; node = node->_parent)
        if (!static_cast<const Sprite*>(node)->mouseChildren())
            return false;
    return true;
}

double DisplayObject::mouseX() const {
    return globalToLocal(Stage::instance().input().pointer()).x;
}

double DisplayObject::mouseY() const {
    return globalToLocal(Stage::instance().input().pointer()).y;
}

// The box is level with the stage, so it takes in more than a turned shape: a 10 by 10 square at
// 45 degrees has a box about 14.1 wide.
bool DisplayObject::hitTestPoint(Point onStage, bool byShape) const {
    return byShape ? HitTester(onStage).touches(*this, globalMatrix()) : getBounds(nullptr).contains(onStage);
}

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    Stage::instance().input().startDrag(*this, lockCenter, bounds);
}

void DisplayObject::stopDrag() {
    StageInput& input = Stage::instance().input();
    // Also ends the drag of something inside this object, but leaves a drag elsewhere alone. With
    // nothing being dragged, the pointer is null and nothing happens.
    if (contains(input._drag.object.get()))
        input._drag = {};
}

bool DisplayObject::isTouchScrollingBlocked() const {
    return blocksTouchScrolling() || (_parent && _parent->isTouchScrollingBlocked());
}

void DisplayObject::listenerAdded(const EventKey& name) {
    if (name != DisplayEvent::ENTER_FRAME.key())
        return;
    FrameClock::subscribe(*this, [this] {
        dispatchEvent(DisplayEvent::ENTER_FRAME);
        // Asked after the event was sent, so the answer takes in listeners that came or went
        // during it.
        return hasEventListener(DisplayEvent::ENTER_FRAME);
    });
}

// Built from the children's outer extents, so unlike `localBounds` it leaves out hidden children
// and those that serve as masks.
const Extent& DisplayObject::innerExtent() const {
    if (!_innerExtent) {
        Extent extent = contentExtent();
        for (const auto& child : childNodes())
            extent.unite(child->outerExtent());
        _innerExtent = extent;
    }
    return *_innerExtent;
}

Extent DisplayObject::filteredExtent() const {
    Extent extent = innerExtent();
    if (!_effects)
        return extent;
    // Clip before filters, in the same order as the damage collector: a filter may spill past the
    // clip, and the margin has to cover that.
    if (_effects->clipRect)
        extent = extent.clippedTo(*_effects->clipRect);
    if (!extent.isEmpty())
        extent.margin += reachOf(_effects->filters);
    return extent;
}

const Extent& DisplayObject::outerExtent() const {
    if (_outerExtent)
        return *_outerExtent;
    if (!_visible || _masked)
        return _outerExtent.emplace();
    Extent extent = filteredExtent().transformed(_matrix);
    // A mask elsewhere in the tree can move without this object's hearing of it.
    const DisplayObject* mask = effects().mask.get();
    // In these three cases only the matrices of the mask and of this object are involved, and a
    // change to either drops this extent. For a mask elsewhere the extent stays unclipped, which
    // may be too large but not too small.
    if (mask && (!mask->_parent || mask->_parent == _parent || mask->_parent == this))
        extent = extent.clippedTo(maskMatrix().mapBounds(mask->localBounds()));
    return _outerExtent.emplace(extent);
}

void DisplayObject::invalidateMeasure() {
    if (_parent && _parent->_laysOutChildren)
        _parent->requestLayout();
}

// Through `invalidateMeasure` the request climbs from layout to layout, and ends at a parent that
// is not one or that is just laying out its children.
void DisplayObject::requestLayout() {
    if (_layingOut)
        return;
    if (!std::exchange(_layoutDue, true))
        Stage::instance().scheduleLayout(*this);
    // Told even when this one is due already, since the layout around may have run since with the measure as it was.
    invalidateMeasure();
}

void DisplayObject::runLayout() {
    _layoutDue = false;
    // Only the outermost call ends the laying-out state: it finds the flag false and sets it back
    // to false, while a nested call finds it true and leaves it true.
    const bool outer = !std::exchange(_layingOut, true);
    layOutChildren();
    _layingOut = !outer;
}

void DisplayObject::invalidate() {
    _changes.content = true;
    _localBounds.reset();
    _innerExtent.reset();
    lookChanged();
}

// Leaves `whole` and `content` alone, so a cached picture can survive and only this area goes
// stale. The bounds are dropped all the same, since the part may have made the content larger.
void DisplayObject::invalidateExtent(const Extent& area) {
    _changes.part.unite(area);
    _localBounds.reset();
    _innerExtent.reset();
    propagateChange();
}

// Keeps the object's own bounds and inner extent, which do not depend on its place, alpha or mask.
void DisplayObject::lookChanged() {
    _changes.whole = true;
    propagateChange();
}

void DisplayObject::propagateChange() {
    // Runs to the root even past ancestors that are marked already, because their bounds may have
    // been read, and so stored again, since they were marked. For the object itself, the callers
    // drop the inner values when its content changed.
    for (DisplayObject* node = this; node; node = node->_parent) {
        node->_outerExtent.reset();
        if (node != this) {
            node->_localBounds.reset();
            node->_innerExtent.reset();
        }
        if (!std::exchange(node->_changes.any, true) && node->_isStage)
            Stage::instance().requestRender();
        // A change in a mask, or anywhere inside it, alters what the masked object shows. One that
        // is already marked and has no stored extent has nothing new to learn, and skipping it
        // also ends the recursion when two objects mask each other.
        if (DisplayObject* masked = node->_masked; masked && (!masked->_changes.whole || masked->_outerExtent))
            masked->lookChanged();
    }
}

} // namespace qb
