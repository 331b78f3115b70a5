#pragma once

#include "platform/display/shape.h"
#include "platform/input/mouse_event.h"

namespace qb {

/// A display object with children, which lie above its own drawing, the last one on top. It takes the pointer wherever
/// it or a child draws.
class Sprite : public Shape {
public:
    Sprite();
    ~Sprite() override;

    /// Makes a `T` and adds it on top.
    template <class T, class... Args> Ref<T> add(Args&&... args) {
        return addChild(make<T>(std::forward<Args>(args)...));
    }
    /// Takes the child from wherever it is and puts it on top. Returns it.
    template <class T> Ref<T> addChild(const Ref<T>& child) {
        const Ref<T> kept = child;
        addChildAt(kept, numChildren());
        return kept;
    }
    void addChild(DisplayObject* child) { addChildAt(child, numChildren()); }
    /// An index beyond either end means that end.
    void addChildAt(Ref<DisplayObject> child, int index);

    /// Does nothing for an empty reference, or for what is not a child.
    void removeChild(Ref<DisplayObject> child);
    void removeChildren();
    /// Adds the child when it is wanted and absent, and removes it when it is not wanted.
    void setChildPresent(const Ref<DisplayObject>& child, bool present);

    int numChildren() const { return static_cast<int>(_children.size()); }
    /// Bottom first. Copy the list before a loop that adds or removes.
    const std::vector<Ref<DisplayObject>>& children() const { return _children; }
    Ref<DisplayObject> getChildAt(int index) const { return _children.at(index); }
    Ref<DisplayObject> getChildByName(const std::string& name) const;
    /// -1 for what is not a child.
    int getChildIndex(const Ref<DisplayObject>& child) const;
    void setChildIndex(Ref<DisplayObject> child, int index);

    /// When false, whatever the pointer hits inside counts as a hit on this sprite.
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool enabled) { _mouseChildren = enabled; }

    /// A group keeps Tab and Shift+Tab among its own stops while the focus is inside it, as a window does.
    bool tabGroup() const { return _tabGroup || !_tabOrder.empty(); }
    void setTabGroup(bool group) { _tabGroup = group; }
    /// Whether the stops inside a stop are stops of the chain too, after it, as the buttons of a row that Tab visits
    /// itself. Otherwise what lies inside a stop belongs to it, as the knob of a slider does.
    bool tabChildren() const { return _tabChildren; }
    void setTabChildren(bool children) { _tabChildren = children; }
    /// A column of its own, such as a side column of the workplace: reading order takes its stops whole, in their own
    /// reading order, where it stands among the rest, so that columns side by side are read one after the other, left
    /// to right, rather than row by row across them.
    bool tabColumn() const { return _tabColumn; }
    void setTabColumn(bool column) { _tabColumn = column; }
    /// Keeps Tab from what lies under it while it shows, as a modal window's blocker keeps the pointer: with the focus
    /// beneath, Tab starts in the topmost group above it.
    bool tabBarrier() const { return _tabBarrier; }
    void setTabBarrier(bool barrier) { _tabBarrier = barrier; }
    /// The order in which Tab visits the group, in place of reading order. An entry that is not a stop itself stands
    /// for the stops inside it; an entry that is hidden or gone is passed over.
    const std::vector<Weak<DisplayObject>>& tabOrder() const { return _tabOrder; }
    void setTabOrder(const std::vector<Ref<DisplayObject>>& order);

private:
    static void announceStage(const Ref<DisplayObject>& node, bool onStage);
    void detach(const Ref<DisplayObject>& child);

    std::vector<Ref<DisplayObject>> _children;
    std::vector<Weak<DisplayObject>> _tabOrder;
    bool _mouseChildren = true;
    bool _tabGroup = false;
    bool _tabChildren = false;
    bool _tabBarrier = false;
    bool _tabColumn = false;
};

} // namespace qb
