/*
 * Checks the selected-item label's flags and opacity right after show() and hide(), and again once
 * their tweens have finished.
 */
#include "features/workplace/dm_selected_item_view.h"
#include "support/stage_fixture.h"

namespace qb {
namespace {

class SelectedItemLabel : public test::StageFixture {
protected:
    Ref<DMSelectedItemView> label = add<DMSelectedItemView>();
};

TEST_F(SelectedItemLabel, ShowsOnlyOnceHiddenAndHidesOnlyOnceShown) {
    label->show();
    EXPECT_FALSE(label->hiden());
    EXPECT_EQ(label->alpha(), 1);

    // Passing false hides at once: no tween is run before these checks.
    label->hide(false);
    EXPECT_TRUE(label->hiden());
    EXPECT_FALSE(label->visible());
    EXPECT_EQ(label->alpha(), 0);
    label->hide();
    EXPECT_FALSE(label->visible());

    // New text alone must not bring a hidden label back.
    label->setLabel("Tutorial");
    EXPECT_FALSE(label->visible());
    label->show();
    EXPECT_TRUE(label->visible());
    finishTweens();
    EXPECT_EQ(label->alpha(), 1);
    EXPECT_EQ(label->label(), "Tutorial");
}

TEST_F(SelectedItemLabel, TurningBackMidwayStartsFromTheOpacityReached) {
    label->hide();
    advance(150);
    const double halfway = label->alpha();
    EXPECT_GT(halfway, 0.2);
    EXPECT_LT(halfway, 0.8);

    label->show();
    // No time passes after show(), so a fade restarted from 0 or 1 would miss by over 0.2, far
    // beyond the 0.05 allowed.
    EXPECT_NEAR(label->alpha(), halfway, 0.05);
    finishTweens();
    EXPECT_TRUE(label->visible());
    EXPECT_EQ(label->alpha(), 1);
    EXPECT_FALSE(label->hiden());
}

} // namespace
} // namespace qb
