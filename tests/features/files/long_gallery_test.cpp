#include "base/messenger.h"
#include "features/files/browser/action_panel.h"
#include "features/files/browser/thumb_button.h"
#include "features/files/browser/thumbs_gallery.h"
#include "features/files/browser/thumbs_grid.h"
#include "features/transfers/copy_manager.h"
#include "model/data_base.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "platform/system/platform.h"
#include "support/ui_fixture.h"
#include "ui/controls/lists/scroller.h"
#include "ui/controls/toggle_icon_button.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace qb {
namespace {

constexpr int FILES = 2000;

/// A project of many files, shown as thumbnails; the add thumbnail comes first, then the files in the order made.
class LongGallery : public test::UiFixture {
protected:
    void SetUp() override {
        account->companies.push_back(company);
        company->account = account;
        company->projects.push_back(project);
        project->company = company;
        for (int index = 0; index < FILES; ++index)
            project->tasks.push_back(file(index));
        DataBase::accounts().push_back(account);
        DataBase::companies().push_back(company);
        page = add<ThumbsGallery>(ModuleLocation{account, company, project});
        page->setSize(1100, 740);
        frames();
    }

    void TearDown() override {
        page->close();
        CopyManager::reset();
        DataBase::clear();
        UiFixture::TearDown();
    }

    Ref<Task> file(int index, const std::string& name = {}) const {
        const auto made = make<Task>(
            Value::record({{"id", 1000 + index}, {"name", name.empty() ? nameOf(index) : name}, {"role", "owner"}}));
        made->project = project;
        return made;
    }

    static std::string nameOf(int index) {
        char name[32];
        std::snprintf(name, sizeof name, "Take %04d.mov", index);
        return name;
    }

    const Ref<ThumbsGrid>& grid() const { return page->grid(); }
    int made() const { return int(grid()->thumbs().size()); }
    /// The cell of a file, made or not.
    const ThumbsGrid::Cell& cellOf(int index) const { return page->thumbs()[index + 1]; }
    Ref<ThumbButton> thumbOf(int index) const { return cellOf(index).thumb(); }

    static Point placed(const Ref<ThumbButton>& thumb) { return {thumb->x(), thumb->y()}; }
    /// Where a thumbnail shows, from the grid's top left corner.
    Point shownAt(const Ref<ThumbButton>& thumb) const {
        return thumb->localToGlobal({0, 0}) - grid()->localToGlobal({0, 0});
    }

    Ref<Scroller> scroller() const {
        const auto scrollers = findAll<Scroller>();
        return scrollers.size() == 1 ? scrollers.front() : nullptr;
    }

    /// As a drag of the bar does: the scroller goes first, and the content follows in the next frame.
    void scrollTo(double y) const {
        scroller()->setScrollPosition(-y);
        frames();
    }

    /// Where a thumbnail stands when every row is as high as the first.
    int columns() const { return int((grid()->width() - 10) / rowWidth); }

    Point placeOf(int index) const {
        const int columns = this->columns();
        const int cell = index + 1;
        const double gap = (grid()->width() - 10 - columns * rowWidth) / (columns - 1);
        double x = 0;
        for (int column = 0; column < cell % columns; ++column)
            x = std::floor(x + rowWidth + gap);
        return {x, 5 + (cell / columns) * (rowHeight + 5)};
    }

    double gridHeight() const {
        const int rows = (FILES + 1 + columns() - 1) / columns();
        return 5 + rows * (rowHeight + 5);
    }

    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Studio"}, {"role", "owner"}}));
    Ref<Company> company = make<Company>(Value::record({{"id", 2}, {"name", "Films"}, {"role", "owner"}}));
    Ref<Project> project = make<Project>(Value::record({{"id", 3}, {"name", "Rushes"}, {"role", "owner"}}));
    Ref<ThumbsGallery> page;
    const double rowWidth = 137;
    double rowHeight = 0;
};

TEST_F(LongGallery, OnlyTheThumbnailsInViewAreMadeAndScrollingOrResizingMakesMore) {
    ASSERT_EQ(page->thumbs().size(), std::size_t(FILES + 1));
    ASSERT_TRUE(thumbOf(0));
    rowHeight = thumbOf(0)->height();
    const int first = made();
    EXPECT_GT(first, 14);
    EXPECT_LT(first, 100);
    EXPECT_TRUE(find(nameOf(20)));
    EXPECT_FALSE(thumbOf(first + 20));
    ASSERT_TRUE(scroller());
    EXPECT_EQ(grid()->height() - scroller()->minScrollPosition(), gridHeight()) << "the scroller spans every row";

    // A drag of the bar to the middle makes the rows there, and none of those passed over.
    scrollTo(placeOf(1000).y);
    ASSERT_TRUE(thumbOf(1000));
    EXPECT_EQ(shownAt(thumbOf(1000)), (Point{5 + placeOf(1000).x, 0})) << "in view, in place";
    EXPECT_EQ(thumbOf(1000)->label(), nameOf(1000));
    EXPECT_FALSE(thumbOf(500));
    const int scrolled = made();
    EXPECT_LT(scrolled, 3 * first);

    // The wheel brings the next rows.
    for (int step = 0; step < 20; ++step)
        wheel(grid()->localToGlobal({300, 300}), -1);
    frames();
    EXPECT_GT(made(), scrolled);
    ASSERT_TRUE(thumbOf(1040));
    EXPECT_TRUE(find(nameOf(1040)));
    EXPECT_EQ(shownAt(thumbOf(1040)).y - shownAt(thumbOf(1000)).y, placeOf(1040).y - placeOf(1000).y);

    // Wider, the rows take more columns: everything is placed again, and the new room is filled.
    page->setSize(1600, 1000);
    frames();
    ASSERT_EQ(columns(), 11);
    EXPECT_EQ(grid()->height() - scroller()->minScrollPosition(), gridHeight());
    for (int index : {0, 1000, 1040})
        EXPECT_EQ(placed(thumbOf(index)), placeOf(index)) << index;
    const double top = -scroller()->scrollPosition();
    for (int index = 0; index < FILES; ++index) {
        const double y = placeOf(index).y;
        if (y + rowHeight > top && y < top + grid()->height()) {
            EXPECT_TRUE(thumbOf(index)) << index << " is in view";
        }
    }
}

TEST_F(LongGallery, ScrollingFromCodeTakesTheBarAlongAndTheWheelGoesOnFromThere) {
    rowHeight = thumbOf(0)->height();
    grid()->scrollToY(placeOf(1000).y);
    ASSERT_TRUE(thumbOf(1000));
    EXPECT_EQ(shownAt(thumbOf(1000)).y, 0) << "at once, without waiting for a frame";
    EXPECT_EQ(scroller()->scrollPosition(), -placeOf(1000).y);
    EXPECT_GT(scroller()->barPosition(), 0);

    wheel(grid()->localToGlobal({300, 300}), -1);
    frames();
    EXPECT_EQ(shownAt(thumbOf(1000)).y, -scroller()->wheelScrollPositionOffset) << "one notch on, not from the top";
}

// A long name takes its thumbnail onto more lines. The rows below it move down, and what is in view stays put.
TEST_F(LongGallery, ATallerThumbnailMadeAboveTheViewKeepsTheViewStill) {
    rowHeight = thumbOf(0)->height();
    project->tasks[700] = file(700, nameOf(700) + " with a name far too long for one line of its thumbnail");
    page->reload();
    scrollTo(placeOf(1000).y);
    EXPECT_EQ(shownAt(thumbOf(1000)).y, 0);
    ASSERT_FALSE(thumbOf(700));

    // The row of the long name lies in the margin above the view.
    scrollTo(placeOf(707).y);
    ASSERT_TRUE(thumbOf(700));
    const double taller = thumbOf(700)->height() - rowHeight;
    ASSERT_GT(taller, 0);
    EXPECT_EQ(shownAt(thumbOf(707)).y, 0) << "the row scrolled to stays at the top of the view";
    EXPECT_EQ(thumbOf(707)->y(), placeOf(707).y + taller);
    EXPECT_EQ(thumbOf(699)->y(), placeOf(699).y) << "the rows above stay";
    EXPECT_EQ(grid()->height() - scroller()->minScrollPosition(), gridHeight() + taller);
    scrollTo(placeOf(1000).y + taller);
    EXPECT_EQ(shownAt(thumbOf(1000)).y, 0);
}

// A rebuild for another user's change, a mode change or a resize, far down the list, keeps the view on what it
// showed, though the taller thumbnail above is made anew only when it comes near the view again.
TEST_F(LongGallery, ARebuildOrAResizeFarDownKeepsWhatTheViewShows) {
    rowHeight = thumbOf(0)->height();
    project->tasks[700] = file(700, nameOf(700) + " with a name far too long for one line of its thumbnail");
    page->reload();
    scrollTo(placeOf(707).y);
    const double taller = thumbOf(700)->height() - rowHeight;
    ASSERT_GT(taller, 0);
    scrollTo(placeOf(1000).y + taller + 20);
    const auto shownY = [this](int index) { return shownAt(thumbOf(index)).y; };
    ASSERT_EQ(shownY(1000), -20);

    const Ref<Task> joined = file(5000, "Take 1900b.mov");
    project->tasks.push_back(joined);
    Messenger::dispatchEvent(PlaceEvent::ADD_TASK, joined);
    ASSERT_FALSE(thumbOf(700)) << "made anew";
    EXPECT_EQ(shownY(1000), -20) << "a file joining below";
    const Ref<Task> gone = project->tasks[1950];
    std::erase(project->tasks, gone);
    Messenger::dispatchEvent(PlaceEvent::REMOVE_TASK, gone);
    EXPECT_EQ(shownY(1000), -20) << "a file leaving below";
    page->setMode(GalleryMode::DELETE_MODE);
    EXPECT_EQ(shownY(1000), -20) << "the add thumbnail hidden";
    page->setSize(1600, 1000);
    frames();
    EXPECT_EQ(shownY(1000), -20) << "wider";
    frames();
    EXPECT_EQ(shownY(1000), -20);

    // At the top the view stays at the top, where a file that sorts first shows.
    scrollTo(0);
    const Ref<Task> first = file(5001, "Aardvark.mov");
    project->tasks.push_back(first);
    Messenger::dispatchEvent(PlaceEvent::ADD_TASK, first);
    EXPECT_EQ(scroller()->scrollPosition(), 0);
    EXPECT_TRUE(find("Aardvark.mov"));
}

// Thumbnails of names on two lines, made anew by a rebuild, are taller than the room kept for them: the view at the
// end of the grid stays there, rather than being held to the shorter grid of the estimate.
TEST_F(LongGallery, AtTheEndOfTallerThumbnailsARebuildKeepsTheView) {
    for (int index = FILES - 40; index < FILES; ++index)
        project->tasks[index] = file(index, nameOf(index) + " from the evening review");
    page->reload();
    for (int step = 0; step < 3; ++step)
        scrollTo(1e9);
    ASSERT_LT(scroller()->scrollPosition(), 0);
    ASSERT_TRUE(cellOf(FILES - 1).thumb());
    ASSERT_GT(cellOf(FILES - 1).thumb()->height(), thumbOf(0)->height()) << "on two lines";
    const auto shownY = [this](int index) { return shownAt(cellOf(index).thumb()).y; };
    const double shownAbove = shownY(FILES - 20);

    const Ref<Task> joined = file(5000, "Take 9999.mov");
    project->tasks.push_back(joined);
    Messenger::dispatchEvent(PlaceEvent::ADD_TASK, joined);
    EXPECT_EQ(shownY(FILES - 20), shownAbove) << "a file joining at the end";
    frames(2);
    EXPECT_EQ(shownY(FILES - 20), shownAbove);
    const Ref<Task> gone = project->tasks[FILES - 1];
    std::erase(project->tasks, gone);
    Messenger::dispatchEvent(PlaceEvent::REMOVE_TASK, gone);
    frames(2);
    EXPECT_EQ(shownY(FILES - 20), shownAbove) << "a file leaving at the end";
}

// On a tablet a finger drags the content; a taller thumbnail made above on the way up keeps it under the finger.
TEST_F(LongGallery, AFingerDraggingUpPastATallerThumbnailKeepsHoldOfTheContent) {
    const Platform::Scope tablet("IOS");
    rowHeight = thumbOf(0)->height();
    project->tasks[700] = file(700, nameOf(700) + " with a name far too long for one line of its thumbnail");
    page->reload();
    scrollTo(placeOf(735).y);
    ASSERT_FALSE(thumbOf(700));
    const Ref<ThumbButton> held = thumbOf(735);
    const double from = shownAt(held).y;
    const Point grip = grid()->localToGlobal({300, 50});
    press(grip);
    for (int step = 1; step <= 20; ++step) {
        moveMouse(grip + Point{0, step * 25.0});
        frames();
        ASSERT_EQ(shownAt(held).y, from + step * 25) << "step " << step;
    }
    ASSERT_TRUE(thumbOf(700)) << "made on the way";

    // A rebuild under the finger makes that thumbnail anew later, and leaves the content where the finger holds it.
    const Ref<Task> gone = project->tasks[1950];
    std::erase(project->tasks, gone);
    Messenger::dispatchEvent(PlaceEvent::REMOVE_TASK, gone);
    const Ref<ThumbButton> remade = thumbOf(735);
    for (int step = 21; step <= 24; ++step) {
        moveMouse(grip + Point{0, step * 25.0});
        frames();
        ASSERT_EQ(shownAt(remade).y, from + step * 25) << "step " << step;
    }
    release(grip + Point{0, 600});
}

// Marks reach files whose thumbnails are not made yet: the star mode counts every starred file, a thumbnail made later
// shows its mark and mode, and a mode change takes every mark off.
TEST_F(LongGallery, ThumbnailsMadeLaterTakeTheModeAndTheirMarks) {
    rowHeight = thumbOf(0)->height();
    for (int index : {3, 1500, 1800})
        project->tasks[index]->setIsFlag(true);
    page->setMode(GalleryMode::FLAG_MODE);
    EXPECT_EQ(page->actionPanel()->fileCount(), 3);
    ASSERT_FALSE(thumbOf(1500));
    EXPECT_TRUE(cellOf(1500).selected());

    scrollTo(placeOf(1500).y);
    ASSERT_TRUE(thumbOf(1500));
    EXPECT_EQ(thumbOf(1500)->currentMode(), GalleryMode::FLAG_MODE);
    EXPECT_TRUE(thumbOf(1500)->selected());
    ASSERT_TRUE(thumbOf(1500)->modeIcon());
    EXPECT_TRUE(thumbOf(1500)->modeIcon()->toggled());
    click(thumbOf(1500));
    click(thumbOf(1501));
    EXPECT_EQ(page->actionPanel()->fileCount(), 3);

    // Star gives every file the mark of its cell, made or not.
    ASSERT_FALSE(thumbOf(1800));
    clickOn("Star");
    EXPECT_EQ(page->mode(), GalleryMode::NORMAL);
    EXPECT_TRUE(project->tasks[3]->isFlag());
    EXPECT_FALSE(project->tasks[1500]->isFlag());
    EXPECT_TRUE(project->tasks[1501]->isFlag());
    EXPECT_TRUE(project->tasks[1800]->isFlag());
    EXPECT_FALSE(project->tasks[1801]->isFlag());

    page->setMode(GalleryMode::FLAG_MODE);
    EXPECT_EQ(page->actionPanel()->fileCount(), 3);
    page->setMode(GalleryMode::DELETE_MODE);
    EXPECT_EQ(page->actionPanel()->fileCount(), 0);
    EXPECT_FALSE(cellOf(1800).selected()) << "a mode change clears the marks of cells not made";
    scrollTo(placeOf(1800).y);
    ASSERT_TRUE(thumbOf(1800));
    EXPECT_EQ(thumbOf(1800)->currentMode(), GalleryMode::DELETE_MODE);
    EXPECT_FALSE(thumbOf(1800)->selected());
    click(thumbOf(1800));
    click(thumbOf(1801));
    EXPECT_EQ(page->actionPanel()->fileCount(), 2);
    clickOn("Delete");
    EXPECT_TRUE(find("Do you want remove 2 items?"));
    clickOn("Cancel");
}

// Files that join or leave far below the view are found in the grid at once; the view keeps what it shows.
TEST_F(LongGallery, AFileJoiningOrLeavingOutOfViewIsTakenInWithoutItsThumbnail) {
    const int first = made();
    const Ref<Task> gone = project->tasks[1700];
    std::erase(project->tasks, gone);
    Messenger::dispatchEvent(PlaceEvent::REMOVE_TASK, gone);
    ASSERT_EQ(page->thumbs().size(), std::size_t(FILES));
    EXPECT_EQ(cellOf(1700).label(), nameOf(1701));
    EXPECT_EQ(made(), first);

    const Ref<Task> joined = file(5000, "Take 1700b.mov");
    project->tasks.push_back(joined);
    Messenger::dispatchEvent(PlaceEvent::ADD_TASK, joined);
    ASSERT_EQ(page->thumbs().size(), std::size_t(FILES + 1));
    EXPECT_EQ(cellOf(1700).data(), Ref<Place>(joined)) << "in name order";
    EXPECT_FALSE(cellOf(1700).thumb());
    EXPECT_EQ(made(), first);
    EXPECT_TRUE(find(nameOf(0)));
}

} // namespace
} // namespace qb
