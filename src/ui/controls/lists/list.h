#pragma once

#include "ui/controls/lists/i_list_renderer.h"
#include "ui/controls/lists/list_item.h"
#include "ui/controls/lists/scroller.h"

namespace qb {

class KeyboardEvent;
class RectangleShape;
class Separator;

/// Rows under one another, 100 by 100 at first, with a scroller while they overflow and a single or multiple selection.
/// It announces `Event::SELECT` whenever the single selection is set, and `Event::CHANGE` after a row was clicked. Up
/// and Down lead the focus from row to row, through the rows of the lists nested in its rows as through its own.
/// Screens use `ListOf`, which knows the class of its rows.
class List : public Container {
public:
    using Row = Ref<IListRenderer>;
    using Rows = std::vector<Row>;
    using RowMaker = std::function<Row(const ListItem&)>;

    List();

    /// Makes a row with the renderer function or, where that gives none, of the renderer class.
    Row addItem(const ListItem& item);
    /// `addRows` with this one row.
    void addRow(const Row& row);
    /// Adds rows at the end, and lays the list out once, after the last. Every row comes in here, so a list that does
    /// more for each new row overrides this alone.
    virtual void addRows(const Rows& rows);
    /// What is not in the list is ignored.
    virtual void removeItem(Row row);
    void removeItemAt(int index);
    /// Puts `row` in the place of the row at `index`, which is dropped as by `removeItem`; the single selection of that
    /// row passes to `row`, and nothing is announced.
    virtual void replaceItemAt(int index, const Row& row);
    /// Announces nothing.
    virtual void removeAll();
    /// Stable. `after` tells whether its first row must come after its second.
    void sortRows(const std::function<bool(const Row&, const Row&)>& after);

    const Rows& items() const { return _items; }
    int length() const { return static_cast<int>(_items.size()); }

    /// Empty in multiple mode, where each row knows for itself.
    const Row& selectedItem() const { return _selectedItem; }
    void setSelectedItem(Row row);
    /// 0 when nothing is selected.
    int selectedIndex() const;
    void setSelectedIndex(int index);
    bool allowMultipleSelection() const { return _allowMultipleSelection; }
    void setAllowMultipleSelection(bool allow);

    /// The height that is given to every row; until it is set, rows keep their own.
    double itemsHeight() const { return _itemsHeight; }
    void setItemsHeight(double height);
    /// The height that shows all rows.
    virtual double listHeight() const;
    /// `listHeight` of a list with so many rows of that height.
    static double heightOfRows(int count, double rowHeight);
    bool allowScroll() const { return _allowScroll; }
    void setAllowScroll(bool allow);
    /// Jumps at once.
    void scrollToY(double y);
    /// Governs the rows that are added afterwards.
    bool useSeparators() const { return _useSeparators; }
    void setUseSeparators(bool use) { _useSeparators = use; }

    template <class Renderer> static RowMaker rowsOf() {
        return [](const ListItem& item) { return make<Renderer>(item); };
    }
    void setRendererClass(RowMaker maker) { _rendererClass = std::move(maker); }
    void setRendererFunction(RowMaker maker) { _rendererFunction = std::move(maker); }

    const Ref<Sprite>& cont() const { return _cont; }
    /// The scroll bar, made the first time that it is asked for or that the rows overflow: most lists never scroll.
    const Ref<Scroller>& scroll();

protected:
    static constexpr double FIRST_ROW_Y = 2;

    void build() override;
    void draw() override;
    virtual void itemSelectedHandler(const Row& row);
    virtual void redrawItems(int startIndex = 0);
    /// The invisible ground that catches the pointer between the rows.
    virtual void redrawContBg();
    virtual void checkScroll();
    /// The row at `index`, made first where the list holds a stand-in for it.
    virtual Row madeRowAt(int index) { return _items.at(index); }

    Ref<RectangleShape> _contMask;
    Ref<Sprite> _cont;
    Rows _items;
    /// One above the first row, then one below each.
    std::vector<Ref<Separator>> _separators;
    Row _selectedItem;
    double _firstRowY = FIRST_ROW_Y;
    bool _allowScroll = true;

private:
    void showFocusedRow(const Event& event);
    void onRowKey(KeyboardEvent& event);
    /// The nearest stop past `from` among the rows that the rows from `index` on stand for (each itself, then the rows
    /// nested in it), walking down for a `step` of 1 and up for -1; without `from`, the first row walked counts too.
    Row nearestStop(int index, const DisplayObject* from, int step);
    void join(const Row& row);
    void prepare(const Row& row);
    void addSeparator();
    void placeRow(int index);
    void placeRows(int startIndex);
    void drop(const Row& row);

    Ref<Scroller> _scroll;
    RowMaker _rendererClass;
    RowMaker _rendererFunction;
    double _itemsHeight = 0;
    double _rowWidth = 0;
    /// Of the ground that is drawn now.
    Size _contBgSize;
    bool _allowMultipleSelection = false;
    bool _useSeparators = true;
    /// As of the latest click inside the list.
    bool _shiftKey = false;
};

} // namespace qb
