/*
 * Lays out the navigation column at a small size with a place chosen on all four levels, and
 * checks that its two arrows do not overlap the strip between them. Positions are read after the
 * tweens have finished, as they move until then.
 */
#include "features/navigator/operating_menu.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "support/ui_fixture.h"
#include "ui/controls/arrow_button.h"
#include "ui/controls/tabs/om_panel.h"

namespace qb {
namespace {

using FoldedColumn = test::UiFixture;

// One place for each level, from account down to file; the file's name is long on purpose, to fill
// the strip.
Selection deepSelection() {
    return {make<Account>(Value::record({{"id", 1}, {"name", "Larkspur Studio"}})),
            make<Company>(Value::record({{"id", 2}, {"name", "High Country"}})),
            make<Project>(Value::record({{"id", 3}, {"name", "Tutorial"}})),
            make<Task>(Value::record({{"id", 4}, {"name", "Poster at dusk, the final one for print.png"}}))};
}

// The height is the column's in the smallest window, where the file level's tab is shortest.
TEST_F(FoldedColumn, ItsStripLiesBetweenTheArrowsSoThatNeitherCoversACaptionOrAName) {
    const auto column = add<OperatingMenu>(Accounts{});
    column->setSize(210, 590);
    column->panel()->setSelectedPlaces(deepSelection());
    finishTweens();

    const Ref<OMPanel>& strip = column->panel();
    const Rect stripArea{strip->x(), strip->y(), strip->width(), strip->height()};
    const auto arrows = findAll<ArrowButton>();
    ASSERT_EQ(arrows.size(), 2U);
    for (const Ref<ArrowButton>& arrow : arrows) {
        // Measured against the column, the parent whose coordinates the strip's own x and y are
        // in, so the two areas can be compared.
        const Rect arrowArea = arrow->getBounds(column.get());
        EXPECT_FALSE(arrowArea.intersects(stripArea)) << "arrow from " << arrowArea.y << " to " << arrowArea.bottom()
                                                      << ", strip from " << stripArea.y << " to " << stripArea.bottom();
    }
    // Keeps the strip from meeting the check above by shrinking to nothing.
    EXPECT_GT(strip->height(), 400);
}

} // namespace
} // namespace qb
