#pragma once

#include "ui/controls/lists/list.h"

namespace qb {

/// The rows of an accordion's `Tab`. A pick always selects, and the selected row is scrolled to the top.
class TabList : public List {
public:
    struct Pick {
        Row item;
        bool isLongTap = false;
    };

    /// In place of the plain `Event::CHANGE` of other lists.
    static constexpr EventName<Pick> CHANGE{"change"};
    /// From its tab, when an animation has ended.
    static constexpr EventName<> RESIZE_COMPLETE{"resizeComplete"};

    TabList();

    double listHeight() const override;
    /// Keeps the scroller hidden and the rows at the top, while a tab's animation ends with every row shown.
    bool lockScrollVisible() const { return _lockScrollVisible; }
    void setLockScrollVisible(bool locked);

protected:
    void draw() override;
    void itemSelectedHandler(const Row& row) override;

private:
    void scrollToSelected();

    bool _lockScrollVisible = false;
};

} // namespace qb
