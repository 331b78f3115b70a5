/*
 * Checks how lists lay out, scroll, select, sort and fold their rows, and how they make rows only
 * when these come near the view. Much of it is exact arithmetic on one layout: the first row
 * stands at 2, each row is followed by a gap of 1, and a further 1 closes the content, so n rows
 * of 50 take 3 + 51n. Input goes through the fixture's pointer, wheel and keys, and frames or
 * tweens run before positions are read. The later tests follow the keyboard focus through rows and
 * the controls inside them, including rows that do not exist until a key reaches them.
 */
#include "model/events/event_type.h"
#include "model/users/user.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "platform/system/platform.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/combos/combo_box_list.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/controls/lists/existing_user_check_renderer.h"
#include "ui/controls/lists/list_of.h"
#include "ui/controls/lists/list_renderer.h"

namespace qb {
namespace {

using testing::ElementsAre;
using Numbers = ListOf<DataRow<int>>;

void fill(Numbers& list, int count) {
    for (int number = 0; number < count; ++number)
        list.addItem("row " + std::to_string(number), number);
}

// Gives each test a list in which five rows fit exactly, 3 + 5 * 51 = 258, so a sixth makes it
// overflow. The list is made by its member initialiser, which runs before the constructor body
// sizes it.
class ListTest : public test::UiFixture {
protected:
    ListTest() { list->setSize(200, 258); }
    Ref<Numbers> list = add<Numbers>();
};

TEST_F(ListTest, TheScrollerComesWithOverflowAndLeavesWithIt) {
    fill(*list, 5);
    EXPECT_EQ(list->listHeight(), 258);
    EXPECT_EQ(list->itemAt(0)->width(), 200);

    list->addItem("one more", 5);
    EXPECT_EQ(list->itemAt(0)->width(), 190);
    wheel({50, 50}, -10);
    frames();
    // Six rows take 309, so the content can move by 258 - 309 = -51 at most, however far the wheel
    // asks. The scroller has taken 10 of the row's width.
    EXPECT_EQ(list->cont()->y(), -51);

    // Back to five rows: the scroller goes, the content returns to 0, the rows get their full
    // width, and the second row closes the gap at 2 + 51 = 53.
    list->removeItemAt(1);
    frames();
    EXPECT_FALSE(list->scroll()->parent());
    EXPECT_EQ(list->cont()->y(), 0);
    EXPECT_EQ(list->itemAt(1)->y(), 53);
    EXPECT_EQ(list->itemAt(4)->width(), 200);
    list->removeAll();
    EXPECT_EQ(list->cont()->numChildren(), 0);
}

TEST_F(ListTest, RowsAddedTogetherStandAsRowsAddedOneByOne) {
    using Plain = ListOf<ListRenderer>;
    // Three rows fit in the 258 and seven do not, so the scroller is compared both absent and
    // present.
    for (const int count : {3, 7}) {
        const auto oneByOne = add<Plain>();
        const auto together = add<Plain>();
        for (const auto& shown : {oneByOne, together})
            shown->setSize(200, 258);
        std::vector<ListItem> items;
        for (int number = 0; number < count; ++number) {
            items.push_back({"row " + std::to_string(number)});
            oneByOne->addItem(items.back());
        }
        together->addItems(items);
        EXPECT_EQ(together->listHeight(), oneByOne->listHeight()) << count;
        EXPECT_EQ(bool(together->scroll()->parent()), bool(oneByOne->scroll()->parent())) << count;
        for (int index = 0; index < count; ++index) {
            EXPECT_EQ(together->itemAt(index)->y(), oneByOne->itemAt(index)->y()) << count << " " << index;
            EXPECT_EQ(together->itemAt(index)->width(), oneByOne->itemAt(index)->width()) << count << " " << index;
        }
    }
}

// The drop-down and the list of folding rows do more for each new row; rows added together get it too.
TEST_F(ListTest, ListsThatDoMoreForEachRowDoItForRowsAddedTogether) {
    const std::vector<ListItem> choices{{"one"}, {"a choice with a much longer label"}, {"two"}};
    const auto oneByOne = add<ComboBoxList>();
    const auto together = add<ComboBoxList>();
    for (const ListItem& choice : choices)
        oneByOne->addItem(choice);
    together->addItems(choices);
    EXPECT_GT(together->listWidth(), oneByOne->itemAt(0)->getFullWidth()) << "the widest row counts";
    EXPECT_EQ(together->listWidth(), oneByOne->listWidth());
    EXPECT_EQ(together->height(), oneByOne->listHeight()) << "it grows with its rows";
    EXPECT_EQ(together->height(), oneByOne->height());

    const auto folding = add<ListOf<ExistingUserCheckRenderer, ComplexList>>();
    folding->setSize(200, 300);
    int filled = 0;
    folding->on(EventType::CHANGE_FILLED_HEIGHT, &scene(), [&] { ++filled; });
    folding->addItems(
        std::vector<CheckItem>{{.label = "Group", .list = {{"a"}, {"b"}}, .listLabel = "Files"}, {"Next"}});
    // One event for the batch of two rows, not one for each.
    EXPECT_EQ(filled, 1);
    const double closedY = folding->itemAt(1)->y();
    folding->itemAt(0)->open();
    finishTweens();
    EXPECT_GT(folding->itemAt(1)->y(), closedY) << "the row below makes room for the opened one";
    EXPECT_EQ(folding->itemAt(1)->y(), folding->itemAt(0)->y() + folding->itemAt(0)->height() + 1);
    EXPECT_GT(filled, 1);
}

TEST_F(ListTest, SortingIsStableAndTheSelectionFollowsItsRow) {
    fill(*list, 5);
    list->setSelectedIndex(1);
    // The function says whether the first value belongs after the second, the reverse of the
    // standard library's order. It is true for 1 against 0, so odd rows go last, and rows that tie
    // keep their order: 0, 2, 4, 1, 3. The selected row 1 moves from index 1 to index 3.
    list->sort([](int a, int b) { return a % 2 > b % 2; });
    EXPECT_THAT(mapped(list->items(), [](const auto& row) { return row->data(); }), ElementsAre(0, 2, 4, 1, 3));
    EXPECT_EQ(list->selectedIndex(), 3);
    // Three rows stand above it: 2 + 3 * 51 = 155.
    EXPECT_EQ(list->itemFor(1)->y(), 155);
    list->removeItem(list->itemFor(0));
    EXPECT_EQ(list->selectedIndex(), 2);
    list->removeItem(list->selectedItem());
    EXPECT_FALSE(list->selectedItem());
}

TEST_F(ListTest, ArrowTrackAndBarScrollAndAnIdleScrollerAsksForNoFrames) {
    fill(*list, 20);
    const auto& scroller = list->scroll();
    press({195, 255});
    frames(4);
    release({600, 600});
    frames(4);
    // Four frames with the arrow held move the content by 12. The four frames after the release
    // add nothing, though the button was let go far outside the list.
    EXPECT_EQ(list->cont()->y(), -12);

    drag({195, 15}, {400, 700});
    frames();
    EXPECT_EQ(list->cont()->y(), 258 - list->listHeight());

    click({195, 5});
    finishTweens();
    frames(2);
    EXPECT_EQ(list->cont()->y(), 0);

    scroller->moveToPosition(-100);
    frames(2);
    wheel({50, 50}, -1);
    advance(500);
    // One notch of the wheel moves the content by 15, from -100 to -115.
    EXPECT_EQ(list->cont()->y(), -115);
    EXPECT_FALSE(scroller->hasEventListener(DisplayEvent::ENTER_FRAME));
}

TEST_F(ListTest, AFingerDragsAndFlicksTheContentButAMouseDoesNot) {
    fill(*list, 20);
    drag({50, 200}, {50, 100});
    advance(1000);
    EXPECT_EQ(list->cont()->y(), 0);

    const Platform::Scope tablet("AND");
    drag({50, 200}, {50, 100});
    advance(1000);
    // The finger itself covers only 100, so going past -200 needs the glide after it is lifted.
    // The other bound shows that the glide dies out.
    EXPECT_LT(list->cont()->y(), -200);
    EXPECT_GT(list->cont()->y(), -300);
}

using ToolkitJourney = test::UiFixture;

TEST_F(ToolkitJourney, AListSelectsWithAndWithoutShift) {
    const auto list = add<Numbers>();
    list->setSize(200, 300);
    fill(*list, 5);
    std::string heard;
    list->on(Event::SELECT, &scene(), [&] { heard += "select "; });
    list->on(Event::CHANGE, &scene(), [&] { heard += "change "; });

    clickOn("row 1");
    clickOn("row 2");
    EXPECT_THAT(list->selectedData(), ElementsAre(2));
    clickOn("row 2");
    EXPECT_FALSE(list->selectedItem());
    EXPECT_EQ(std::exchange(heard, {}), "select change select change select change ");

    list->setAllowMultipleSelection(true);
    clickOn("row 4");
    click(list->itemAt(2), WITH_SHIFT);
    // Shift gives the new state of the clicked row to all rows from the top down to it, and leaves
    // those below alone: ticking row 2 adds 0, 1 and 2 to 4. The next click unticks row 1, and row
    // 0 with it.
    EXPECT_THAT(list->selectedData(), ElementsAre(0, 1, 2, 4));
    click(list->itemAt(1), WITH_SHIFT);
    EXPECT_THAT(list->selectedData(), ElementsAre(2, 4));
    EXPECT_EQ(heard, "change change change ");
}

TEST(UserPickerRows, EachUserGetsOneRowThatCarriesHisEmail) {
    const auto user = [](Id id, const char* name) {
        return make<User>(Value::record({{"id", id}, {"name", name}, {"email", std::string(name) + "@example.com"}}));
    };
    const Ref<User> ann = user(1, "ann");
    // The null user is passed over, and the user given twice gets a row only at the first place.
    const auto rows = ExistingUserCheckRenderer::byEmail({ann, nullptr, user(2, "bob"), ann});
    std::vector<std::string> shown;
    for (const Ref<ExistingUserCheckRenderer>& row : rows)
        shown.push_back(row->label() + " " + row->data().text());
    EXPECT_THAT(shown, ElementsAre("ann ann@example.com", "bob bob@example.com"));
}

TEST_F(ToolkitJourney, ACheckRowFoldsOpenAndKeepsItsNestedRowsInStep) {
    const auto list = add<ListOf<ExistingUserCheckRenderer, ComplexList>>();
    list->setSize(200, 300);
    list->setAllowMultipleSelection(true);
    const auto group = list->addItem(CheckItem{.label = "Group", .list = {{"a"}, {"b"}, {"c"}}, .listLabel = "Files"});
    const auto next = list->addItem(CheckItem{"Next"});
    clickOn("Next");
    EXPECT_TRUE(next->selected()) << "a row without nested rows ticks on a click";
    clickOn("Next");
    EXPECT_FALSE(next->selected());

    clickOn("Group");
    finishTweens();
    EXPECT_EQ(group->height(), 131);
    // The open group is 131 high, so the next row stands at 2 + 131 + 1 = 134; closed, it stands
    // at 2 + 50 + 1 = 53.
    EXPECT_EQ(next->y(), 134);
    EXPECT_FALSE(group->selected());

    clickOn("b");
    EXPECT_TRUE(group->selected());
    EXPECT_TRUE(group->opened());
    // The first check box is the group's own. Unticking it also unticks the nested row "b", whose
    // tick had ticked the group.
    click(findAll<Checkbox>().front());
    EXPECT_FALSE(group->items()[1]->selected());

    clickOn("Group");
    finishTweens();
    EXPECT_EQ(next->y(), 53);
    // With this set, ticking the group ticks its nested rows too, and opens the row that was
    // folded just before.
    group->setSelectItemsOnSelect(true);
    click(findAll<Checkbox>().front());
    EXPECT_TRUE(group->items()[2]->selected());
    EXPECT_TRUE(group->opened());
}

// A row folded open on more nested rows than the list shows at once: Tab through their check boxes, and back, scrolls
// each one in as it takes the focus, not only the top of the row that holds them.
TEST_F(ToolkitJourney, TabThroughARowTallerThanTheListShowsEachOfItsBoxes) {
    const auto list = add<ComplexList>();
    list->setSize(200, 200);
    const auto group = make<ExistingUserCheckRenderer>(CheckItem{.label = "Group", .listLabel = "Files"});
    list->addRow(group);
    for (int nested = 0; nested < 12; ++nested)
        group->addNestedRow(make<ExistingUserCheckRenderer>(CheckItem{"file " + std::to_string(nested)}));
    list->addRow(make<ExistingUserCheckRenderer>(CheckItem{"Next"}));
    group->open();
    finishTweens();
    // The row must be much taller than the view; if it fitted, the test would pass even if only
    // the row's top were scrolled in.
    ASSERT_GT(group->height(), 2 * list->height());
    const Point corner = list->localToGlobal({0, 0});
    const Rect view{corner.x, corner.y, list->width(), list->height()};
    const auto boxes = findAll<Checkbox>();
    Stage::instance().setFocus(boxes.front());
    for (const Modifiers modifiers : {Modifiers{}, WITH_SHIFT})
        for (std::size_t step = 1; step < boxes.size(); ++step) {
            key(Keyboard::TAB, modifiers);
            const Rect box = Stage::instance().focus()->getBounds(nullptr);
            EXPECT_TRUE(box.y >= view.y && box.y + box.height <= view.y + view.height)
                << (modifiers.shiftKey ? "back, " : "") << "step " << step << " at " << box.y - view.y;
        }
}

/// A row with a button of its own at its right end, as the rows of groups and conversations have.
class RowWithButton : public ListRenderer {
public:
    using ListRenderer::ListRenderer;

protected:
    void draw() override {
        ListRenderer::draw();
        _button->setSize(50, 24);
        // The button is 50 wide, so 60 from the right edge leaves 10 free, and 13 centres its 24
        // in a row of 50. Placed here, it follows the row when a scroller narrows it.
        _button->setPosition(_width - 60, 13);
    }

private:
    Ref<Button> _button = add<Button>("Go");
};

// A row is a stop, and so is a control inside it, after it; Enter or Space click the row. Up and Down lead from row to
// row, over a row that is no stop, scrolling the list as they go, and stop at either end; from the control inside a
// row they do nothing.
TEST_F(ToolkitJourney, RowsAndTheirControlsAreStopsAndUpAndDownLeadFromRowToRow) {
    const auto list = addAt<ListOf<RowWithButton>>({50, 50});
    list->setSize(300, 160);
    for (int number = 0; number < 8; ++number)
        list->addItem(ListItem{"row " + std::to_string(number), number});
    list->itemAt(3)->setTabEnabled(false);
    // Gives the index of the focused row, -1 when a button has the focus and -2 for anything else,
    // so a lost focus is not mistaken for a button inside a row.
    const auto focusedRow = [&]() -> int {
        const auto focus = Stage::instance().focus();
        for (int index = 0; index < list->length(); ++index)
            if (list->itemAt(index).get() == focus.get())
                return index;
        return focus.is<Button>() ? -1 : -2;
    };
    const auto rowShows = [&](int index) {
        const Rect row = list->itemAt(index)->getBounds(list.get());
        return row.y >= 0 && row.y + row.height <= list->height();
    };

    key(Keyboard::TAB);
    EXPECT_EQ(focusedRow(), 0);
    key(Keyboard::TAB);
    EXPECT_EQ(focusedRow(), -1) << "the row's button";
    key(Keyboard::DOWN);
    EXPECT_EQ(focusedRow(), -1);
    // Proves that Down left the focus on the first row's button: -1 would fit the button of
    // another row as well, but from there Tab would not lead to row 1.
    key(Keyboard::TAB);
    EXPECT_EQ(focusedRow(), 1);
    std::vector<int> down;
    for (int press = 0; press < 6; ++press) {
        key(Keyboard::DOWN);
        down.push_back(focusedRow());
        EXPECT_TRUE(rowShows(down.back())) << "row " << down.back();
    }
    EXPECT_THAT(down, ElementsAre(2, 4, 5, 6, 7, 7));
    key(Keyboard::UP);
    EXPECT_EQ(focusedRow(), 6);
    key(Keyboard::ENTER);
    EXPECT_EQ(list->selectedIndex(), 6);
    screenshot("row_focused");
    key(Keyboard::SPACE);
    EXPECT_FALSE(list->selectedItem());
    key(Keyboard::TAB, WITH_SHIFT);
    EXPECT_EQ(focusedRow(), -1) << "the button of the row above";
}

// Rows of 80 and 50 pixels: only those that the visible part and its margin reach are made, and the content is as
// high, and each made row stands, as if all had been there from the start. A mark that Shift gives rows not made yet
// shows on them once they are.
TEST_F(ToolkitJourney, AListMakesItsPendingRowsAsTheyComeIntoView) {
    const auto list = add<ComplexList>();
    list->setSize(200, 258);
    list->setAllowMultipleSelection(true);
    const auto heightOf = [](int index) { return index % 3 == 0 ? 80.0 : 50.0; };
    std::vector<int> made;
    list->addPendingRows(1000, heightOf, [&](int index) {
        made.push_back(index);
        const auto row = make<ListRenderer>(ListItem{"row " + std::to_string(index)});
        // The list was told this height before the row existed and kept that much room for it.
        // Both come from the same function, so making a row shifts nothing below it.
        row->setHeight(heightOf(index));
        return List::Row(row);
    });
    // Of the indexes 0 to 999, 334 are divisible by 3 and take 80 + 1 each; the other 666 take 50
    // + 1.
    const double fullHeight = 3 + 334 * 81 + 666 * 51;
    EXPECT_EQ(list->listHeight(), fullHeight);
    // Row 7 begins at 449, above the limit of 458, and row 8 at 500, below it.
    EXPECT_EQ(made.size(), 8u) << "rows begin above 258 + the margin of 200";
    EXPECT_EQ(list->pendingRows(), 992);
    EXPECT_TRUE(find("row 0"));

    wheel({50, 50}, -1);
    frames();
    EXPECT_EQ(made.size(), 8u);
    // A notch is 15, so one moves the limit to 473, still short of row 8 at 500. After five it is
    // 533, which takes in row 8 but not row 9 at 551.
    for (int notch = 0; notch < 4; ++notch)
        wheel({50, 50}, -1);
    frames();
    EXPECT_EQ(made.size(), 9u);
    EXPECT_EQ(list->items()[8]->y(), 500);

    drag({195, 15}, {195, 700});
    frames();
    EXPECT_LT(made.size(), 30u) << "the rows passed over are not made";
    EXPECT_EQ(made.back(), 999);
    EXPECT_EQ(list->listHeight(), fullHeight);
    EXPECT_EQ(list->cont()->y(), 258 - fullHeight);
    EXPECT_EQ(list->items().back()->y() + 80 + 2, fullHeight);
    EXPECT_TRUE(find("row 999"));

    // Shift marks all rows from the top to this one, most of which are not made yet.
    click(list->items().back(), WITH_SHIFT);
    list->scrollToY(-30000);
    frames();
    const auto middle = list->items()[490];
    EXPECT_TRUE(middle.is<ListRenderer>());
    // Rows 0 to 489 stand above it, 164 of them tall, which puts it at 29912. It ends before the
    // view begins at 30000 and is made only because the margin reaches above the view as well.
    EXPECT_EQ(middle->y(), 2 + 164 * 81 + 326 * 51);
    EXPECT_TRUE(middle->selected());

    list->removeAll();
    list->addPendingRows(
        3, [](int) { return ListRenderer::DEFAULT_HEIGHT; },
        [](int) { return List::Row(make<ListRenderer>(ListItem{"again"})); });
    EXPECT_EQ(list->pendingRows(), 0) << "three rows fit";
    EXPECT_EQ(list->listHeight(), List::heightOfRows(3, ListRenderer::DEFAULT_HEIGHT));
    list->removeAll();
    EXPECT_EQ(list->listHeight(), 0);
}

// The single selection of a row not made yet passes to the row that is made for it, and a stand-in taken out takes
// its room with it.
TEST_F(ToolkitJourney, ARowNotMadeYetKeepsItsSelectionAndItsPlace) {
    const auto list = add<ComplexList>();
    list->setSize(200, 258);
    list->addPendingRows(
        100, [](int) { return ListRenderer::DEFAULT_HEIGHT; },
        [](int index) { return List::Row(make<ListRenderer>(ListItem{"row " + std::to_string(index)})); });
    int selects = 0;
    list->on(Event::SELECT, &scene(), [&] { ++selects; });
    list->setSelectedIndex(60);
    EXPECT_EQ(selects, 1);

    list->removeItem(list->items()[50]);
    // Nine rows were made at the start, the last beginning at 410 and the next only at 461, past
    // the limit of 458. The other one off is the row just removed, which was still pending.
    EXPECT_EQ(list->pendingRows(), 100 - 9 - 1);
    EXPECT_EQ(list->listHeight(), List::heightOfRows(99, ListRenderer::DEFAULT_HEIGHT));
    // The selected row was at index 60 and moved to 59 when the row above it went. It begins at
    // 3011, inside the view from 2805 to 3063.
    list->scrollToY(-55 * 51);
    frames();
    const List::Row made = list->items()[59];
    ASSERT_TRUE(made.is<ListRenderer>());
    EXPECT_EQ(made->y(), 2 + 59 * 51);
    EXPECT_EQ(list->selectedItem(), made);
    EXPECT_EQ(list->selectedIndex(), 59);
    EXPECT_TRUE(made->selected());
    EXPECT_EQ(selects, 1) << "the selection stands for the same row";
}

// Up and Down lead on to rows that are not made yet, as through rows that are: the row that a key reaches is made,
// scrolled in and given the focus, past a run of rows that are no stops and past a row taller than the view and the
// margin made around it, and the rows further on wait till they are reached. At either end the focus stays.
TEST_F(ToolkitJourney, UpAndDownLeadOnToRowsNotMadeYet) {
    constexpr int ROWS = 300;
    constexpr int TALL_ROW = 30;
    // Leaves runs of eight rows that are no stops, such as 5 to 12, so a key has to lead from 4
    // straight to 13.
    const auto isStop = [](int index) { return index % 100 < 5 || index % 100 > 12; };
    // At 900 the tall row is higher than the view and both margins together, 258 + 2 * 200 = 658.
    const auto heightOf = [](int index) { return index == TALL_ROW ? 900 : ListRenderer::DEFAULT_HEIGHT; };
    std::vector<int> stops;
    for (int index = 0; index < ROWS; ++index)
        if (isStop(index))
            stops.push_back(index);

    for (const int code : {Keyboard::DOWN, Keyboard::UP}) {
        SCOPED_TRACE(code == Keyboard::DOWN ? "down" : "up");
        const auto list = add<ComplexList>();
        list->setSize(200, 258);
        list->addPendingRows(ROWS, heightOf, [&](int index) {
            const auto row = make<ListRenderer>(ListItem{"row " + std::to_string(index)});
            row->setHeight(heightOf(index));
            row->setTabEnabled(isStop(index));
            return List::Row(row);
        });
        const auto focused = [&] {
            const auto focus = Stage::instance().focus();
            const auto row = std::ranges::find_if(list->items(), [&](const auto& each) { return each == focus; });
            return row == list->items().end() ? -1 : int(row - list->items().begin());
        };
        if (code == Keyboard::UP)
            list->scrollToY(list->height() - list->listHeight());
        // The end row must be made before it can take the focus, which in the upward round needs
        // the scroll just above.
        frames();
        (code == Keyboard::DOWN ? list->items().front() : list->items().back())->focusByKeyboard();

        std::vector<int> reached{focused()};
        int pendingPastTheFirstRun = 0;
        // Starts on the first stop, so one press fewer would reach the last. The extra press
        // checks that the focus stays there.
        for (std::size_t press = 1; press <= stops.size(); ++press) {
            key(code);
            reached.push_back(focused());
            // Notes the pending rows once, at the first jump over a run of non-stops, early enough
            // that most rows must still be pending.
            if (!pendingPastTheFirstRun && std::abs(reached.back() - reached[press - 1]) > 1)
                pendingPastTheFirstRun = list->pendingRows();
            // A lost focus is noted as -1, which is no index. Row 0 is looked at instead, so the
            // comparison of the whole path can report the loss.
            const Rect row = list->items().at(std::max(0, reached.back()))->getBounds(list.get());
            // The tall row cannot fit, so only the view's height is asked of it. That leaves 0 as
            // its one passing position, with its top at the top of the view.
            EXPECT_TRUE(row.y >= 0 && row.y + std::min(row.height, list->height()) <= list->height())
                << "row " << reached.back() << " at " << row.y;
        }

        std::vector<int> expected = stops;
        if (code == Keyboard::UP)
            std::ranges::reverse(expected);
        expected.push_back(expected.back());
        EXPECT_EQ(reached, expected);
        EXPECT_GT(pendingPastTheFirstRun, ROWS / 2) << "only the rows on the way are made";
        list->removeFromParent();
    }
}

} // namespace
} // namespace qb
