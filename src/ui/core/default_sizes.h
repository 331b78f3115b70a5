#pragma once

namespace qb {

/// The heights and widths that controls and screens share, in pixels. A size that one screen alone has stays in that
/// screen as a named constant.
struct DefaultSizes {
    DefaultSizes() = delete;

    static constexpr int BUTTON_HEIGHT = 50;
    static constexpr int INPUT_HEIGHT = 40;
    static constexpr int CHECKBOX_HEIGHT = 30;
    static constexpr int PANEL_HEIGHT = 62;
    static constexpr int MIN_PANEL_WIDTH = 400;
    static constexpr int BLOG_COMMENTS_BUTTON_HEIGHT = 40;
    static constexpr double LIGHT_INPUT_HEIGHT = 30;
    static constexpr double FORM_BUTTON_HEIGHT = 40;   // the buttons along the foot of forms
    static constexpr double SCROLL_BAR_WIDTH = 10;     // lists and calendar grids that place their own bar
    static constexpr double TOOLBAR_TITLE_HEIGHT = 40; // the title line of the calendar and gantt toolbars
};

} // namespace qb
