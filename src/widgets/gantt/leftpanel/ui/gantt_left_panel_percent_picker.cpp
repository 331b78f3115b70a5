/*
 * Lays out one clickable cell for each percent value and reports when the user picks another.
 * Cells and values share their index, and an index equal to the number of values means no cell.
 * Each change of the choice or of the hovered cell ends in update(), which repaints the
 * backgrounds. The pending hide is held in _hide, so that show() and hover() can cancel it.
 */
#include "widgets/gantt/leftpanel/ui/gantt_left_panel_percent_picker.h"

#include "platform/text/plain_text_field.h"
#include "ui/core/app_colors.h"

#include <cmath>

namespace qb {

namespace {

constexpr Color PLAIN = AppColors::GRAY_9;
constexpr Color MARKED = 0xBBBBBB;

} // namespace

// The base reads the count before the vector is moved away, and _hovered reads the member, not the
// emptied parameter. This needs _values declared before _hovered.
GanttLeftPanelPercentPicker::GanttLeftPanelPercentPicker(std::vector<int> values, Ref<GanttStyleItemVO> style)
    : NoScaleSprite(DEFAULT_CELL_WIDTH * values.size(), DEFAULT_CELL_HEIGHT), _values(std::move(values)),
      _style(std::move(style)), _hovered(_values.size()) {}

void GanttLeftPanelPercentPicker::build() {
    NoScaleSprite::build();
    for (std::size_t index = 0; index < _values.size(); ++index) {
        const auto cell = add<Sprite>();
        cell->setButtonMode(true);
        cell->setX(index * DEFAULT_CELL_WIDTH);
        const auto label = cell->add<PlainTextField>(
            TextStyle{.size = 12, .color = AppColors::CHART_ITEM_TEXT}.with(_style->leftPanelPercentPickerTextFormat),
            AutoSize::LEFT);
        label->setText(std::to_string(_values[index]) + "%");
        label->setMouseEnabled(false);
        label->setPosition(std::round((DEFAULT_CELL_WIDTH - label->width()) / 2),
                           std::round((DEFAULT_CELL_HEIGHT - label->height()) / 2));
        cell->on(MouseEvent::CLICK, this, [this, index] { pick(index); });
        cell->on(MouseEvent::ROLL_OVER, this, [this, index] { hover(index, true); });
        cell->on(MouseEvent::ROLL_OUT, this, [this, index] { hover(index, false); });
        _cells.push_back(cell);
    }
    update();
}

// The strict comparison keeps the earlier cell on a tie: with 0, 25 and 50, a value of 12.5 picks
// 0.
void GanttLeftPanelPercentPicker::setSelectedValue(double value) {
    std::size_t best = 0;
    for (std::size_t index = 1; index < _values.size(); ++index)
        if (std::abs(_values[index] - value) < std::abs(_values[best] - value))
            best = index;
    setSelectedCellIndex(best);
}

void GanttLeftPanelPercentPicker::setSelectedCellIndex(std::size_t index) {
    // An index past the end takes the last cell. No event is sent from here; only pick() announces
    // a change.
    _selectedCellIndex = std::min(index, _values.size() - 1);
    update();
}

void GanttLeftPanelPercentPicker::show() {
    _hide.cancel();
    _hovered = _values.size();
    setVisible(true);
    update();
}

void GanttLeftPanelPercentPicker::pick(std::size_t index) {
    if (index == _selectedCellIndex)
        return;
    // The choice is stored first, so a listener already reads the new selectedValue().
    setSelectedCellIndex(index);
    dispatchEvent(Event::CHANGE);
}

void GanttLeftPanelPercentPicker::hover(std::size_t index, bool over) {
    // Going from one cell to the next, the roll out starts the pause and the roll over cancels it
    // here, so the strip stays open.
    _hide.cancel();
    _hovered = over ? index : _values.size();
    if (!over)
        _hide = delay(HIDE_PAUSE, {this, [this] { setVisible(false); }});
    update();
}

// Before build() there are no cells and nothing is painted; build() ends with a call that shows a
// choice made earlier.
void GanttLeftPanelPercentPicker::update() {
    for (std::size_t index = 0; index < _cells.size(); ++index) {
        const bool marked = index == _selectedCellIndex || index == _hovered;
        _cells[index]
            ->graphics()
            .clear()
            .beginFill(marked ? MARKED : PLAIN)
            .drawRect(0, 0, DEFAULT_CELL_WIDTH, DEFAULT_CELL_HEIGHT);
        _cells[index]->graphics().endFill();
    }
}

} // namespace qb
