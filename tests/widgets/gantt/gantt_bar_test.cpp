/*
 * Checks one timeline bar without a chart around it: the day label, the progress shading read back
 * from drawn pixels, the resize zones at its ends, and how presses become clicks, double clicks or
 * ticks. place() puts each bar at stage point (100, 100), so a stage x of 150 is 50 px into the
 * bar and y 115 is the middle of its 30 px height. The click tests move time with advance(),
 * because a click is reported only after a pause.
 */
#include "widgets/calendar/tool_event.h"
#include "widgets/gantt/gantt_fixture.h"

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr double CLICK_PAUSE = GanttCalendarTaskTool::CLICK_PAUSE;

/// Bars on their own, 30 px high, at the stage's corner.
class GanttBar : public GanttFixture {
protected:
    // The width comes from the caller and not from the item's dates, so the pixel positions in the
    // tests do not depend on a zoom level.
    Ref<GanttCalendarTaskTool> place(const Ref<GanttTaskItemVO>& item, double width,
                                     std::string_view mode = "mode_normal") {
        const auto made = addAt<GanttCalendarTaskTool>({100, 100}, item, make<GanttStyleItemVO>(), mode);
        made->setWidth(width);
        made->setHeight(GanttStyleItemVO::CELL_HEIGHT);
        return made;
    }

    // Adds the three colour channels, from 0 for black to 765 for white, so that a lower sum means
    // a darker spot whatever the hue.
    static double brightness(Point spot) {
        const Color color = pixel(spot);
        return ((color >> 16) & 0xFF) + ((color >> 8) & 0xFF) + (color & 0xFF);
    }
};

TEST_F(GanttBar, TheLabelCountsWholeDaysAndAMilestoneHasNone) {
    struct Case {
        const char* end;
        const char* label;
    };
    // Part days are dropped, but the label never goes below one: half an hour is "1 day", 45.6
    // hours are still "1 day", and two days and 23 hours are "2 days".
    const Case cases[] = {{"2024-03-10 00:30", "1 day"},
                          {"2024-03-11", "1 day"},
                          {"2024-03-11 21:36", "1 day"},
                          {"2024-03-12", "2 days"},
                          {"2024-03-12 23:00", "2 days"}};
    for (const Case& step : cases)
        EXPECT_EQ(place(task("Edit", "2024-03-10", step.end), 100)->label(), step.label) << step.end;
    EXPECT_EQ(GanttCalendarTaskTool::dayCount(NAN, NAN), "1 day");
    const auto milestone = task("Review", "2024-03-10", "2024-03-10");
    milestone->isMileStone = true;
    EXPECT_EQ(place(milestone, 0)->label(), "");
}

TEST_F(GanttBar, ProgressShadesItsShareOfTheBox) {
    const auto half = task("Edit", "2024-03-10", "2024-03-12");
    half->color = 0xFFFFFF;
    half->setProgress(50);
    const auto bar = place(half, 200);
    // At 50 percent the shading of a 200 px bar ends at stage x 200, so 150 lies inside it and 250
    // beyond it.
    EXPECT_LT(brightness({150, 115}), brightness({250, 115})) << "the first half is shaded";
    half->setProgress(0);
    bar->update();
    const double plain = brightness({250, 115});
    EXPECT_EQ(brightness({150, 115}), plain);
    half->setProgress(100);
    bar->update();
    EXPECT_LT(brightness({250, 115}), plain) << "shaded over the whole width";
    EXPECT_EQ(brightness({150, 115}), brightness({250, 115}));
}

TEST_F(GanttBar, ResizeZonesNarrowOnShortBarsAndRestInDeleteMode) {
    const auto edit = task("Edit", "2024-03-10", "2024-03-12");
    std::vector<std::string> sides;
    const auto bar = place(edit, 20);
    bar->on(GanttCalendarToolEvent::RESIZE_TOOL_DOWN, bar.get(),
            [&](const std::string& side) { sides.push_back(side); });
    // The bar covers x 100 to 120, so these presses fall 1 px inside each end and then in the
    // middle, which belongs to neither zone.
    click({101, 115});
    click({119, 115});
    click({110, 115});
    EXPECT_THAT(sides, ElementsAre("start", "end")) << "4 px at each end of a 20 px bar";
    sides.clear();
    bar->setWidth(50);
    // On the 50 px bar, 109 and 141 both lie 9 px from an end. Zones of 4 px would miss them.
    click({109, 115});
    click({141, 115});
    click({125, 115});
    EXPECT_THAT(sides, ElementsAre("start", "end")) << "10 px from 50 px on";

    int presses = 0;
    bar->on(ToolEvent::TOOL_DOWN, bar.get(), [&presses] { ++presses; });
    sides.clear();
    bar->setMode("mode_delete");
    click({101, 115});
    EXPECT_THAT(sides, IsEmpty());
    EXPECT_EQ(presses, 1) << "the press falls to the box";
}

TEST_F(GanttBar, ClicksAreCountedOnTheBarAndTickItInDeleteMode) {
    const auto edit = task("Edit", "2024-03-10", "2024-03-12");
    const auto bar = place(edit, 200);
    GanttTaskItems clicks;
    GanttTaskItems doubles;
    GanttTaskItems ticks;
    bar->on(GanttCalendarToolEvent::TOOL_CLICK, bar.get(), [&](const auto& item) { clicks.push_back(item); });
    bar->on(GanttCalendarToolEvent::TOOL_DOUBLE_CLICK, bar.get(), [&](const auto& item) { doubles.push_back(item); });
    bar->on(GanttCalendarToolEvent::TOOL_SELECTED, bar.get(), [&](const auto& item) { ticks.push_back(item); });
    // The second click comes 400 ms after the first. If the pause ran from the first release, the
    // double click would be reported 100 ms later and not after a full pause.
    click(bar);
    advance(400);
    click(bar);
    advance(CLICK_PAUSE - 1);
    EXPECT_THAT(doubles, IsEmpty()) << "the pause runs from the last release";
    advance(1);
    EXPECT_THAT(doubles, ElementsAre(edit));
    // A third quick click joins the same series, which still gives one double click and no single
    // one.
    for (int count = 0; count < 3; ++count)
        click(bar);
    advance(CLICK_PAUSE);
    EXPECT_THAT(doubles, ElementsAre(edit, edit));
    click(bar);
    advance(CLICK_PAUSE);
    EXPECT_THAT(clicks, ElementsAre(edit));

    bar->setMode("mode_delete");
    click(bar);
    EXPECT_TRUE(edit->selected());
    // A second tick takes the first one back, and both are reported.
    click(bar);
    EXPECT_FALSE(edit->selected());
    EXPECT_THAT(ticks, ElementsAre(edit, edit)) << "at once, with no pause";
    advance(CLICK_PAUSE);
    EXPECT_THAT(clicks, ElementsAre(edit));
    EXPECT_THAT(doubles, ElementsAre(edit, edit));
}

} // namespace
} // namespace qb::test
