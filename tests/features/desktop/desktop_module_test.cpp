#include "features/desktop/desktop_board.h"
#include "features/desktop/desktop_module.h"
#include "features/desktop/desktop_up_panel.h"
#include "model/settings/stage_settings.h"
#include "support/ui_fixture.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/kit/toggle_menu.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using DesktopModuleTest = test::UiFixture;

TEST_F(DesktopModuleTest, TheTextTheArrowAndTheMenuExcludeEachOtherAndHoldTheScreenStillWhileOn) {
    const auto page = add<DesktopModule>();
    page->setSize(1000, 700);
    page->activate();
    const Ref<DesktopUpPanel>& bar = page->upPanel();
    bar->setRole("owner");
    bar->buttonsEnabled(true);
    const Ref<DesktopBoard>& board = page->board();

    click(bar->btnText);
    EXPECT_TRUE(bar->btnText->toggled());
    EXPECT_EQ(board->inputType(), DrawingBoard::TEXT);
    EXPECT_FALSE(StageSettings::isAutoOrientsEnabled());

    click(bar->btnArrow);
    EXPECT_FALSE(bar->btnText->toggled());
    EXPECT_EQ(board->inputType(), DrawingBoard::ARROW);

    moveMouse(bar->drawMenu);
    click(bar->drawMenu->items().at(2));
    EXPECT_TRUE(bar->drawMenu->active());
    EXPECT_FALSE(bar->btnArrow->toggled());
    EXPECT_EQ(board->inputType(), DrawingBoard::LASER);
    EXPECT_FALSE(board->enabled()) << "nothing to draw on before the screen shows";

    click(bar->btnText);
    EXPECT_FALSE(bar->drawMenu->active());
    click(bar->btnText);
    EXPECT_TRUE(StageSettings::isAutoOrientsEnabled()) << "no tool is on";

    click(bar->btnText);
    page->deactivate();
    EXPECT_TRUE(StageSettings::isAutoOrientsEnabled()) << "the other tabs turn with the tablet";
}

} // namespace
} // namespace qb
