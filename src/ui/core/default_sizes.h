#pragma once

namespace qb {

/// The standard heights and widths of controls, in pixels.
struct DefaultSizes {
    DefaultSizes() = delete;

    static constexpr int BUTTON_HEIGHT = 50;
    static constexpr int INPUT_HEIGHT = 40;
    static constexpr int CHECKBOX_HEIGHT = 30;
    static constexpr int PANEL_HEIGHT = 62;
    static constexpr int MIN_PANEL_WIDTH = 400;
    static constexpr int BLOG_COMMENTS_BUTTON_HEIGHT = 40;
    static constexpr double LIGHT_INPUT_HEIGHT = 30;
};

} // namespace qb
