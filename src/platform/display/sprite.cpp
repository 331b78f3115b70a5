/*
 * Keeps a sprite's list of children and their links to the parent in step, and announces each
 * arrival and departure. Adding links the child first and announces it afterwards; removing
 * announces first and detaches last. Listeners run in between and may move the child themselves,
 * so `_parent`, `_beingRemoved` and `_onStage` are looked at again after an event before the work
 * goes on.
 */
#include "platform/display/sprite.h"

#include "base/lists.h"
#include "platform/display/effects.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"

#include <QScopeGuard>

namespace qb {

Sprite::Sprite() {
    _childNodes = &_children;
    setMouseEnabled(true);
}

Sprite::~Sprite() {
    // `_children` is destroyed before the base class is, so the base must no longer reach it
    // through this pointer.
    _childNodes = nullptr;
    for (const auto& child : _children) {
        // Children that are held elsewhere live on without a parent, and no events are sent for
        // them.
        child->_parent = nullptr;
        child->_shownExtent = {};
        child->lookChanged();
    }
}

void Sprite::addChildAt(Ref<DisplayObject> child, int index) {
    if (child->_parent == this && !child->_beingRemoved)
        return setChildIndex(child, index);
    if (child->contains(this))
        throw std::invalid_argument("An object cannot be added to itself or to what it holds");
    child->removeFromParent();
    // A listener has given it a new place meanwhile, and has the last word.
    if (child->_parent)
        return;

    _children.insert(_children.begin() + std::clamp(index, 0, numChildren()), child);
    child->_parent = this;
    child->lookChanged();
    if (_laysOutChildren)
        requestLayout();
    child->dispatchEvent(DisplayEvent::ADDED);
    // A listener of ADDED may have taken the child away again.
    if (_onStage && child->_parent == this)
        announceStage(child, true);
}

void Sprite::removeChild(Ref<DisplayObject> child) {
    if (!child || child->_parent != this)
        return;
    // Listeners may remove the child themselves, or move it: then this removal has been overtaken.
    const bool announced = std::exchange(child->_beingRemoved, true);
    // Runs on every way out, also when a listener throws. detach clears `_beingRemoved`, so of
    // nested removals just the first to finish detaches.
    const auto finish = qScopeGuard([&] {
        if (child->_beingRemoved)
            detach(child);
    });
    if (!announced && child->_onStage)
        Stage::instance().input().leavingStage(*child);
    if (!announced && child->_beingRemoved)
        child->dispatchEvent(DisplayEvent::REMOVED);
    if (child->_beingRemoved && stage())
        announceStage(child, false);
}

void Sprite::detach(const Ref<DisplayObject>& child) {
    // base() points one past the element that the backward search found, hence the 1 taken off.
    _children.erase(std::find(_children.rbegin(), _children.rend(), child).base() - 1);
    child->_parent = nullptr;
    child->_beingRemoved = false;
    invalidateExtent(std::exchange(child->_shownExtent, {}));
    child->lookChanged();
    if (_laysOutChildren)
        requestLayout();
}

void Sprite::announceStage(const Ref<DisplayObject>& node, bool onStage) {
    // Clears the cache and sends the event only when the state really changes, so a repeated
    // announcement is silent.
    if (std::exchange(node->_onStage, onStage) != onStage) {
        if (node->_effects)
            node->_effects->cache.clear();
        node->dispatchEvent(onStage ? DisplayEvent::ADDED_TO_STAGE : DisplayEvent::REMOVED_FROM_STAGE);
    }
    // Walks a copy, since listeners may change the list, and passes over children that have left
    // or a node whose state has turned meanwhile.
    const auto children = node->childNodes();
    for (const auto& child : std::vector(children.begin(), children.end()))
        if (node->_onStage == onStage && child->_parent == node.get())
            announceStage(child, onStage);
}

void Sprite::removeChildren() {
    for (const auto& child : std::vector(_children.rbegin(), _children.rend()))
        removeChild(child);
}

void Sprite::setChildPresent(const Ref<DisplayObject>& child, bool present) {
    if (!present)
        removeChild(child);
    else if (child->_parent != this)
        addChild(child);
}

Ref<DisplayObject> Sprite::getChildByName(const std::string& name) const {
    return findFirst(_children, [&](const auto& child) { return child->name() == name; });
}

int Sprite::getChildIndex(const Ref<DisplayObject>& child) const {
    return indexOf(_children, child);
}

void Sprite::setTabOrder(const std::vector<Ref<DisplayObject>>& order) {
    _tabOrder.assign(order.begin(), order.end());
}

void Sprite::setChildIndex(Ref<DisplayObject> child, int index) {
    const int from = getChildIndex(child);
    if (from < 0)
        throw std::invalid_argument("Only a child has a place among the children");
    const int to = std::clamp(index, 0, numChildren() - 1);
    if (from == to)
        return;
    _children.erase(_children.begin() + from);
    // The index counts after the child is taken out: moving A to 2 in A, B, C gives B, C, A.
    _children.insert(_children.begin() + to, child);
    child->lookChanged();
    if (_laysOutChildren)
        requestLayout();
}

} // namespace qb
