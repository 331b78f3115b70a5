/*
 * Checks the texts and the layout of two displays of a user: `UserDetails`, a card for another
 * user or for the signed-in one, and `UserDetailsView`, which puts each label on a line above its
 * value. The tests build a `User` from a record, add a display for it and compare the text shown
 * line by line, order included. The own card also depends on the shared `Selection`, which the
 * fixture resets after each test.
 */
#include "features/settings/user_details.h"
#include "features/settings/user_details_view.h"

#include "base/messenger.h"
#include "model/events/event_type.h"
#include "model/places/project.h"
#include "model/selection.h"
#include "model/users/user.h"
#include "platform/text/plain_text_field.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/core/text_field.h"

namespace qb::test {
namespace {

using namespace testing;

// The name and the office phone contain markup, so a display that read them as HTML would lose the
// tags and fail the comparisons. The role is a stored word that differs from the label shown for
// it.
Ref<User> designer() {
    return make<User>(Value::record({{"id", 7},
                                     {"name", "Dora <i>Lee</i>"},
                                     {"email", "dora@example.com"},
                                     {"phone_work", "555 <b>10</b>"},
                                     {"role", "tier2Admin"},
                                     {"group", Value::record({{"id", 3}, {"name", "Design"}, {"is_main", false}})}}));
}

class UserDetailsTest : public UiFixture {
protected:
    // The selection outlives a test and is emptied here, so that a project chosen by one test adds
    // no role to another's own card. The card may be null, as some tests use local views or drop
    // it themselves.
    ~UserDetailsTest() override {
        Selection::setCurrent({});
        if (card)
            card->close();
    }

    // Splits what is displayed, not the source text, so escaped markup appears here as the reader
    // sees it.
    std::vector<std::string> lines() const { return split(card->details()->shownText(), "\n"); }

    Ref<UserDetails> card;
};

TEST_F(UserDetailsTest, AnotherUsersCardListsHisGroupContactsAndRoleAsText) {
    card = add<UserDetails>(designer());
    EXPECT_THAT(lines(), ElementsAre("Group: Design", "email: dora@example.com", "Office#: 555 <b>10</b>",
                                     "role: Workspace manager"));
    EXPECT_FALSE(card->signOutButton());
    EXPECT_FALSE(card->arrow());
    EXPECT_EQ(card->height(), UserDetails::MIN_HEIGHT);
}

TEST_F(UserDetailsTest, ARoleWordShowsAsItsLabelAndAWordThatNamesNoRoleShowsUnchanged) {
    // The first word has a label of its own, the second has none and is shown as it stands, tags
    // included. An empty word yields no role line at all, not a line with an empty value.
    const struct {
        const char* word;
        std::vector<std::string> shown;
    } cases[] = {
        {"tier1Admin", {"email: a@example.com", "role: Administrator"}},
        {"Guest <b>", {"email: a@example.com", "role: Guest <b>"}},
        {"", {"email: a@example.com"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        card = add<UserDetails>(make<User>(Value::record({{"id", 8}, {"email", "a@example.com"}, {"role", c.word}})));
        EXPECT_EQ(lines(), c.shown);
        card->close();
    }
    const Ref<User> user = designer();
    user->setRole("caretaker");
    card = add<UserDetails>(user);
    EXPECT_EQ(lines().back(), "role: caretaker") << "a word written later shows too";
}

TEST_F(UserDetailsTest, TheOwnCardShowsTheRoleOnTheSelectedPlaceAndOffersSignOut) {
    card = add<UserDetails>(designer(), true);
    // Nothing is selected yet, so the own card has no role to show. It also leaves out the group,
    // the office phone and the user's stored role, which the card for another user lists.
    EXPECT_THAT(lines(), ElementsAre("email: dora@example.com"));

    const Ref<Project> project = make<Project>(Value::record({{"id", 4}, {"name", "Launch"}}));
    // The role shown comes from the project, not from the user, who is still a "tier2Admin" and
    // would otherwise read "Workspace manager".
    project->role = UserRole::USER;
    Selection::setCurrent({.project = project});
    card->close();
    card = add<UserDetails>(designer(), true);
    EXPECT_THAT(lines(), ElementsAre("email: dora@example.com", "role: user"));
    ASSERT_TRUE(card->signOutButton());
    EXPECT_TRUE(card->arrow());
    EXPECT_GT(card->height(), UserDetails::MIN_HEIGHT);

    // Sign-out is asked twice, cancelled and then confirmed. A count of 1 proves that neither the
    // press nor Cancel sends LOGOUT.
    int signOuts = 0;
    Messenger::addEventListener(EventType::LOGOUT, card.get(), [&] { ++signOuts; });
    click(card->signOutButton());
    clickOn("Cancel");
    click(card->signOutButton());
    ASSERT_TRUE(find("Do you want to Sign out?"));
    clickOn("OK");
    EXPECT_EQ(signOuts, 1);
    // The listener writes to the local `signOuts` and must go before the test returns.
    Messenger::removeEventListeners(card.get());
}

// The name stands over the contact lines a margin right of the picture, and the card ends a margin beyond them.
TEST_F(UserDetailsTest, TheTextsStandInAColumnBesideThePictureAndSizeTheCard) {
    const Ref<User> nameless = make<User>(Value::record({{"id", 8}, {"email", "a@example.com"}}));
    for (const auto& [user, own] : {std::pair{designer(), false}, {designer(), true}, {nameless, false}}) {
        SCOPED_TRACE(concat(user->name(), own ? " own" : ""));
        card = add<UserDetails>(user, own);
        // A user without a name has no text to find, so an empty rectangle takes its place. Its
        // bottom is 10 + 0 = 10, which puts the details at (120, 10), where the name would have
        // stood, and the width then depends on the details alone.
        Rect name{120, 10, 0, 0};
        if (!user->name().empty()) {
            const Ref<DisplayObject> shown = find(user->name());
            ASSERT_TRUE(shown);
            name = shown->getBounds(card.get());
        }
        const Rect details = card->details()->getBounds(card.get());
        EXPECT_EQ(name.topLeft(), (Point{120, 10}));
        EXPECT_EQ(details.topLeft(), (Point{120, name.bottom()}));
        EXPECT_EQ(card->width(), 120 + std::max(name.width, details.width) + 10);
        // The own card holds the sign-out button as well, so its height does not follow from the
        // details alone.
        if (!own) {
            EXPECT_EQ(card->height(), std::max(UserDetails::MIN_HEIGHT, details.bottom() + 10));
        }
        card->close();
        // Cleared after closing, so that the fixture's destructor does not close the same card
        // again.
        card = nullptr;
    }
}

TEST_F(UserDetailsTest, TheRowsViewPutsEachLabelOverItsValueAndFollowsAGroupChange) {
    const Ref<User> dora = designer();
    const auto view = add<UserDetailsView>(dora);
    const auto viewLines = [&] { return split(view->details()->shownText(), "\n"); };
    EXPECT_THAT(viewLines(),
                ElementsAre("Group:", "Design", "email:", "dora@example.com", "Office#:", "555 <b>10</b>"));
    EXPECT_EQ(view->details()->x(), 0) << "no picture";
    EXPECT_EQ(view->height(), view->details()->height());
    const double before = view->height();

    // The group is changed on the model first, and `refreshFields` then rebuilds the text. The
    // label and its value disappear together, so the view loses two lines and gets lower.
    dora->group.reset();
    view->refreshFields();
    EXPECT_THAT(viewLines(), ElementsAre("email:", "dora@example.com", "Office#:", "555 <b>10</b>"));
    EXPECT_LT(view->height(), before);

    view->setWidth(60);
    EXPECT_EQ(view->width(), 60);
    // Details are left out by their keys, not by their labels.
    const auto excluding = add<UserDetailsView>(dora, std::vector<std::string>{"email", "Office#"});
    // "email" is a key and hides its lines, but "Office#" is just a label and hides nothing. The
    // key of that detail is "officePhone", as the next view shows. The group was removed above, so
    // it appears in neither.
    EXPECT_THAT(split(excluding->details()->shownText(), "\n"), ElementsAre("Office#:", "555 <b>10</b>"));
    const auto byKey = add<UserDetailsView>(dora, std::vector<std::string>{"officePhone"});
    EXPECT_THAT(split(byKey->details()->shownText(), "\n"), ElementsAre("email:", "dora@example.com"));
    view->close();
    excluding->close();
    byKey->close();
}

} // namespace
} // namespace qb::test
