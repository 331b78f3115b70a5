/*
 * Checks the card that tells of a chat room: its markup, its size, how it goes away, and the row
 * that opens it. Small helpers build users from records and a group around them, which go into a
 * card, or into the list item of a row. The card's text comes from a static function that is
 * tested on its own and again through the card's text field. The tests of size and place measure
 * what stands on the stage, and the row's test moves the pointer and the clock by hand, since the
 * card opens after a delay.
 */
#include "features/messenger/cards/chat_room_details.h"

#include "features/messenger/rows/group_chat_renderer.h"
#include "ui/controls/lists/list_item.h"

#include "model/messenger/abstract_group.h"
#include "model/users/user.h"
#include "support/ui_fixture.h"
#include "ui/core/text_field.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb::test {
namespace {

// The user is built from a record, so he goes through the same constructor as other record data.
Ref<User> person(Id id, const std::string& name, bool online, Color color = 0x40A0E0) {
    return make<User>(Value::record({{"id", id}, {"name", name}, {"online", online}, {"color", color}}));
}

Ref<AbstractGroup> groupOf(const std::string& name, Users users) {
    const auto group = make<AbstractGroup>();
    group->name = name;
    group->users = std::move(users);
    return group;
}

using ChatRoomCard = UiFixture;

// The name and a member's name hold characters that mean something in markup, so the test fails if
// either is taken as tags or entities.
TEST_F(ChatRoomCard, NamesTheRoomAndColoursMembersByPresenceAsTyped) {
    const Ref<AbstractGroup> named =
        groupOf("<b>Crew</b>", {person(2, "Bob", true, 0x40A0E0), person(3, "C&t", false)});
    const RichText details = ChatRoomDetails::detailsOf(*named);
    EXPECT_EQ(details, colored(RichText("Room:"), 0x53565A) + " " + escaped("<b>Crew</b>") + "\n" +
                           colored(std::string("Bob"), 0x40A0E0) + ", " +
                           colored(std::string("C&t"), ChatRoomDetails::OFFLINE_COLOR));
    const auto card = add<ChatRoomDetails>(named);
    EXPECT_EQ(card->details()->text(), "Room: <b>Crew</b>\nBob, C&t");
    // A group without a name gets no "Room:" line and no line break: the text begins with its
    // members.
    EXPECT_EQ(ChatRoomDetails::detailsOf(*groupOf("", {person(2, "Bob", true)})),
              colored(std::string("Bob"), 0x40A0E0));
}

// The caption stands over the details, a margin right of the picture.
TEST_F(ChatRoomCard, AShortCardKeepsItsHeightAndALongListMakesItWider) {
    const auto shortCard = add<ChatRoomDetails>(groupOf("", {person(2, "Bob", true)}));
    EXPECT_EQ(shortCard->height(), 140);
    const Rect caption = find("Chat Room")->getBounds(shortCard.get());
    EXPECT_EQ(caption.topLeft(), (Point{157, 20}));
    EXPECT_EQ(shortCard->details()->getBounds(shortCard.get()).topLeft(), (Point{157, caption.bottom() + 5}));
    // Ids 2 to 29 give 28 members, the even ones online; their names must widen the card, as its
    // height stays at 140.
    Users many;
    for (Id id = 2; id < 30; ++id)
        many.push_back(person(id, "Member" + std::to_string(id), id % 2 == 0));
    const auto longCard = add<ChatRoomDetails>(groupOf("Crew", many));
    EXPECT_EQ(longCard->height(), 140);
    EXPECT_GT(longCard->width(), shortCard->width() + 500);
}

TEST_F(ChatRoomCard, ItsWindowsCloseButtonAndLeavingTheStageCloseIt) {
    const auto card = make<ChatRoomDetails>(groupOf("Crew", {person(2, "Bob", true)}));
    const Ref<Window> window = WindowManager::createWindow(card, {.modal = false});
    frames();
    // The handler is called straight, with no click on a close button.
    window->closeHanlder();
    EXPECT_TRUE(WindowManager::windows().empty());
    // The test's own reference keeps the card alive after its window has gone, so that it can be
    // seen to have dropped its children.
    EXPECT_EQ(card->numChildren(), 0);
}

// The row of the USERS tab opens the card once the pointer has rested on it, beside it, and closes it as it leaves.
TEST_F(ChatRoomCard, AGroupRowShowsItsCardWhileThePointerRestsOnIt) {
    const auto row = add<GroupChatRenderer>(ListItem{"Crew", Value(groupOf("Crew", {person(2, "Bob", true)}))});
    row->setPosition(1000, 300);
    row->setSize(220, 50);
    const Rect bounds = row->getBounds(nullptr);
    moveMouse({1100, 325});
    // One millisecond short of the delay shows nothing; the next one opens the card, which pins
    // the delay exactly.
    advance(GroupChatRenderer::CARD_DELAY_MS - 1);
    EXPECT_FALSE(find("Chat Room"));
    advance(1);
    ASSERT_TRUE(find("Chat Room"));
    const Rect shown = find("Chat Room")->closest<Window>()->getBounds(nullptr);
    EXPECT_EQ(shown.right(), bounds.x - 10);
    // The row is 50 high, so 25 is its middle; the tolerance of 1 leaves room for rounding when
    // the card is centred on it.
    EXPECT_NEAR(shown.y + shown.height / 2, bounds.y + 25, 1);

    moveMouse({600, 700});
    EXPECT_FALSE(find("Chat Room"));
    // Passing over it opens nothing.
    moveMouse({1100, 325});
    // The pointer leaves before the delay is over, which must cancel the waiting card: the full
    // delay then passes without one.
    moveMouse({600, 700});
    advance(GroupChatRenderer::CARD_DELAY_MS);
    EXPECT_FALSE(find("Chat Room"));
}

} // namespace
} // namespace qb::test
