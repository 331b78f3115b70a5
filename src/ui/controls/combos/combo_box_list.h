#pragma once

#include "ui/controls/combos/combo_box_list_renderer.h"
#include "ui/controls/lists/list_of.h"

namespace qb {

/// The drop-down of a combo box. It grows with its rows up to `visibleItems`, and scrolls beyond.
class ComboBoxList : public ListOf<ComboBoxListRenderer> {
public:
    ComboBoxList() { setRendererClass(rowsOf<ComboBoxListRenderer>()); }

    void addRows(const Rows& rows) override;
    void removeItem(Row row) override;
    void removeAll() override;

    /// Shows at the next change of the rows.
    int visibleItems() const { return _visibleItems; }
    void setVisibleItems(int count) { _visibleItems = count; }
    /// What the widest row needs.
    double listWidth() const { return _listWidth; }

protected:
    void draw() override;

private:
    void fitHeight();

    int _visibleItems = 5;
    int _listWidth = 0;
};

} // namespace qb
