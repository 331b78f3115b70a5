#pragma once

namespace qb {

/// The names of the two embedded fonts.
struct AppFontNames {
    AppFontNames() = delete;

    static constexpr const char* FREESET = "FreeSet"; // titles, tab labels and headings
    static constexpr const char* ARIAL = "ArialE";    // everything else
    static constexpr const char* TAHOMA_BITMAP = ARIAL;
    static constexpr const char* TAHOMA_BITMAP_12 = ARIAL;
    static constexpr const char* TAHOMA_BITMAP_9 = ARIAL;
    static constexpr const char* MYRIAD_BITMAP_8 = ARIAL;
    static constexpr const char* ARIAL_BITMAP = ARIAL;
};

/// The font sizes that screens share, in points.
struct AppFontSizes {
    AppFontSizes() = delete;

    static constexpr double TEXT = 12;          // body text, captions and labels
    static constexpr double TOOLBAR_TITLE = 24; // the title of the calendar and gantt toolbars
};

} // namespace qb
