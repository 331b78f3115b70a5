/*
 * Checks two behaviours of the workplace header: the user card opens and closes as the pointer
 * moves over the name, and a name too long for its room is cut. The fixture sets a user first,
 * then builds the header and gives it a `makeUserCard` that remembers the card, by which the tests
 * find the card's window.
 */
#include "app/workplace/workplace_header.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/sprite.h"
#include "support/ui_fixture.h"
#include "ui/core/text_field.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <gtest/gtest.h>
#include <limits>

namespace qb {
namespace {

class HeaderCard : public test::UiFixture {
protected:
    HeaderCard() {
        UserInfo::setUser(make<User>(Value::record({{"id", 7}, {"name", "Ann"}})));
        header = addAt<WorkplaceHeader>({300, 10});
        header->makeUserCard = [this] {
            card = make<Sprite>();
            // The filled rectangle gives the card its size, 200 by 100; without it `cardBounds`
            // would have no area to aim the pointer at.
            card->graphics().beginFill(0xFFFFFF).drawRect(0, 0, 200, 100).endFill();
            return card;
        };
        header->setSize(800, 40);
    }
    void TearDown() override {
        header->close();
        WindowManager::removeAllWindows();
        UserInfo::setUser({});
        UiFixture::TearDown();
    }

    // False before a card was ever made, and also for a window that is still found but already
    // removed.
    bool cardOpen() const {
        const Ref<Window> window = card ? WindowManager::getWindowByContent(card) : nullptr;
        return window && !window->removed();
    }
    Rect name() const { return header->getChildByName("userName")->getBounds(nullptr); }
    Rect cardBounds() const { return WindowManager::getWindowByContent(card)->getBounds(nullptr); }

    Ref<WorkplaceHeader> header;
    Ref<Sprite> card;
};

TEST_F(HeaderCard, OpensOverTheNameAndClosesWhereverThePointerLeavesFor) {
    ASSERT_GT(name().width, 0);
    moveMouse(name().center());
    ASSERT_TRUE(cardOpen());
    // Down through the gap into the card, then out of it: the way a user takes to sign out.
    moveMouse({name().center().x, name().bottom() + 5});
    EXPECT_TRUE(cardOpen()) << "the gap between the name and the card";
    moveMouse(cardBounds().center());
    EXPECT_TRUE(cardOpen());
    moveMouse({cardBounds().center().x, cardBounds().bottom() + 50});
    EXPECT_FALSE(cardOpen()) << "out of the card";

    // Straight off the name, away from the card: it closes too, instead of staying over the page.
    for (const Point away : {Point{name().x - 40, name().center().y}, Point{50, 300}}) {
        // Both rounds start again from an open card, so the second does not pass on the closing of
        // the first.
        moveMouse(name().center());
        ASSERT_TRUE(cardOpen());
        moveMouse(away);
        EXPECT_FALSE(cardOpen()) << away.x << "," << away.y;
    }
}

TEST_F(HeaderCard, ANameLongerThanTheRoomKeepsItsBeginningAndEndsInDots) {
    UserInfo::setUser(make<User>(Value::record(
        {{"id", 7}, {"name", "Annabel Featherstonehaugh"}, {"company", "Northern Lights Film and Sound"}})));
    header->close();
    header->removeFromParent();
    header = addAt<WorkplaceHeader>({300, 10});
    header->setSize(800, 40);
    const auto label = [this] { return header->getChildByName("userName").as<TextField>(); };
    const std::string whole = "Annabel Featherstonehaugh, Northern Lights Film and Sound";
    ASSERT_EQ(label()->text(), whole);
    // The right edge with the whole name shown is the fixed point: it must not move, and room is
    // measured leftwards from it.
    const double right = label()->x() + label()->width();

    // Room for part of the company, for part of the name, and for nothing at all.
    for (const double room : {300.0, 100.0, 2.0}) {
        SCOPED_TRACE(room);
        header->setLeftmost(right - room);
        const std::string shown = label()->text();
        EXPECT_LE(label()->width(), room);
        EXPECT_DOUBLE_EQ(label()->x() + label()->width(), right) << "it stays against the clock";
        // In a room of 2 not even the dots need fit, so the text itself is left unchecked.
        if (room < 10)
            continue;
        ASSERT_TRUE(shown.ends_with("...")) << shown;
        const std::string kept = shown.substr(0, shown.size() - 3);
        EXPECT_FALSE(kept.empty());
        EXPECT_TRUE(whole.starts_with(kept)) << shown;
    }
    // `lowest()` is the most negative double, which in effect sets no bound; `min()` would be the
    // smallest positive normal one.
    header->setLeftmost(std::numeric_limits<double>::lowest());
    EXPECT_EQ(label()->text(), whole) << "the whole name comes back when there is room";
}

} // namespace
} // namespace qb
