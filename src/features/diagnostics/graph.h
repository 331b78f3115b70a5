#pragma once

#include "platform/display/shape.h"

#include "ui/core/app_colors.h"
#include <deque>

namespace qb {

/// A bar graph of the newest samples, newest at the left, scaled to the largest one that it keeps.
class Graph : public Shape {
public:
    static constexpr Color COLOR = AppColors::ACCENT;
    static constexpr Color COLOR_MAX = 0x92C827;
    static constexpr Color COLOR_MIN = AppColors::WARNING;
    static constexpr double BAR_WIDTH = 2;
    static constexpr double BAR_STEP = 3;

    Graph(double width, double height);

    void add(double value);
    /// As many as fit, newest first.
    const std::deque<double>& values() const { return _values; }
    /// The colour of each kept bar, newest first.
    std::vector<Color> barColors() const;

    /// The frame that it draws in, whatever its bars reach.
    Size preferredSize() const override { return {_graphWidth, _graphHeight}; }

private:
    void redraw();

    const double _graphWidth;
    const double _graphHeight;
    std::deque<double> _values;
};

} // namespace qb
