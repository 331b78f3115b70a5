#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qb {

/// The time scale of the gantt timeline: eighteen zoom levels from quarter hours ("h0") to years ("y2"), the units of
/// its two header rows and their texts. Times are ms since 1970; the calendar is the device's local one.
class GanttCalendarZoomUtil {
public:
    static constexpr int LEVELS = 18;
    static constexpr int MAX_ZOOM = LEVELS - 1;
    static constexpr std::array<std::string_view, 7> WEEK_DAYS{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                               "Thursday", "Friday", "Saturday"};
    static constexpr std::array<std::string_view, 12> MONTHS{"January",   "February", "March",    "April",
                                                             "May",       "June",     "July",     "August",
                                                             "September", "October",  "November", "December"};
    static constexpr std::array<double, 3> CELL_WIDTHS{625, 250, 125};
    static constexpr std::array<std::string_view, LEVELS> TYPES{"h0", "h1", "h2", "d0", "d1", "d2", "w0", "w1", "w2",
                                                                "m0", "m1", "m2", "q0", "q1", "q2", "y0", "y1", "y2"};

    static std::string_view getTypeFromZoom(int level) { return TYPES.at(level); }
    static double getCellWidthFromZoom(int level);
    /// The nominal length of the level's upper unit.
    static double getStepNumFromZoom(int level);
    /// The length of the upper unit, named by its letter, that holds the time.
    static double getZoomSize(char letter, double time);
    /// The length of the lower header unit at the time.
    static double getZoomSizeDownPanel(std::string_view type, double time);
    /// Where the upper unit that holds the time begins, and where the next one does.
    static double unitStart(char letter, double time);
    static double nextUnitStart(char letter, double time);
    /// Where the lower unit that holds the time begins, and where the next one does; those of "y1" and "y2" follow
    /// `origin`, the first upper unit of the row.
    static double downUnitStart(std::string_view type, double time, double origin);
    static double nextDownUnitStart(std::string_view type, double time, double origin);
    /// The coarsest level whose units of 125 px hold the span in the width; always 0, 3, 6, 9, 12, 15 or 17.
    static int getMaxZoom(double from, double to, double width);
    /// The time since the start of the unit that encloses the time at the level.
    static double getOffsetForDate(double time, int level);
    static double valueToDateNum(double value, double width, double from, double to) {
        return value * (to - from) / width + from;
    }
    /// Whether the closed spans share a point.
    static bool isRangeInRange(double aFrom, double aTo, double bFrom, double bTo);
    static std::string getTitleFromType(double time, std::string_view type, unsigned dateFormat);
    static std::string getDownTitleFromType(double time, std::string_view type, unsigned dateFormat);
    /// The level for a unit of that length: the one that shows it whole.
    static int zoomForSpan(double span);
};

} // namespace qb
