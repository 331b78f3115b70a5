/*
 * Places bars that overlap in time side by side within one day's column. The day is cut into
 * quarter-hour lines; each line counts the bars that cross it, the counts are evened out along
 * shared bars, and each bar then gets a width from its count and looks for a column free on its
 * lines.
 */
#include "widgets/calendar/hours/overlap_layout.h"

#include "base/numbers.h"
#include "widgets/calendar/hours/hour_scale.h"

#include <span>

namespace qb {

namespace {

using namespace hour_scale;

struct Line {
    int colums = 0;
    std::vector<bool> busy;

    bool isFree(int column) const { return column >= std::ssize(busy) || !busy[column]; }
    void take(int column) {
        busy.resize(std::max<std::size_t>(busy.size(), column + 1));
        busy[column] = true;
    }
};

/// A bar with the lines that cross it.
struct Entry {
    Rect* bar;
    std::span<Line> lines;

    // Comparing addresses works because the lines of a day lie in one vector.
    bool holds(const Line& line) const { return &line >= &lines.front() && &line <= &lines.back(); }
};

/// A bar that starts below the last line counts as lying on it.
std::span<Line> getTaskLines(const Rect& bar, std::span<Line> lines) {
    const int first = std::clamp(toInt(std::ceil(bar.y / QUARTER_HEIGHT)), 0, QUARTERS - 1);
    const int end = std::clamp(toInt(std::ceil(bar.bottom() / QUARTER_HEIGHT)), first + 1, QUARTERS);
    return lines.subspan(first, end - first);
}

/// From the top down, each line takes as many columns as the fullest line with which it shares a bar.
void setLinesMaxColums(std::span<Line> lines, const std::vector<Entry>& entries) {
    for (Line& line : lines)
        for (const Entry& entry : entries)
            if (entry.holds(line))
                for (const Line& other : entry.lines)
                    line.colums = std::max(line.colums, other.colums);
}

int takeFreeColumn(std::span<Line> lines) {
    for (int column = 0; column < lines.front().colums; ++column) {
        if (!std::ranges::all_of(lines, [column](const Line& line) { return line.isFree(column); }))
            continue;
        for (Line& line : lines)
            line.take(column);
        return column;
    }
    return 0;
}

} // namespace

void layOutOverlaps(std::vector<Rect>& bars, double columnX, double columnWidth) {
    std::vector<Line> lines(QUARTERS);
    std::vector<Entry> entries;
    for (Rect& bar : bars) {
        // Entries point into `bars` and `lines`, so neither vector may grow or be reordered from
        // here on.
        entries.push_back({&bar, getTaskLines(bar, lines)});
        for (Line& line : entries.back().lines)
            ++line.colums;
    }
    std::ranges::stable_sort(entries, {},
                             [](const Entry& entry) { return std::pair(entry.bar->y, entry.bar->height); });
    setLinesMaxColums(lines, entries);
    // In a column 200 wide, bars at 9:00–10:00 and 9:30–10:30 share two lines, so both become 100
    // wide; the earlier takes column 0 and the later column 1.
    for (const Entry& entry : entries) {
        entry.bar->width = columnWidth / entry.lines.back().colums;
        entry.bar->x = columnX + takeFreeColumn(entry.lines) * entry.bar->width;
    }
}

} // namespace qb
