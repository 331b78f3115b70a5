/*
 * Every new sample goes to the front, drops those that no longer fit, and has the whole graph
 * drawn afresh, since a new largest value changes the scale of all the bars.
 */
#include "features/diagnostics/graph.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double BACKGROUND_ALPHA = 0.3;

} // namespace

Graph::Graph(double width, double height) : _graphWidth(width), _graphHeight(height) {
    redraw();
}

void Graph::add(double value) {
    _values.push_front(value);
    // The first bar needs its own width and each further one a step: 100 pixels give 98 / 3 = 32
    // whole steps, so 33 bars.
    const auto fitting = static_cast<std::size_t>((_graphWidth - BAR_WIDTH) / BAR_STEP) + 1;
    while (_values.size() > fitting)
        _values.pop_back();
    redraw();
}

std::vector<Color> Graph::barColors() const {
    std::vector<Color> colors(_values.size(), COLOR);
    if (_values.empty())
        return colors;
    // The first of equal values wins, so a flat graph is all largest.
    colors[std::ranges::min_element(_values) - _values.begin()] = COLOR_MIN;
    colors[std::ranges::max_element(_values) - _values.begin()] = COLOR_MAX;
    return colors;
}

void Graph::redraw() {
    Graphics& drawing = graphics().clear().beginFill(0, BACKGROUND_ALPHA).drawRect(0, 0, _graphWidth, _graphHeight);
    drawing.endFill();
    const double largest = _values.empty() ? 0 : *std::ranges::max_element(_values);
    // Without a positive value there is nothing to scale by, and the division below would be by
    // zero; the background stays alone.
    if (largest <= 0)
        return;
    const std::vector<Color> colors = barColors();
    for (std::size_t index = 0; index < _values.size(); ++index) {
        // With a height of 60 and a largest value of 30, a sample of 10 is 20 high and starts at y
        // = 40, so that it stands on the bottom edge.
        const double barHeight = _graphHeight * _values[index] / largest;
        drawing.beginFill(colors[index])
            .drawRect(index * BAR_STEP, _graphHeight - barHeight, BAR_WIDTH, barHeight)
            .endFill();
    }
}

} // namespace qb
