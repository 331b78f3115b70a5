#pragma once

#include "ui/kit/calendar_no_scale_sprite.h"

namespace qb {

/// Stacks its items from top to bottom at its own width, and is as high as they are together.
class ItemsContainer : public CalendarNoScaleSprite {
public:
    using Items = std::vector<Ref<DisplayObject>>;

    const Items& items() const { return _items; }
    /// Each call restacks, so add many at once.
    void addItem(const Ref<DisplayObject>& item) { addItems({item}); }
    void addItems(const Items& items);
    void removeItem(Ref<DisplayObject> item);
    void removeAllItems();

    void draw() override;

private:
    void release(const Ref<DisplayObject>& item);
    void onItemResize(Event& event);

    Items _items;
    const DisplayObject* _beingSized = nullptr;
};

} // namespace qb
