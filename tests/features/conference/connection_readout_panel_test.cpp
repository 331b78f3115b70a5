/*
 * Checks that the panel turns connection words into shown text, starts on Good and lets the mouse
 * through.
 */
#include "features/conference/connection_readout_panel.h"
#include "support/stage_fixture.h"
#include "ui/core/text_field.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using ConnectionReadoutPanelTest = test::StageFixture;

TEST_F(ConnectionReadoutPanelTest, EachWordShowsItsTextAndAnUnknownOneLeavesThePreviousText) {
    const auto panel = add<ConnectionReadoutPanel>();
    EXPECT_EQ(panel->value()->text(), "Good");
    EXPECT_GE(panel->value()->x(), 65);
    EXPECT_GT(panel->value()->x(), panel->getChildAt(0)->width());
    // Order matters here: lost and the empty word each follow a known one, so Weak and then Good
    // must stay shown while type() already reports the new word.
    const std::pair<const char*, const char*> steps[] = {{"nop2p", "No P2P"}, {"weak", "Weak"}, {"lost", "Weak"},
                                                         {"poor", "Poor"},    {"good", "Good"}, {"", "Good"}};
    for (const auto& [type, shown] : steps) {
        panel->setType(type);
        EXPECT_EQ(panel->type(), type);
        EXPECT_EQ(panel->value()->text(), shown) << type;
    }
    EXPECT_FALSE(panel->mouseEnabled());
}

} // namespace
} // namespace qb
