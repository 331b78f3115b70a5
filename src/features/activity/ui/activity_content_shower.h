#pragma once

#include "features/activity/activity_item.h"
#include "ui/core/container.h"

namespace qb {

class ActivityListRenderer;
class List;
template <class Renderer, class Base> class ListOf;

/// The activity page's list: the entries newest first, one row for each run of entries about one file or calendar.
class ActivityContentShower : public Container {
public:
    /// Sorts everything held with the new entries and builds every row again.
    void addItems(const ActivityItems& items);
    void removeAll();
    const ActivityItems& items() const { return _items; }
    std::vector<Ref<ActivityListRenderer>> rows() const;

protected:
    void build() override;
    void draw() override;

private:
    ActivityItems _items;
    Ref<ListOf<ActivityListRenderer, List>> _list;
};

} // namespace qb
