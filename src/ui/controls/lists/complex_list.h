#pragma once

#include "ui/controls/lists/list.h"

namespace qb {

/// A list whose rows change their height. It announces `EventType::CHANGE_FILLED_HEIGHT` when its content has changed.
///
/// A long list may hold rows that are not made yet: each is made once the visible part, or a margin around it,
/// reaches it, or Up or Down lead the focus to it or past it, and stays. Till then a stand-in holds its room, so the
/// content is as high as with every row made.
class ComplexList : public List {
public:
    using HeightOf = std::function<double(int index)>;
    using MakeRow = std::function<Row(int index)>;

    void addRows(const Rows& rows) override;
    void removeItem(Row row) override;
    void removeAll() override;
    void replaceItemAt(int index, const Row& row) override;

    /// Adds `count` rows that `make` makes, with their index among these, when they come near the visible part.
    /// `heightOf` tells the height that `make` will give each.
    void addPendingRows(int count, const HeightOf& heightOf, MakeRow make);
    /// The rows not made yet. `items` holds a stand-in for each.
    int pendingRows() const { return _pendingRows; }

protected:
    void checkScroll() override;
    Row madeRowAt(int index) override;

private:
    void onRowResize(Event& event);
    void makeRowsInView();
    void makeRowsAround(double viewTop);

    int _pendingRows = 0;
    bool _making = false;
};

} // namespace qb
