#include "support/ui_fixture.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/windows/promt.h"

namespace qb {
namespace {

using ToolkitJourney = test::UiFixture;

TEST_F(ToolkitJourney, APromptRefusesBlankTextAndHandsOverTheRestAsTyped) {
    stage().setStageSize(400, 240);
    std::vector<std::string> answers;
    const auto window = Promt::show("Name of the new group", [&](const std::string& text) { answers.push_back(text); },
                                    {}, {.okLabel = "Create"});
    type("   ");
    clickOn("Create");
    EXPECT_FALSE(window->removed());
    EXPECT_EQ(window->content().as<Promt>()->input()->text(), "");

    type(" a b ");
    screenshot("toolkit-prompt");
    key(Keyboard::ENTER);
    EXPECT_TRUE(window->removed());
    EXPECT_THAT(answers, testing::ElementsAre(" a b "));
}

} // namespace
} // namespace qb
