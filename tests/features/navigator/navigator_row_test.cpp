/*
 * Checks a row of the navigator and the level that lists such rows. The first test builds a row
 * for several sets of state flags and measures the markers it draws; the second renames places on
 * the model alone and reads the order back from the level, which has to follow by itself.
 */
#include "base/lists.h"
#include "features/navigator/levels/dm_renderer.h"
#include "features/navigator/levels/dm_tab.h"
#include "model/places/company.h"
#include "platform/display/icon_image.h"
#include "support/ui_fixture.h"
#include "ui/core/circle_shape.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using NavigatorRow = test::UiFixture;

/// The star, upload and download markers and the unseen dots, left to right.
std::vector<Rect> markersOf(const DMRenderer& row) {
    // Looks at the row's direct children, and takes circles and icons for markers. Sorting by x
    // makes neighbours in the result neighbours on the row, which the overlap check relies on.
    std::vector<Rect> markers;
    for (const Ref<DisplayObject>& child : row.children())
        if (child.is<CircleShape>() || child.is<IconImage>())
            markers.push_back(child->getBounds(&row));
    std::ranges::sort(markers, {}, &Rect::x);
    return markers;
}

TEST_F(NavigatorRow, MarkersStandSideBySideWhateverTheyShow) {
    // Each flag that is set adds one marker, so count is the number of true values: upload and
    // changed alone give 2.
    const struct {
        bool flag, upload, download, isNew, changed;
        std::size_t count;
    } cases[] = {
        {false, false, true, true, true, 3},  {true, false, true, true, false, 3},  {true, true, true, true, true, 5},
        {false, true, false, false, true, 2}, {false, false, false, true, true, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.flag << each.upload << each.download << each.isNew << each.changed);
        const auto studio = make<Company>(Value::record({{"id", 2}, {"name", "Studio"}}));
        studio->setIsFlag(each.flag);
        studio->setHasActiveUpload(each.upload);
        studio->setHasActiveDownload(each.download);
        studio->setIsNew(each.isNew);
        studio->setIsChanged(each.changed);
        const auto row = add<DMRenderer>(studio);
        row->setSize(200, 50);

        const std::vector<Rect> markers = markersOf(*row);
        ASSERT_EQ(markers.size(), each.count);
        // Starts at the second marker, as each is compared with the one to its left; touching
        // edges are allowed.
        for (std::size_t index = 1; index < markers.size(); ++index)
            EXPECT_LE(markers[index - 1].x + markers[index - 1].width, markers[index].x) << "marker " << index;
        scene().removeChild(row);
    }
}

TEST_F(NavigatorRow, ARenamedPlaceTakesItsPlaceInTheOrderOfNames) {
    std::vector<Ref<Company>> companies;
    for (const char* name : {"Backlot", "docks", "Studio"})
        companies.push_back(make<Company>(Value::record({{"id", companies.size() + 1}, {"name", name}})));
    const auto level = add<DMTab>();
    level->setPlaces({companies.begin(), companies.end()});
    level->select(companies[1]);
    const auto names = [&] { return mapped(level->places(), [](const Ref<Place>& place) { return place->name(); }); };

    // Case does not count in the order: "docks" stands before "Studio", although a plain
    // comparison of characters would put the capital first.
    companies[0]->setName("Yard");
    EXPECT_THAT(names(), testing::ElementsAre("docks", "Studio", "Yard"));
    companies[1]->setName("Annex");
    EXPECT_THAT(names(), testing::ElementsAre("Annex", "Studio", "Yard"));
    // The selection belongs to the place and not to its position: the renamed one moved from the
    // front of the list in any case, and it is still chosen after its rename.
    EXPECT_EQ(level->selectedPlace(), companies[1]);
}

} // namespace
} // namespace qb
