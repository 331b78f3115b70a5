#pragma once

#include "base/clock.h"
#include "ui/kit/no_scale_sprite.h"
#include "widgets/gantt/vo/gantt_style_item_vo.h"

#include <vector>

namespace qb {

/// A strip of percent values over a row of the table; a click on another value than the current one announces
/// `Event::CHANGE`. It hides itself a second after the pointer has left it.
class GanttLeftPanelPercentPicker : public NoScaleSprite {
public:
    static constexpr double DEFAULT_CELL_WIDTH = 40;
    static constexpr double DEFAULT_CELL_HEIGHT = 20;
    static constexpr double HIDE_PAUSE = 1000;

    GanttLeftPanelPercentPicker(std::vector<int> values, Ref<GanttStyleItemVO> style);

    const std::vector<int>& values() const { return _values; }
    int selectedValue() const { return _values.at(_selectedCellIndex); }
    /// Takes the value nearest to the given one, the lower of two equally near.
    void setSelectedValue(double value);
    std::size_t selectedCellIndex() const { return _selectedCellIndex; }
    void setSelectedCellIndex(std::size_t index);
    /// Shows it again, with no hide pending.
    void show();

    void update() override;

protected:
    void build() override;

private:
    void pick(std::size_t index);
    void hover(std::size_t index, bool over);

    std::vector<int> _values;
    Ref<GanttStyleItemVO> _style;
    std::size_t _selectedCellIndex = 0;
    /// The cell under the pointer, or the number of cells for none.
    std::size_t _hovered;
    std::vector<Ref<Sprite>> _cells;
    DelayedCall _hide;
};

} // namespace qb
