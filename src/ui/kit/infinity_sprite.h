#pragma once

#include "platform/display/sprite.h"

namespace qb {

/// A container for content far larger than the screen: only the elements inside its show rectangle are on the display
/// tree. Its `x` and `y` are the view's offset and never move the sprite; its `width` and `height` are the content's.
///
/// It announces `Event::RESIZE` after adding and removing, and `Event::CHANGE` when an element came or went.
class InfinitySprite : public Sprite {
public:
    /// One piece of content. Its holder may move it, and then asks for an update.
    struct Element : Object {
        /// For a display that is made whenever it comes into view, at this place and size, and dropped when it leaves.
        Element(const Rect& frame, std::function<Ref<DisplayObject>()> create);
        /// For a display that exists, at its present place.
        explicit Element(Ref<DisplayObject> target, bool overAll = false, bool isShowAlways = false);

        double x;
        double y;
        /// Only for a made display; a target has its own.
        double width = 0;
        double height = 0;
        Ref<DisplayObject> target;
        std::function<Ref<DisplayObject>()> create;
        Ref<DisplayObject> createdTarget;
        /// Attached above the others, rather than below.
        bool overAll = false;
        bool isShowAlways = false;

        Rect frame() const {
            return target ? Rect{x, y, target->width(), target->height()} : Rect{x, y, width, height};
        }
    };
    using Elements = std::vector<Ref<Element>>;

    explicit InfinitySprite(const Rect& showRect = {}) : showRect(showRect) {}

    /// Each call updates every element, so add many at once.
    void addElement(const Ref<Element>& element) { addElements({element}); }
    void addElements(const Elements& elements);
    Ref<Element> addDisplayObject(const Ref<DisplayObject>& display, bool overAll = false, bool isShowAlways = false);
    void addDisplayObjects(const std::vector<Ref<DisplayObject>>& displays);
    void removeElement(Ref<Element> element);
    void removeDisplayObject(const Ref<DisplayObject>& display) { removeElement(getElementByDisplayObject(display)); }
    void removeAll();

    const Elements& elements() const { return _elements; }
    Ref<Element> getElementByDisplayObject(const Ref<DisplayObject>& display) const;

    /// Applies the show rectangle and updates every element.
    void update();
    void updateAllElemets();
    void updateElement(const Ref<Element>& element);
    void updateDisplayObject(const Ref<DisplayObject>& display) { updateElement(getElementByDisplayObject(display)); }

    double x() const override { return _offset.x; }
    void setX(double x) override { scrollTo({x, _offset.y}); }
    double y() const override { return _offset.y; }
    void setY(double y) override { scrollTo({_offset.x, y}); }
    void setXandY(double x, double y);
    double mouseX() const override { return Sprite::mouseX() - _offset.x; }

    /// What was set, or, while that is 0, the extent of the elements.
    double width() const override;
    void setWidth(double width) override { _size.width = width; }
    double height() const override;
    void setHeight(double height) override { _size.height = height; }

    /// Where the content's origin shows at offset 0, and how much shows. A change needs `update()`.
    Rect showRect;
    double minHeight = 1;

protected:
    void build() override;

private:
    void scrollTo(Point offset);
    /// Both return whether the element came or went.
    bool refresh(Element& element);
    bool setShown(Element& element, bool shown);
    bool inView(const Element& element) const;
    Rect extent() const;
    void contentChanged();

    Point _offset;
    Size _size;
    Ref<Sprite> _container;
    Elements _elements;
};

} // namespace qb
