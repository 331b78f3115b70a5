#include "features/workplace/help_guide.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/selection.h"
#include "support/fake_workplace.h"
#include "support/ui_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <set>

namespace qb {
namespace {

class HelpGuides : public test::UiFixture {
protected:
    void TearDown() override {
        Selection::setCurrent({});
        UiFixture::TearDown();
    }

    /// The shown place: an account, with a workspace and a project as deep as asked, each with the role.
    static Selection placeWith(UserRole role, int depth) {
        Selection place{.account = make<Account>(Value::record({{"id", 1}, {"name", "A"}}))};
        if (depth > 1)
            place.company = make<Company>(Value::record({{"id", 2}, {"name", "W"}}));
        if (depth > 2)
            place.project = make<Project>(Value::record({{"id", 3}, {"name", "P"}}));
        for (const Ref<Place>& level : std::initializer_list<Ref<Place>>{place.account, place.company, place.project})
            if (level)
                level->role = role;
        return place;
    }

    std::vector<std::string> headings() {
        std::vector<std::string> shown;
        for (const std::string& text : shownTexts())
            shown.push_back(text.substr(0, text.find('\n')));
        return shown;
    }
};

TEST_F(HelpGuides, EachSheetShowsEveryCalloutWithItsPicture) {
    Selection::setCurrent(placeWith(UserRole::OWNER, 3));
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

// Adding and deleting are offered where the role allows it; a step must not point at a tool that is not there.
TEST_F(HelpGuides, TheStepsAboutAddingAndDeletingShowOnlyToThoseWhoHaveTheTools) {
    const struct {
        UserRole role;
        int depth;
        bool editor;
    } cases[] = {
        {UserRole::OWNER, 3, true},         {UserRole::ADMIN_TIER_1, 3, true}, {UserRole::ADMIN_TIER_2, 3, true},
        {UserRole::ADMIN_TIER_3, 3, true},  {UserRole::USER, 3, false},        {UserRole::VIEWER, 3, false},
        {UserRole::ADMIN_TIER_3, 2, true},  {UserRole::USER, 2, false},        {UserRole::ADMIN_TIER_2, 1, true},
        {UserRole::ADMIN_TIER_3, 1, false}, {UserRole::NONE, 0, false}};
    for (const auto& c : cases) {
        Selection::setCurrent(c.depth ? placeWith(c.role, c.depth) : Selection{});
        const auto guide = add<HelpGuide>();
        guide->setSize(1280, 800);
        const std::string label = std::string(wireWord(c.role)) + " at depth " + std::to_string(c.depth);
        for (const char* step : {"Add files", "Tidy up"})
            EXPECT_EQ(testing::Value(headings(), testing::Contains(step)), c.editor) << label << ": " << step;
        EXPECT_THAT(headings(), testing::IsSupersetOf({"Find your way", "List or icons", "Open a file", "Learn more"}))
            << label;
        // The pictures that stay are placed as the table says.
        EXPECT_EQ(find("helpVisitToOutWebsite")->getBounds(nullptr).bottom(), 800 - 50);
        guide->removeFromParent();
    }
}

// The gantt lets only those who may add tasks add entries and drag bars; the others are told what they can do.
TEST_F(HelpGuides, TheGanttGuideTellsAViewerOnlyWhatHeCanDo) {
    const std::string adding = "Tools\nAdd tasks and milestones, and zoom the timeline.";
    const std::string dragging = "Timeline\nDrag a bar to move it, or its ends to change its length.";
    const std::string zooming = "Tools\nZoom the timeline, or go back to the calendar.";
    const std::string looking = "Timeline\nEach bar spans its task from start to finish.";
    const struct {
        UserRole role;
        int depth;
        bool editor;
    } cases[] = {{UserRole::OWNER, 3, true},   {UserRole::ADMIN_TIER_3, 2, true}, {UserRole::USER, 3, false},
                 {UserRole::VIEWER, 3, false}, {UserRole::VIEWER, 2, false},      {UserRole::ADMIN_TIER_3, 1, true},
                 {UserRole::VIEWER, 1, false}, {UserRole::NONE, 0, false}};
    for (const auto& c : cases) {
        Selection::setCurrent(c.depth ? placeWith(c.role, c.depth) : Selection{});
        const auto guide = add<GanttHelpGuide>();
        guide->setSize(1280, 800);
        const std::string label = std::string(wireWord(c.role)) + " at depth " + std::to_string(c.depth);
        const std::vector<std::string> shown = shownTexts();
        const std::vector<std::string> expected =
            c.editor ? std::vector{adding, dragging} : std::vector{zooming, looking};
        const std::vector<std::string> absent =
            c.editor ? std::vector{zooming, looking} : std::vector{adding, dragging};
        EXPECT_THAT(shown, testing::IsSupersetOf(expected)) << label;
        for (const std::string& text : absent)
            EXPECT_THAT(shown, testing::Not(testing::Contains(text))) << label;
        EXPECT_THAT(headings(), testing::UnorderedElementsAre("Tools", "Tasks", "Timeline")) << label;
        guide->removeFromParent();
    }
}

// The view switch of the calendar and the zoom buttons of the gantt are right-aligned on their pages: the steps about
// them follow the right edge at any width, rather than point at the page's title.
TEST_F(HelpGuides, TheStepsAboutTheToolsAtTheRightFollowTheRightEdge) {
    Selection::setCurrent(placeWith(UserRole::OWNER, 3));
    for (const auto& [sheet, picture] : {std::pair{Ref<GuideSheet>(make<CalendarHelpGuide>()), "calendar_view_switch"},
                                         {Ref<GuideSheet>(make<GanttHelpGuide>()), "gantt_tools"}}) {
        scene().addChild(sheet);
        for (const double width : {1024.0, 1280.0, 1920.0}) {
            sheet->setSize(width, 700);
            const Rect bounds = find(picture)->getBounds(nullptr);
            EXPECT_EQ(bounds.right(), width - 20) << picture << " at " << width;
            EXPECT_LT(bounds.y, 160) << picture;
        }
        sheet->removeFromParent();
    }
}

// The thumb and list switches of FILES keep to the window's right edge, the first as far from it as the picture about
// them: the tail has to rise at the picture's very edge to stand over a switch, not over the tag filter beside them.
TEST_F(HelpGuides, TheStepAboutListOrIconsPointsFromItsRightEdge) {
    Selection::setCurrent(placeWith(UserRole::OWNER, 3));
    const auto guide = add<HelpGuide>();
    for (const Size size : {Size{1004, 680}, Size{1260, 780}}) {
        guide->setSize(size.width, size.height);
        const Rect bounds = find("helpListViewIconView")->getBounds(nullptr);
        EXPECT_EQ(bounds.right(), size.width - 110) << size.width;
        EXPECT_EQ(pixel(Point{bounds.right() - 1, bounds.y + 4}), AppColors::GRAY_10) << size.width;
    }
}

// From the smallest window to a large one, no step lies over another: the workplace's sheet covers the window, the
// others their page, which leaves out the two columns, or is narrower still while both columns are open.
TEST_F(HelpGuides, NoStepCoversAnotherAtAnySize) {
    Selection::setCurrent(placeWith(UserRole::OWNER, 3));
    const std::vector<Size> windows{{1080, 650}, {1024, 700}, {1280, 720}, {1280, 800}, {1920, 1080}};
    const std::vector<Size> pages{{904, 620},  {1160, 720}, {1800, 1000}, {815, 715},
                                  {1475, 995}, {954, 564},  {614, 564}};
    const std::pair<Ref<GuideSheet>, std::vector<Size>> cases[] = {
        {make<HelpGuide>(), windows}, {make<CalendarHelpGuide>(), pages}, {make<GanttHelpGuide>(), pages}};
    for (const auto& [sheet, sizes] : cases) {
        scene().addChild(sheet);
        for (const Size size : sizes) {
            sheet->setSize(size.width, size.height);
            for (int first = 0; first < sheet->numChildren(); ++first) {
                for (int second = first + 1; second < sheet->numChildren(); ++second) {
                    const Ref<DisplayObject> one = sheet->getChildAt(first);
                    const Ref<DisplayObject> other = sheet->getChildAt(second);
                    EXPECT_FALSE(one->getBounds(nullptr).intersects(other->getBounds(nullptr)))
                        << one->name() << " and " << other->name() << " at " << size.width << " x " << size.height;
                }
            }
        }
        sheet->removeFromParent();
    }
}

// At the usual window sizes, and on the calendar page beside the columns, each step stands where its table places it.
// Only a step that points at nothing gives way, where the page is too narrow for all of them.
TEST_F(HelpGuides, EachStepStandsInItsPlaceWhereThereIsRoom) {
    Selection::setCurrent(placeWith(UserRole::OWNER, 3));
    using Place = std::function<Point(Size sheet, Size picture)>;
    const auto middle = [](double margin, bool right) {
        return Place([=](Size sheet, Size picture) {
            return Point{right ? sheet.width - picture.width - margin : margin, std::floor(sheet.height / 2 - 10)};
        });
    };
    const auto fixed = [](double x, double y) { return Place([=](Size, Size) { return Point{x, y}; }); };
    const std::map<std::string, Place> table{
        {"helpContactAndChatBlade", middle(20, true)},
        {"helpDeleteCopyAndStarFiles", fixed(400, 70)},
        {"helpListViewIconView",
         [](Size sheet, Size picture) {
             return Point{sheet.width - picture.width - 110, 110};
         }},
        {"helpNavigationBlade", middle(20, false)},
        {"helpTabToAddFiles", fixed(100, 260)},
        {"helpTabToFileView", fixed(410, 240)},
        {"helpVisitToOutWebsite",
         [](Size sheet, Size picture) {
             return Point{std::floor((sheet.width - picture.width) / 2), sheet.height - 50 - picture.height};
         }},
        {"calendar_overlay_main", fixed(-55, -70)},
        {"gantt_overlay_main", fixed(-55, -70)},
        {"activity_right_panel", middle(10, true)},
        {"activity_left_panel", middle(10, false)},
        {"calendar_go_to_day", fixed(95, 309)}};
    const struct {
        Ref<GuideSheet> sheet;
        std::vector<Size> sizes;
        std::set<std::string> givingWay;
    } cases[] = {{make<HelpGuide>(), {{1280, 800}, {1920, 1080}}, {}},
                 {make<CalendarHelpGuide>(), {{1160, 720}, {1800, 1000}, {1475, 995}}, {}},
                 {make<CalendarHelpGuide>(), {{815, 715}}, {"calendar_overlay_main", "calendar_go_to_day"}},
                 {make<GanttHelpGuide>(), {{1160, 720}, {1800, 1000}, {815, 715}, {1475, 995}}, {}}};
    for (const auto& [sheet, sizes, givingWay] : cases) {
        scene().addChild(sheet);
        for (const Size size : sizes) {
            sheet->setSize(size.width, size.height);
            for (int index = 0; index < sheet->numChildren(); ++index) {
                const Ref<DisplayObject> picture = sheet->getChildAt(index);
                const auto place = table.find(picture->name());
                if (place == table.end() || givingWay.contains(picture->name()))
                    continue;
                const Point expected = place->second(size, {picture->width(), picture->height()});
                EXPECT_EQ(std::pair(picture->x(), picture->y()), std::pair(expected.x, expected.y))
                    << picture->name() << " at " << size.width << " x " << size.height;
            }
        }
        sheet->removeFromParent();
    }
}

// Without the messenger column on the screen, no step points at the empty right edge.
TEST_F(HelpGuides, NoStepPointsAtAMessengerThatIsNotShown) {
    Selection::setCurrent(placeWith(UserRole::OWNER, 3));
    test::FakeWorkplace workplace;
    for (const bool shown : {true, false}) {
        workplace.messengerShown = shown;
        for (const Ref<GuideSheet>& sheet :
             {Ref<GuideSheet>(make<HelpGuide>()), Ref<GuideSheet>(make<CalendarHelpGuide>())}) {
            scene().addChild(sheet);
            sheet->setSize(1280, 800);
            EXPECT_EQ(testing::Value(headings(), testing::Contains("Contacts and chat")), shown);
            EXPECT_THAT(headings(), testing::Contains("Learn more"));
            sheet->removeFromParent();
        }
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
