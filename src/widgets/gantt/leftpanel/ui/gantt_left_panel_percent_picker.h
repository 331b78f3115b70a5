#pragma once

#include "ui/kit/no_scale_sprite.h"
#include "widgets/gantt/vo/gantt_style_item_vo.h"

#include <vector>

namespace qb {

/// A strip of percent values over a row of the table; picking another value than the current one announces
/// `Event::CHANGE`.
class GanttLeftPanelPercentPicker : public NoScaleSprite {
public:
    static constexpr double CELL_WIDTH = 40;

    GanttLeftPanelPercentPicker(std::vector<int> values, Ref<GanttStyleItemVO> style);

    const std::vector<int>& values() const { return _values; }
    int value() const { return _values.at(_index); }
    std::size_t index() const { return _index; }
    /// Takes the value nearest to the given one, the lower of two equally near.
    void setValue(double value);

    void update() override;

protected:
    void build() override;

private:
    void pick(std::size_t index);

    std::vector<int> _values;
    Ref<GanttStyleItemVO> _style;
    std::size_t _index = 0;
    std::vector<Ref<Sprite>> _cells;
};

} // namespace qb
