#include "widgets/gantt/leftpanel/ui/gantt_left_panel_percent_picker.h"

#include "platform/text/plain_text_field.h"

#include <cmath>

namespace qb {

namespace {

constexpr Color FILL = 0x232930;
constexpr Color CURRENT = 0x48B7F1;
constexpr Color EDGE = 0x91989F;
constexpr Color LETTERS = 0xDCDCDC;
constexpr double HEIGHT = 30;

} // namespace

GanttLeftPanelPercentPicker::GanttLeftPanelPercentPicker(std::vector<int> values, Ref<GanttStyleItemVO> style)
    : NoScaleSprite(CELL_WIDTH * values.size(), HEIGHT), _values(std::move(values)), _style(std::move(style)) {}

void GanttLeftPanelPercentPicker::build() {
    NoScaleSprite::build();
    for (std::size_t index = 0; index < _values.size(); ++index) {
        const auto cell = add<Sprite>();
        cell->setButtonMode(true);
        cell->setX(index * CELL_WIDTH);
        const auto label = cell->add<PlainTextField>(
            TextStyle{.size = 12, .color = LETTERS}.with(_style->leftPanelPercentPickerTextFormat), AutoSize::LEFT);
        label->setText(std::to_string(_values[index]) + "%");
        label->setMouseEnabled(false);
        label->setPosition(std::round((CELL_WIDTH - label->width()) / 2), std::round((HEIGHT - label->height()) / 2));
        cell->on(MouseEvent::CLICK, this, [this, index] { pick(index); });
        _cells.push_back(cell);
    }
    update();
}

void GanttLeftPanelPercentPicker::setValue(double value) {
    std::size_t best = 0;
    for (std::size_t index = 1; index < _values.size(); ++index)
        if (std::abs(_values[index] - value) < std::abs(_values[best] - value))
            best = index;
    _index = best;
    update();
}

void GanttLeftPanelPercentPicker::pick(std::size_t index) {
    if (index == _index)
        return;
    _index = index;
    update();
    dispatchEvent(Event::CHANGE);
}

void GanttLeftPanelPercentPicker::update() {
    for (std::size_t index = 0; index < _cells.size(); ++index) {
        auto& pen = _cells[index]->graphics().clear();
        pen.lineStyle(1, EDGE).beginFill(index == _index ? CURRENT : FILL).drawRect(0, 0, CELL_WIDTH, HEIGHT).endFill();
    }
}

} // namespace qb
