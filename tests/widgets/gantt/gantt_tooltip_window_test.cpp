/*
 * Takes one tooltip window through a series of texts and then through showing, clicking and hiding
 * its edit button. Several steps are measured against a size taken earlier, so their order
 * matters.
 */
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "widgets/gantt/tooltip/gantt_tooltip_window.h"

namespace qb::test {
namespace {

using GanttTooltip = UiFixture;

TEST_F(GanttTooltip, FitsItsTextWrapsLongLinesAndShowsTitlesAsTheyAre) {
    const auto window = add<GanttTooltipWindow>();
    window->setLable("<b>Cut</b> & <i>grade</i>\nStart: 05.03.2024");
    EXPECT_TRUE(find("<b>Cut</b> & <i>grade</i>\nStart: 05.03.2024")) << "markup in a title stays text";
    // Kept for two later checks: the window is this wide plus padding on both sides, and "Short"
    // must come out narrower.
    const double shortWidth = window->content()->width();
    EXPECT_LT(shortWidth, GanttTooltipWindow::MAX_WIDTH);
    EXPECT_EQ(window->width(), shortWidth + 2 * Window::PADDING);

    // With no space to break at, a height above 40 shows that a single long word is split too.
    window->setLable(std::string(120, 'w'));
    EXPECT_EQ(window->content()->width(), GanttTooltipWindow::MAX_WIDTH + 15);
    const double wrappedHeight = window->content()->height();
    EXPECT_GT(wrappedHeight, 40);
    window->setLable("Short");
    EXPECT_LT(window->content()->width(), shortWidth) << "a short text after a long one shrinks the box again";

    // Taken while "Short" is the text, because the height also depends on the text.
    const double plain = window->content()->height();
    int edits = 0;
    window->on(GanttTooltipWindow::EVENT_EDIT_CLICK, window.get(), [&edits] { ++edits; });
    window->setShowEditButton(true);
    EXPECT_EQ(window->content()->height(), plain + 40);
    const auto& button = *window->editButton();
    EXPECT_EQ(button.x() + button.width(), window->content()->width() - 10);
    EXPECT_EQ(button.y() + button.height(), window->content()->height() - 10);
    click(window->editButton());
    EXPECT_EQ(edits, 1);
    window->setShowEditButton(false);
    EXPECT_EQ(window->content()->height(), plain);
}

} // namespace
} // namespace qb::test
