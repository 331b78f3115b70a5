#pragma once

#include "ui/controls/lists/list.h"
#include "ui/controls/lists/list_renderer.h"

namespace qb {

class Checkbox;
class MaskShape;

/// What a check row is made from.
struct CheckItem {
    ItemLabel label;
    Value data;
    /// The nested rows, their class (`List::rowsOf<Class>()`) and a caption above them.
    std::vector<ListItem> list;
    List::RowMaker listRendererClass;
    std::string listLabel;
};

/// A row of a `ComplexList` with a check box. A click on its header folds its nested rows open or shut.
class ComplexListCheckRenderer : public ListRenderer {
public:
    explicit ComplexListCheckRenderer(const CheckItem& item);

    /// The nested rows.
    List::Rows items() const { return _list ? _list->items() : List::Rows(); }
    /// Nests one more, for rows that are not made from a `ListItem`.
    void addNestedRow(const List::Row& row);

    /// Clearing it clears the nested rows too.
    void setSelected(bool selected) override;
    /// Only the first height counts: it is the header's.
    void setSize(double width, double height) override;
    void remove() override;

    bool opened() const { return _opened; }
    void open() { fold(true); }
    void close() { fold(false); }

    /// Whether ticking the row also ticks and opens its nested rows.
    bool selectItemsOnSelect() const { return _selectItemsOnSelect; }
    void setSelectItemsOnSelect(bool select) { _selectItemsOnSelect = select; }
    bool animation() const { return _animation; }
    void setAnimation(bool animation) { _animation = animation; }

protected:
    /// The height of the open part below the header, for a nested list whose bottom lies there.
    static double openPartHeight(double nestedBottom);

    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;
    /// The header's shade answers the pointer by itself.
    void showHover(bool /*over*/) override {}
    /// Where the row is a stop itself, its ring runs round its header, and a key clicks the header's middle.
    Rect focusRing() const override { return headerRing(_origHeight); }
    void activateByKey() override { clickHeader(_origHeight); }
    virtual Ref<List> createList();

    double _origHeight = 0;
    Ref<Sprite> _bgCont;
    Ref<Checkbox> _check;
    /// These three exist only with nested rows.
    Ref<List> _list;
    Ref<Sprite> _listCont;
    Ref<MaskShape> _listMask;

private:
    void ensureList();
    void adopt(const List::Row& row);
    void onCheck();
    void fold(bool open);
    void setOpenHeight(double height);
    double openHeight() const { return _openHeight; }

    CheckItem _item;
    double _openHeight = 0;
    bool _opened = false;
    bool _selectItemsOnSelect = false;
    bool _animation = true;
};

} // namespace qb
