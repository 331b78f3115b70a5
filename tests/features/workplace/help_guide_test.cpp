#include "base/text.h"
#include "features/workplace/help_guide.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using namespace testing;

class HelpGuides : public test::UiFixture {};

// Each picture is drawn when it is first shown, so a glyph that the icon font lacks would only fail on the screen.
TEST_F(HelpGuides, EachShowsAllItsPicturesAndGoesOnTheFirstClick) {
    const std::vector<std::pair<Ref<GuideSheet>, std::vector<std::string>>> guides{
        {make<HelpGuide>(),
         {"Contacts and chat", "Tidy up", "List or icons", "Find your way", "Add files", "Open a file", "Learn more"}},
        {make<CalendarHelpGuide>(), {"Choose a view", "Plan something", "Learn more", "Go to a day"}},
        {make<GanttHelpGuide>(), {"Tools", "Tasks", "Timeline"}},
    };
    for (const auto& [guide, headings] : guides) {
        scene().addChild(guide);
        guide->setSize(1260, 780);
        screenshot("help-guide");
        const std::string shown = join(shownTexts(), "\n");
        for (const std::string& heading : headings)
            EXPECT_THAT(shown, HasSubstr(heading));
        click(Point{640, 20});
        EXPECT_FALSE(guide->parent());
    }
}

TEST_F(HelpGuides, TheSheetFollowsItsOwnersSize) {
    const auto guide = add<HelpGuide>();
    guide->setSize(1260, 780);
    guide->setSize(900, 600);
    EXPECT_EQ(guide->getBounds(nullptr).width, 900);
    EXPECT_EQ(pixel(Point{890, 590}), pixel(Point{10, 590}));
    const Rect learnMore = find("helpVisitToOutWebsite")->getBounds(nullptr);
    EXPECT_LE(learnMore.bottom(), 600 - 50 + 1);
    EXPECT_NEAR(learnMore.center().x, 450, 1);
}

} // namespace
} // namespace qb
