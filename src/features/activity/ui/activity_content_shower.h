#pragma once

#include "features/activity/activity_item.h"
#include "ui/core/container.h"

namespace qb {

class ActivityListRenderer;
class List;
template <class Renderer, class Base> class ListOf;

/// The activity page's list: the entries newest first, one row for each run of entries about one file or calendar.
/// A row is filled once it comes near the view, so that opening a long feed costs what a page of it costs.
class ActivityContentShower : public Container {
public:
    /// Sorts everything held with the new entries and makes every row again.
    void addItems(const ActivityItems& items);
    void removeAll();
    const ActivityItems& items() const { return _items; }
    std::vector<Ref<ActivityListRenderer>> rows() const;

protected:
    void build() override;
    void draw() override;

private:
    void fillShownRows();
    /// The index of the first row whose bottom is not above `top`.
    int firstRowBelow(double top) const;

    ActivityItems _items;
    Ref<ListOf<ActivityListRenderer, List>> _list;
};

} // namespace qb
