/*
 * Checks two pieces of chat state: the narrow strip that marks waiting messages, and the static
 * history cache keyed by tag. The strip tests feed sources to the panel and read the result back
 * from its header, whose entries pair a source with an icon. The cache test works on one store
 * shared by the whole process, so it empties that store first and leaves it empty.
 */
#include "features/messenger/history_catcher.h"
#include "features/messenger/rows/icon_message.h"
#include "features/messenger/strip/lm_panel.h"
#include "features/messenger/strip/lm_panel_renderer.h"
#include "model/messenger/abstract_group.h"
#include "model/messenger/message.h"
#include "model/users/user.h"
#include "platform/display/icon_image.h"
#include "support/ui_fixture.h"

namespace qb::test {
namespace {

Ref<User> person(Id id, const std::string& name) {
    return make<User>(Value::record({{"id", id}, {"name", name}, {"online", true}, {"color", 0x40A0E0}}));
}

using CollapsedStrip = UiFixture;

TEST_F(CollapsedStrip, HoldsOneMarkHoweverManyWaitAndStartsAfreshAfterClosing) {
    const auto strip = add<LMPanel>();
    strip->setSize(40, 600);
    const Ref<LMPanelRenderer>& chat = strip->chatHeader();
    const Ref<User> bob = person(2, "Bob");
    const auto group = make<AbstractGroup>();
    // Three calls give one entry, and the first source keeps it: Bob stays although the group came
    // later.
    strip->addMessage(Value(bob));
    strip->addMessage(Value(bob));
    strip->addMessage(Value(group));
    ASSERT_EQ(chat->messages().size(), 1u);
    EXPECT_EQ(chat->messages().front().source, Value(bob));
    EXPECT_TRUE(chat->messages().front().icon->visible());

    strip->showCallIcon(true);
    const Ref<IconMessage> mark = chat->messages().front().icon;
    EXPECT_EQ(chat->callIcon()->y(), mark->y() + mark->height() + 5);
    // Closing drops the mark but leaves the call icon shown, and the next source, the group,
    // becomes the new mark.
    strip->close();
    EXPECT_TRUE(chat->messages().empty());
    EXPECT_TRUE(chat->callIcon()->visible());
    strip->addMessage(Value(group));
    ASSERT_EQ(chat->messages().size(), 1u);
    EXPECT_EQ(chat->messages().front().source, Value(group));
}

TEST_F(CollapsedStrip, AShortHeaderHidesTheMarkAndACallIconAskedOffStaysHidden) {
    const auto strip = add<LMPanel>();
    strip->showCallIcon(false);
    ASSERT_TRUE(strip->chatHeader()->callIcon());
    EXPECT_FALSE(strip->chatHeader()->callIcon()->visible());
    // At a height of 120 the entry is still kept and just its icon is hidden, so growing to 600
    // shows it again without a new addMessage.
    strip->setSize(40, 120);
    strip->addMessage(Value(person(2, "Bob")));
    EXPECT_FALSE(strip->chatHeader()->messages().front().icon->visible());
    strip->setSize(40, 600);
    EXPECT_TRUE(strip->chatHeader()->messages().front().icon->visible());
}

TEST(ChatHistoryCache, ListsAreSharedAndClearingForgetsOneTagOrAll) {
    HistoryCatcher::clear();
    const Ref<User> bob = person(2, "Bob");
    EXPECT_FALSE(HistoryCatcher::getMessages(HistoryCatcher::userTag(2)));
    // addMessage starts a list for a tag that has none; groupTag(7) is the key "g7".
    HistoryCatcher::addMessage(HistoryCatcher::groupTag(7), make<Message>(bob, "one", Date()));
    ASSERT_TRUE(HistoryCatcher::getMessages("g7"));
    EXPECT_EQ(HistoryCatcher::getMessages("g7")->size(), 1u);

    const auto handed = std::make_shared<Messages>(Messages{make<Message>(bob, "old", Date())});
    HistoryCatcher::setMessages("u2", handed);
    // The cache keeps the caller's list and not a copy of it: the added message makes handed two
    // long.
    HistoryCatcher::addMessage("u2", make<Message>(bob, "new", Date()));
    EXPECT_EQ(handed->size(), 2u);
    EXPECT_EQ(HistoryCatcher::getMessages("u2"), handed);

    HistoryCatcher::clear("u2");
    EXPECT_FALSE(HistoryCatcher::getMessages("u2"));
    EXPECT_TRUE(HistoryCatcher::getMessages("g7"));
    HistoryCatcher::clear();
    EXPECT_FALSE(HistoryCatcher::getMessages("g7"));
}

} // namespace
} // namespace qb::test
