#pragma once

#include "base/event_dispatcher.h"
#include "base/geometry.h"
#include "platform/display/display_event.h"
#include "platform/display/extent.h"
#include "platform/display/filters.h"

#include <optional>
#include <span>
#include <string>

class QPainter;

namespace qb {

class InputClient;
class Sprite;
class Stage;
class ToolTipManager;

/// A node of the display tree: it has a place, a look, and perhaps a part in pointer and keyboard input.
class DisplayObject : public EventDispatcher {
public:
    ~DisplayObject() override;

    // Place and size. A value that is not a finite number is ignored.

    virtual double x() const { return _place.x; }
    virtual void setX(double x);
    virtual double y() const { return _place.y; }
    virtual void setY(double y);
    void setPosition(double x, double y);
    /// The size of the drawn bounds in the parent's coordinates. Writing it scales the object.
    virtual double width() const;
    virtual void setWidth(double width);
    virtual double height() const;
    virtual void setHeight(double height);
    /// A negative scale mirrors.
    virtual double scaleX() const { return _place.scaleX; }
    virtual void setScaleX(double scale);
    virtual double scaleY() const { return _place.scaleY; }
    virtual void setScaleY(double scale);
    /// Degrees, clockwise.
    double rotation() const { return _place.rotation; }
    void setRotation(double degrees);

    /// From this object's coordinates to its parent's, and to the stage's.
    const Matrix& matrix() const { return _matrix; }
    Matrix globalMatrix() const;
    Point localToGlobal(Point point) const { return globalMatrix().map(point); }
    Point globalToLocal(Point point) const { return globalMatrix().inverted().map(point); }

    /// Around all that is drawn, also transparent fills and hidden children; masks, clips and filters play no part.
    Rect localBounds() const;
    /// The same in the coordinates of `space`, or of the stage for null.
    Rect getBounds(const DisplayObject* space) const;

    // Look

    bool visible() const { return _visible; }
    virtual void setVisible(bool visible);
    /// An object at alpha 0 still takes the pointer.
    double alpha() const { return _alpha; }
    virtual void setAlpha(double alpha);

    /// Only what the mask's shape covers, at whatever alpha, is shown and takes the pointer. A mask is not drawn itself
    /// while it serves. One without a parent is placed as if it were a sibling.
    Ref<DisplayObject> mask() const;
    void setMask(const Ref<DisplayObject>& mask);
    /// The cheapest mask: a rectangle in this object's own coordinates.
    std::optional<Rect> clipRect() const;
    void setClipRect(std::optional<Rect> clip);

    const Filters& filters() const;
    void setFilters(Filters filters);
    const ColorTransform& colorTransform() const;
    void setColorTransform(const ColorTransform& transform);
    BlendMode blendMode() const;
    void setBlendMode(BlendMode mode);
    /// Keeps the painted pixels and paints again only what changes: for drawings that are costly to paint.
    bool cacheAsBitmap() const;
    void setCacheAsBitmap(bool cache);
    /// Nine-slice scaling: only this part stretches both ways, and the corners around it keep their size.
    std::optional<Rect> scale9Grid() const;
    void setScale9Grid(std::optional<Rect> grid);

    // Tree

    /// Null without a parent.
    Sprite* parent() const;
    /// Null while off the stage. `Stage::instance()` is always there.
    Stage* stage() const;
    /// Whether `other` is this object or lies somewhere inside it.
    bool contains(const DisplayObject* other) const;
    template <class T> bool contains(const Ref<T>& other) const { return contains(other.get()); }
    /// This object or its nearest ancestor that is a `T`, or null.
    template <class T> T* closest() {
        for (DisplayObject* node = this; node; node = node->_parent)
            if (T* found = dynamic_cast<T*>(node))
                return found;
        return nullptr;
    }
    /// Does nothing without a parent.
    void removeFromParent();
    /// On the stage, and neither hidden itself nor inside something hidden.
    bool isShowing() const;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    /// The hint that is registered for this object. Showing it is the tool-tip layer's business, and only that layer
    /// sets it, so that no control carries a hint that never shows.
    const std::string& toolTip() const { return _toolTip; }
    /// The plain text that this very object shows, if any.
    virtual std::string shownText() const { return {}; }

    // Input

    /// The pointer, in this object's coordinates.
    virtual double mouseX() const;
    virtual double mouseY() const;
    /// Whether this object is a target of pointer events; the pointer passes through one that is switched off. Until
    /// this is set either way, a shape or picture is just a part of its parent, which gets the events.
    bool mouseEnabled() const { return _pointerRole == PointerRole::TARGET; }
    void setMouseEnabled(bool enabled) { _pointerRole = enabled ? PointerRole::TARGET : PointerRole::NONE; }
    /// With this, a second quick click is a `DOUBLE_CLICK` instead of a `CLICK`.
    bool doubleClickEnabled() const { return _doubleClickEnabled; }
    void setDoubleClickEnabled(bool enabled) { _doubleClickEnabled = enabled; }
    /// Shows the hand cursor over this object and its children.
    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool buttonMode) { _buttonMode = buttonMode; }

    /// A stop of the focus chain, which Tab and Shift+Tab visit. Editable text is one by itself.
    bool tabEnabled() const { return _tabEnabled; }
    void setTabEnabled(bool enabled) { _tabEnabled = enabled; }
    /// Whether Tab may lead here now: a stop that is showing and that the pointer could reach.
    bool isKeyboardStop();
    /// What Tab does to the stop that it leads to: gives it the focus. A control whose focus belongs to a part of it,
    /// such as its text entry, passes it on.
    virtual void focusByKeyboard();
    /// Whether the drawn shape, or else the bounding box, covers a point of the stage.
    bool hitTestPoint(Point onStage, bool byShape = true) const;

    /// Follows the pointer until `stopDrag`. `bounds` limits the position, in the parent's coordinates; `lockCenter`
    /// puts the origin under the pointer. One object is dragged at a time.
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = {});
    void stopDrag();

    /// Whether a finger on this object, or inside it, is meant for it rather than for scrolling what surrounds it.
    virtual bool blocksTouchScrolling() const { return false; }
    /// Asks this object and all its ancestors.
    bool isTouchScrollingBlocked() const;

    /// Set for objects that react to keys and the pointer by themselves, as text fields do.
    virtual InputClient* inputClient() { return nullptr; }

    // Layout

    /// The size that it asks of a layout that holds it: by default the size it has. A layout box derives its own from
    /// its children.
    virtual Size preferredSize() const { return {width(), height()}; }
    /// Says that `preferredSize` may have changed, so that the layout that holds it runs again before the next frame.
    /// Text, a container's size and a change of visibility say so by themselves.
    void invalidateMeasure();

protected:
    DisplayObject();

    /// Makes this object a layout: a child added, removed or reordered, and a change of a child's measure, then call
    /// `requestLayout`.
    void setLaysOutChildren() { _laysOutChildren = true; }
    /// Has `layOutChildren` run before the next frame, once however often it is asked; a layout's own measure changes
    /// with that of its children, so the layouts around it are told as well, each time.
    void requestLayout();
    /// Runs `layOutChildren` now. What the children report meanwhile is their layout's own doing and asks for nothing.
    void runLayout();
    /// Places and sizes the children; for a layout.
    virtual void layOutChildren() {}

    // What a new kind of leaf provides, all in its own coordinates.

    /// The painter comes with transform, opacity and clip set and a pen one stage pixel wide, and is restored
    /// afterwards. Its transform leads all the way to device pixels.
    virtual void paint(QPainter&) const {}
    /// Whether `paint` now covers the whole of `contentBounds` with opaque pixels. The stage asks only the objects that
    /// were given to `Stage::addOpaque`.
    virtual bool paintsOpaque() const { return false; }
    virtual Rect contentBounds() const { return {}; }
    /// Override where painting spills over the bounds.
    virtual Extent contentExtent() const { return {contentBounds()}; }
    virtual bool hitTestContent(Point point) const { return contentBounds().contains(point); }
    /// Call when the content, or its bounds, changed.
    void invalidate();
    /// Call when only this part of the content changed.
    void invalidate(const Rect& area) { invalidateExtent({area}); }

    EventDispatcher* eventParent() const override;
    void listenerAdded(const EventKey& name) override;

private:
    friend class DamageCollector;
    friend class Graphics;
    friend class HitTester;
    friend class Renderer;
    friend class Sprite;
    friend class Stage;
    friend class ToolTipManager;

    enum class PointerRole : std::uint8_t { PART_OF_PARENT, TARGET, NONE };

    struct Placement {
        double x = 0;
        double y = 0;
        double scaleX = 1;
        double scaleY = 1;
        double rotation = 0;
    };
    struct Effects;

    void setToolTip(std::string text) { _toolTip = std::move(text); }

    /// What changed since the last frame.
    struct Changes {
        bool any = true;
        /// Place or look: a cached picture of the content may still serve.
        bool whole = true;
        bool content = true;
        Extent part;
    };

    std::span<const Ref<DisplayObject>> childNodes() const;
    const Effects& effects() const;
    Effects& editEffects();
    template <class T> void setEffect(T Effects::*field, T value);
    void scaleTo(double size, bool across);
    void place(double Placement::*field, double value);
    Matrix matrixTo(const DisplayObject* space) const;
    /// From the mask's coordinates to those of this object's parent.
    Matrix maskMatrix() const;
    /// In this object's coordinates, before and after its clip and filters; then in the parent's, masked.
    const Extent& innerExtent() const;
    Extent filteredExtent() const;
    const Extent& outerExtent() const;

    void invalidateExtent(const Extent& area);
    void lookChanged();
    void propagateChange();

    DisplayObject* _parent = nullptr;
    DisplayObject* _masked = nullptr;
    const std::vector<Ref<DisplayObject>>* _childNodes = nullptr;
    Changes _changes;
    mutable std::optional<Extent> _outerExtent;
    mutable std::optional<Extent> _innerExtent;
    mutable std::optional<Rect> _localBounds;
    /// The outer extent as of the last frame.
    Extent _shownExtent;
    Placement _place;
    Matrix _matrix;
    double _alpha = 1;
    std::unique_ptr<Effects> _effects;
    bool _visible = true;
    bool _isStage = false;
    /// Which of the two stage notices it had last.
    bool _onStage = false;
    bool _beingRemoved = false;
    bool _doubleClickEnabled = false;
    bool _buttonMode = false;
    bool _tabEnabled = false;
    bool _laysOutChildren = false;
    bool _layoutDue = false;
    bool _layingOut = false;
    PointerRole _pointerRole = PointerRole::PART_OF_PARENT;
    std::string _name;
    std::string _toolTip;
};

} // namespace qb
