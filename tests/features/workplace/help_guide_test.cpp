#include "features/workplace/help_guide.h"
#include "support/ui_fixture.h"

namespace qb {
namespace {

using HelpGuides = test::UiFixture;

TEST_F(HelpGuides, EachSheetShowsEveryCalloutWithItsPicture) {
    struct Case {
        Ref<GuideSheet> sheet;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {make<HelpGuide>(),
         {"Find your way", "Contacts and chat", "Tidy up", "List or icons", "Add files", "Open a file"}},
        {make<CalendarHelpGuide>(), {"Choose a view", "Plan something", "Go to a day", "Learn more"}},
        {make<GanttHelpGuide>(), {"Tools", "Tasks", "Timeline"}},
    };
    for (const Case& c : cases) {
        scene().addChild(c.sheet);
        c.sheet->setSize(1280, 800);
        stage().screenshot();
        for (const std::string& title : c.titles)
            EXPECT_THAT(shownTexts(), testing::Contains(testing::StartsWith(title + "\n")));
        click({640, 400});
        EXPECT_FALSE(c.sheet->stage()) << c.titles[0];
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
