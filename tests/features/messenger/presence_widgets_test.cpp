/*
 * Checks the small widgets that show who is there: the panel of member tiles, and the balloon that
 * tells of a user's change of state. The tests add widgets to the stage, let a frame lay them out,
 * and read positions, names and opacity.
 */
#include "features/messenger/widgets/avatar.h"
#include "features/messenger/widgets/avatars_panel.h"
#include "features/messenger/widgets/user_status_baloon.h"
#include "model/users/user.h"
#include "support/ui_fixture.h"
#include "ui/core/text_field.h"

namespace qb::test {
namespace {

using testing::HasSubstr;

Ref<User> person(Id id, const std::string& name, bool online) {
    return make<User>(Value::record({{"id", id}, {"name", name}, {"online", online}, {"color", 0x40A0E0}}));
}

class PresenceWidgets : public UiFixture {};

TEST_F(PresenceWidgets, TilesStandInOneLineAndAnAbsentMemberIsFaded) {
    const auto panel = add<AvatarsPanel>();
    for (Id id = 1; id <= 4; ++id)
        panel->addAvatar(person(id, "Member", true));
    frames();
    EXPECT_EQ(panel->avatars().back()->x(), 232);
    // An inactive tile stays in the panel at half opacity; only removal takes it away.
    panel->avatars().front()->setActive(false);
    EXPECT_EQ(panel->avatars().front()->alpha(), 0.5);
    panel->removeAll();
    EXPECT_TRUE(panel->avatars().empty());
}

// A long name keeps to its tile and ends in "...", so that it does not run under the next member's name.
TEST_F(PresenceWidgets, ATileKeepsALongNameInItsOwnBox) {
    const auto panel = add<AvatarsPanel>();
    const auto first = panel->addAvatar(person(1, "Maximiliana Wolfeschlegelsteinhausen", true));
    panel->addAvatar(person(2, "Finn", true));
    frames();
    // The search covers the whole stage. Exactly two fields must turn up, one for each tile, so
    // that front() is the long name and back() is Finn's.
    const auto names = findAll<TextField>();
    ASSERT_EQ(names.size(), 2u);
    // The bounds may pass the tile's edge by 1, but must end before the next name begins.
    EXPECT_LE(names.front()->getBounds(nullptr).right(), first->getBounds(nullptr).right() + 1);
    EXPECT_LT(names.front()->getBounds(nullptr).right(), names.back()->getBounds(nullptr).x);
    EXPECT_TRUE(names.front()->text().ends_with("...")) << names.front()->text();
    EXPECT_EQ(names.back()->text(), "Finn");
}

TEST_F(PresenceWidgets, ABalloonNamesTheUserAsTypedAndTellsWhereHeWent) {
    const Ref<User> user = person(9, "<i>Zoe</i> & Co", false);
    // The balloon is neither added nor kept here: it puts itself on the stage, where the search
    // finds it.
    make<UserStatusBaloon>(user);
    const auto balloons = findAll<UserStatusBaloon>();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_THAT(balloons.front()->label(), HasSubstr("<i>Zoe</i> & Co"));
    EXPECT_THAT(balloons.front()->label(), HasSubstr("is now offline"));
    // The balloon leaves by itself: its time runs out first, and then the closing tween has to be
    // finished.
    advance(3500);
    finishTweens();
    EXPECT_TRUE(findAll<UserStatusBaloon>().empty());
}

} // namespace
} // namespace qb::test
