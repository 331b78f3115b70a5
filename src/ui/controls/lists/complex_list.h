#pragma once

#include "ui/controls/lists/list.h"

namespace qb {

/// A list whose rows change their height. It announces `EventType::CHANGE_FILLED_HEIGHT` when its content has changed.
///
/// A long list may hold rows that are not made yet: they are made, in order, once the visible part and a margin below
/// it reach them, and stay made. Until then each takes the height that it will have, so the scroller spans them all.
class ComplexList : public List {
public:
    using HeightOf = std::function<double(int index)>;
    using MakeRow = std::function<Row(int index)>;

    void addRows(const Rows& rows) override;
    void removeItem(Row row) override;
    /// Forgets the rows that are not made too.
    void removeAll() override;

    /// Stands for `count` rows after those in the list, which gets no other rows while any of them is waiting.
    /// `heightOf` must tell the height that `make` gives the row of that index.
    void addPendingRows(int count, HeightOf heightOf, MakeRow make);
    /// Of those given to `addPendingRows`, the ones not made yet.
    int pendingRows() const { return _pending.count - _pending.next; }
    /// With the rows not made yet.
    double listHeight() const override;

protected:
    void checkScroll() override;

private:
    struct Pending {
        int count = 0;
        int next = 0;
        HeightOf heightOf;
        MakeRow make;
        /// Of the rows not made yet, each with the gap below it.
        double height = 0;
    };

    void onRowResize(Event& event);
    void makeRowsInView();
    double visibleBottom();

    Pending _pending;
    bool _making = false;
};

} // namespace qb
