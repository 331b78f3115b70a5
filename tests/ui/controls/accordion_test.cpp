#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "support/ui_fixture.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/accordion/accordion.h"
#include "ui/controls/accordion/accordion_tab_renderer.h"
#include "ui/controls/accordion/content_tab.h"
#include "ui/controls/accordion/tab_list.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/lists/list_item.h"
#include "ui/core/name_label.h"

namespace qb {
namespace {

using testing::ElementsAre;
using ToolkitJourney = test::UiFixture;
using Accordions = test::UiFixture;

Ref<Tab> addFilledTab(Accordion& accordion, const std::string& label, int rows) {
    const auto tab = accordion.addTab(label);
    for (int row = 0; row < rows; ++row)
        tab->addItem(make<AccordionTabRenderer>(label + " " + std::to_string(row)));
    return tab;
}

TEST_F(ToolkitJourney, AccordionSharesItsHeightAmongTheOpenTabs) {
    const auto accordion = add<Accordion>();
    accordion->setSize(300, 600);
    const auto many = addFilledTab(*accordion, "Many", 20);
    const auto few = addFilledTab(*accordion, "<b>Few</b>", 2);
    const auto empty = accordion->addTab("Empty");
    many->setHeaderButtons({make<IconButton>(IconAssets::ZOOM_ICON_BW, IconAssets::ZOOM_ICON_COLOR)});

    clickOn("Empty");
    clickOn("Many");
    finishTweens();
    EXPECT_FALSE(empty->opened());
    EXPECT_EQ(many->height(), 500);

    clickOn("<b>Few</b>");
    finishTweens();
    clickOn("<b>Few</b> 1");
    screenshot("accordion");
    EXPECT_EQ(few->height(), 146);
    EXPECT_EQ(many->height(), 394);
    EXPECT_EQ(accordion->filledHeight(), 596);

    bool closed = false;
    many->close([&] { closed = true; });
    EXPECT_FALSE(find("Many 0") || closed);
    finishTweens();
    EXPECT_TRUE(closed);
    EXPECT_EQ(few->y(), 46);
}

TEST_F(Accordions, ARowTellsATapFromADragAndFromALongPress) {
    const auto accordion = add<Accordion>();
    accordion->setSize(300, 600);
    const auto tab = addFilledTab(*accordion, "Rows", 2);
    std::vector<bool> longTaps;
    tab->list()->on(TabList::CHANGE, &scene(), [&](const TabList::Pick& pick) { longTaps.push_back(pick.isLongTap); });
    tab->open();
    finishTweens();

    drag({100, 60}, {110, 60});
    drag({100, 60}, {109, 69});
    press({100, 60});
    advance(1001);
    release({100, 60});
    EXPECT_THAT(longTaps, ElementsAre(false, true));
    EXPECT_TRUE(findAll<AccordionTabRenderer>().at(0)->selected());
}

// A name too long for its row keeps its beginning and ends in "...", also in the wider bold letters of a picked row,
// and shows whole again once the row is wide enough; the row's label stays the whole name.
TEST_F(Accordions, ALongLabelEndsInDotsWithinItsRow) {
    const std::string name = "Ada Maximiliana Wolfeschlegelsteinhausen-Bergerdorff";
    const auto row = add<AccordionTabRenderer>(name);
    const auto shown = [&] { return findAll<NameLabel>().at(0); };
    row->setSize(200, 50);
    for (const bool picked : {false, true}) {
        row->setSelected(picked);
        const std::string text = shown()->text();
        EXPECT_TRUE(text.ends_with("...")) << text;
        EXPECT_TRUE(name.starts_with(text.substr(0, text.size() - 3))) << text;
        EXPECT_LE(shown()->measure(text).width, shown()->width()) << text;
        EXPECT_EQ(row->label(), name);
    }
    row->setSize(600, 50);
    EXPECT_EQ(shown()->text(), name);

    // A row made from a list item gets its label as rich text: an escaped name fits all the same.
    const auto itemRow = add<AccordionTabRenderer>(ListItem{name, {}});
    itemRow->setSize(200, 50);
    EXPECT_TRUE(findAll<NameLabel>().at(1)->text().ends_with("...")) << findAll<NameLabel>().at(1)->text();
    EXPECT_EQ(itemRow->label(), name);
}

// Rows that all fit once the tab has opened stand right under its title all the way, even when the last one is picked
// while the tab is still too low for them.
TEST_F(Accordions, RowsThatWillFitStayUnderTheTitleWhileTheTabOpens) {
    const auto accordion = add<Accordion>();
    accordion->setSize(300, 600);
    const auto tab = addFilledTab(*accordion, "Files", 3);
    const auto underTitle = [&] { return tab->localToGlobal({0, Tab::TITLE_HEIGHT}).y; };
    const auto firstRowTop = [&] { return findAll<AccordionTabRenderer>().at(0)->localToGlobal({0, 0}).y; };
    tab->open();
    advance(100);
    tab->list()->setSelectedItem(tab->list()->items().back());
    int steps = 0;
    for (; tab->height() < Tab::TITLE_HEIGHT + tab->list()->listHeight(); ++steps) {
        EXPECT_EQ(firstRowTop(), underTitle()) << "at the height " << tab->height();
        advance(40);
    }
    EXPECT_GT(steps, 2);
    finishTweens();
    EXPECT_EQ(firstRowTop(), underTitle());
}

TEST_F(Accordions, GrowingContentStaysAtItsEnd) {
    const auto accordion = add<Accordion>();
    accordion->setSize(300, 260);
    const auto tab = accordion->addTab<ContentTab>("Chat");
    const auto content = make<Container>();
    content->setSize(280, 100);
    tab->keepScrollAtEnd = true;
    tab->setContent(content);
    clickOn("Chat");
    finishTweens();
    EXPECT_EQ(tab->height(), 141);

    content->setSize(281, 500);
    advance(2000);
    EXPECT_EQ(tab->height(), 240);
    EXPECT_EQ(content->y(), -300);
}

// Tab through the rows of a tab that scrolls brings each row that takes the focus into view, whole, and Shift+Tab leads
// back through the rows above, which the list has scrolled under the title, rather than to the title among them.
TEST_F(Accordions, ARowThatTakesTheFocusComesIntoView) {
    const auto accordion = add<Accordion>();
    accordion->setSize(300, 300);
    const auto tab = addFilledTab(*accordion, "Many", 20);
    clickOn("Many");
    finishTweens();
    const Point corner = tab->list()->localToGlobal({0, 0});
    const Rect view{corner.x, corner.y, tab->list()->width(), tab->list()->height()};
    const auto focusInView = [&] {
        frames();
        const Rect row = Stage::instance().focus()->getBounds(nullptr);
        return row.y >= view.y - 1 && row.y + row.height <= view.y + view.height + 1;
    };
    Stage::instance().setFocus(tab->list()->items().front());
    for (int row = 1; row < 20; ++row) {
        key(Keyboard::TAB);
        EXPECT_TRUE(focusInView()) << "row " << row;
    }
    const double scrolledTo = tab->list()->cont()->y();
    for (int row = 18; row >= 0; --row) {
        key(Keyboard::TAB, WITH_SHIFT);
        EXPECT_TRUE(focusInView()) << "row " << row;
    }
    EXPECT_LT(scrolledTo, 0);
    EXPECT_EQ(tab->list()->cont()->y(), 0);
}

// A list that sorts its rows after they came, as the contact list puts those online first, is gone through in its
// sorted order both ways, the rows scrolled out of its view as well as those in it.
TEST_F(Accordions, TabFollowsTheOrderThatTheListSortedItsRowsInto) {
    const auto accordion = add<Accordion>();
    accordion->setSize(300, 300);
    const auto tab = accordion->addTab("Sorted");
    for (int row = 19; row >= 0; --row)
        tab->addItem(make<AccordionTabRenderer>((row < 10 ? "Row 0" : "Row ") + std::to_string(row)));
    const auto label = [](const Ref<DisplayObject>& row) { return row.as<AccordionTabRenderer>()->label(); };
    tab->list()->sortRows([&](const List::Row& a, const List::Row& b) { return label(a) > label(b); });
    clickOn("Sorted");
    finishTweens();
    const auto walk = [&](Modifiers modifiers) {
        std::vector<std::string> labels;
        for (int press = 0; press < 19; ++press) {
            key(Keyboard::TAB, modifiers);
            frames();
            labels.push_back(label(Stage::instance().focus()).substr(4));
        }
        return labels;
    };
    Stage::instance().setFocus(tab->list()->items().front());
    EXPECT_THAT(walk({}), ElementsAre("01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13",
                                      "14", "15", "16", "17", "18", "19"));
    EXPECT_THAT(walk(WITH_SHIFT), ElementsAre("18", "17", "16", "15", "14", "13", "12", "11", "10", "09", "08", "07",
                                              "06", "05", "04", "03", "02", "01", "00"));
}

} // namespace
} // namespace qb
