// Forms and windows used with the keyboard alone: where the caret stands when they open, what Enter and Tab lead to,
// and what Escape leaves of a text being typed.
#include "base/lists.h"
#include "journeys/contact_steps.h"
#include "journeys/navigation_steps.h"
#include "service/store/database.h"
#include "support/journey.h"
#include "ui/core/app_colors.h"

#include <sstream>

namespace qb::test {
namespace {

using namespace testing;

constexpr double SEND_DELAY = 200;

/// A text typed, or a key pressed ("enter", "tab", "ctrl+enter"), with nothing clicked in between.
struct Stroke {
    enum Kind { TYPE, KEY } kind;
    std::string text;
};

Stroke typed(std::string text) {
    return {Stroke::TYPE, std::move(text)};
}
Stroke pressed(std::string keys) {
    return {Stroke::KEY, std::move(keys)};
}

/// A form that the user opens with the pointer and then fills and sends with the keyboard only.
struct KeyedForm {
    std::string name;
    std::function<void(Client&)> open;
    std::vector<Stroke> strokes;
    /// What shows once the form has been sent, or with `gone`, what shows no longer.
    Target sent;
    bool gone = false;
};

struct KeyboardJourney : Journey, ContactSteps {
    KeyboardJourney() {
        service.db().run("UPDATE companies SET is_calendar = 1 WHERE id = ?", team.company);
        service.db().run("UPDATE projects SET is_calendar = 1 WHERE id = ?", team.project);
    }

    Team team = service.addTeam();

    static void strike(Client& client, const std::vector<Stroke>& strokes) {
        for (const Stroke& stroke : strokes)
            stroke.kind == Stroke::TYPE ? client.type(stroke.text) : client.key(stroke.text);
    }

    static void toLaunch(Client& client) {
        NavigationSteps::toStudio(client);
        client.click(exactly("Launch").in("DataMenu"));
    }

    static void openInvitation(Client& client) {
        client.click("SETTINGS");
        client.click(exactly("USERS").in("Tabulator"));
        client.click("Invite new user");
        client.sees("INVITE USER");
        // The projects to share are ticked with the pointer before the addresses are typed.
        client.click(exactly("Launch").in("UserAccountForm"));
        client.click(named("email"));
    }
};

TEST_F(KeyboardJourney, FormsOpenWithTheCaretInTheirFirstFieldAndEnterSendsThem) {
    Client& ann = startClient("Ann");
    ann.sees("Sign in with email");
    strike(ann, {typed(team.a.email), pressed("tab"), typed(team.a.password), pressed("enter")});
    ann.sees(named("userName"));
    ann.seesNo(ofClass("BusyCursorMc"));
    toLaunch(ann);

    const std::vector<KeyedForm> forms{
        {"event",
         [](Client& client) {
             client.click("CALENDAR");
             client.click("Ann's account");
             client.click("Studio");
             client.click(exactly("Launch").in("DataMenu"));
             client.click("Month");
             client.drag(exactly("Thursday").nth(2).by(0, 40), exactly("Thursday").nth(2).by(0, 50));
             client.sees("Add Event");
         },
         {typed("Grade"), pressed("enter")},
         part("Grade").in("KVCalendar")},
        {"calendar",
         [](Client& client) {
             client.click(tip("Add Calendar"));
             client.sees("Add calendar");
         },
         {typed("Season"), pressed("enter")},
         exactly("Season").in("DataMenu")},
        {"workspace",
         [](Client& client) {
             client.click("FILES");
             client.click(tip("Add Workspace"));
             client.sees("Add workspace");
         },
         {typed("Backlot"), pressed("enter")},
         exactly("Backlot").in("DataMenu")},
        {"project",
         [](Client& client) {
             client.click(tip("Add Project"));
             client.sees("Add project");
         },
         {typed("Scouting"), pressed("enter")},
         exactly("Scouting").in("DataMenu")},
        {"invitation by Tab and Enter",
         &KeyboardJourney::openInvitation,
         {typed("ivy@example.com"), pressed("enter"), typed("Welcome"), pressed("tab"), pressed("enter")},
         "INVITE USER",
         true},
        {"invitation by Ctrl+Enter",
         &KeyboardJourney::openInvitation,
         {typed("kim@example.com"), pressed("enter"), typed("Hello"), pressed("ctrl+enter")},
         "INVITE USER",
         true},
    };
    for (const KeyedForm& form : forms) {
        SCOPED_TRACE(form.name);
        form.open(ann);
        strike(ann, form.strokes);
        form.gone ? ann.seesNo(form.sent) : ann.sees(form.sent);
    }
    // The note went with each; the first was led there by Enter, the second ended the form itself.
    EXPECT_THAT(service.mails(), Contains(AllOf(HasSubstr("ivy@example.com"), HasSubstr("Welcome"))));
    EXPECT_THAT(service.mails(), Contains(AllOf(HasSubstr("kim@example.com"), HasSubstr("Hello"))));
}

// Tab leads through the sign-in screen and the sign-up window in reading order, round from either end, and Enter or
// Space press the button or box that has the focus.
TEST_F(KeyboardJourney, AnAccountIsMadeAndSignedInToWithTheKeyboardAlone) {
    Client& ivy = startClient("Ivy");
    ivy.sees("Sign in with email");
    // On from the address, which Tab leads to the password with Shift too, along the screen to "Create free account".
    strike(ivy,
           {pressed("shift+tab"), pressed("tab"), pressed("tab"), pressed("tab"), pressed("tab"), pressed("enter")});
    ivy.sees("Sign Up");
    strike(ivy, {typed("ivy@example.com"), pressed("tab"), typed("first secret"), pressed("tab"), typed("first secret"),
                 pressed("tab"), typed("Ivy"), pressed("tab"), typed("Moss"), pressed("tab"), typed("Moss & Co"),
                 pressed("tab"), pressed("enter")});
    ivy.sees(named("userName"));
    ivy.seesNo(ofClass("BusyCursorMc"));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM users WHERE email = 'ivy@example.com' AND name = 'Ivy'"), 1);

    Client& ann = startClient("Ann");
    ann.sees("Sign in with email");
    // On from the password to "Sign in with email" and "Remember me", which Space ticks, and back to the button.
    strike(ann, {typed(team.a.email), pressed("tab"), typed(team.a.password), pressed("tab"), pressed("tab"),
                 pressed("space")});
    // Within the foot of the tick.
    ann.seesColor(named("rememberMe").at(0.45, 0.66), AppColors::SKY_BLUE);
    strike(ann, {pressed("shift+tab"), pressed("enter")});
    ann.sees(named("userName"));
    ann.seesNo(ofClass("BusyCursorMc"));
}

/// What has the focus, and where.
struct Stop {
    std::string className;
    Rect bounds;
};

Stop focusOf(Client& client) {
    const std::vector<std::string> answer = client.run("focus");
    if (answer.size() < 4)
        return {};
    std::istringstream place(answer[3]);
    Rect bounds;
    place >> bounds.x >> bounds.y >> bounds.width >> bounds.height;
    return {answer[0], bounds};
}

// A user's form on the USERS page lies over the page's own buttons: Tab goes round the form alone, in reading order,
// and a key presses its Cancel.
TEST_F(KeyboardJourney, TheUserFormOfTheUsersPageIsGoneThroughAndLeftWithTheKeyboard) {
    Client& ann = startClient("Ann");
    ann.sees("Sign in with email");
    strike(ann, {typed(team.a.email), pressed("tab"), typed(team.a.password), pressed("enter")});
    ann.sees(named("userName"));
    ann.click("SETTINGS");
    ann.click(exactly("USERS").in("Tabulator"));
    ann.click(exactly("Cat").in("AccountUsersManagment"));
    ann.click(exactly("Edit"));
    ann.sees(exactly("Delete user"));
    const Rect form = ann.boundsOf(ofClass("UserAccountForm"));

    std::vector<Stop> stops;
    for (ann.key("tab"); stops.empty() || focusOf(ann).bounds != stops.front().bounds; ann.key("tab")) {
        stops.push_back(focusOf(ann));
        ASSERT_LT(stops.size(), 20U) << "Tab goes round";
    }
    const std::vector<std::string> kinds = mapped(stops, &Stop::className);
    EXPECT_THAT(kinds,
                ElementsAre("Button", "Button", "Checkbox", "Checkbox", "Checkbox", "Button", "Button", "Button"))
        << "Collapse all and Select all, the ticks of the workspace, its auto add and its project, then the foot";
    for (std::size_t index = 0; index < stops.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(form.contains(stops[index].bounds));
        if (index > 0) {
            EXPECT_GE(stops[index].bounds.y, stops[index - 1].bounds.y - stops[index - 1].bounds.height / 2)
                << "row by row from the top";
        }
    }
    const Rect cancel = ann.boundsOf(exactly("Cancel").in("UserAccountForm"));
    EXPECT_TRUE(stops.back().bounds.contains(Point{cancel.x + cancel.width / 2, cancel.y + cancel.height / 2}));

    strike(ann, {pressed("shift+tab"), pressed("enter")});
    ann.seesNo(exactly("Delete user"));
    ann.sees(exactly("Invite new user"));
}

// The windows of the sign-in screen take the caret too, and an alert is answered with Enter.
TEST_F(KeyboardJourney, TheSignInScreensWindowsAreFilledAndAnsweredByKeys) {
    Client& ann = startClient("Ann");
    ann.click("Forgot your password?");
    ann.sees("Reset Password");
    strike(ann, {typed(team.a.email), pressed("enter")});
    ann.sees(part("If this address is registered"));
    ann.key("enter");
    ann.seesNo(part("If this address is registered"));
    EXPECT_THAT(service.mails(), Contains(HasSubstr(team.a.email)));

    ann.click("Create free account");
    ann.sees("Sign Up");
    ann.type("ivy@example.com");
    EXPECT_EQ(ann.textOf(input().in("Type your email address")), "ivy@example.com");
    ann.key("escape");
    ann.seesNo("Sign Up");
}

// The project form of a workspace's calendar: its name, then its start a week after the day it was opened for, picked
// from the month sheet by keys, and Enter back in the name makes it. The bar stands in the week picked.
TEST_F(KeyboardJourney, ACalendarProjectIsNamedDatedAndMadeWithTheKeyboardAlone) {
    Client& ann = signIn(team.a);
    ann.click("CALENDAR");
    NavigationSteps::toStudio(ann);
    ann.sees("Today");
    const Rect monday = ann.boundsOf(exactly("Monday").nth(1));
    const Point day{monday.x, monday.y + 40};
    ann.drag(day, Point{day.x + 2, day.y + 2});
    ann.sees("Add project");

    strike(ann, {typed("Shoot"), pressed("tab"), pressed("enter")});
    ann.sees(ofClass("Calendar"));
    strike(ann, {pressed("down"), pressed("enter")});
    ann.seesNo(ofClass("Calendar"));
    strike(ann, {pressed("shift+tab"), pressed("enter")});
    ann.seesNo("Add project");

    const Rect bar = ann.boundsOf(exactly("Shoot").in("KVCalendar"));
    const Rect nextMonday = ann.boundsOf(exactly("Monday").nth(1));
    EXPECT_GT(bar.y, day.y + 40) << "a week below the day the form was opened for";
    EXPECT_NEAR(bar.x, nextMonday.x, nextMonday.width);
}

TEST_F(KeyboardJourney, AChatGroupIsNamedAsSoonAsItsDialogOpensAndMadeWithEnter) {
    Client& ann = signIn(team.a);
    openContacts(ann);
    ann.click(tip("Create chat group"));
    ann.sees("Select users to create group");
    ann.type("Crew");
    EXPECT_EQ(ann.textOf(input().in("groupName")), "Crew");
    pick(ann, "Bob", "usersTab");
    ann.sees("1 user selected for group");
    ann.click(named("groupName"));
    // Enter twice before the answer makes one group.
    ann.type("\n\n");
    ann.seesNo("Select users to create group");
    ann.sees(Target("Crew").in("usersTab"));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM conversations WHERE name = 'Crew'"), 1);
}

// The users to pick lie in the contact list beside the dialog: Tab leads from the name to their rows, Space ticks one,
// and Tab leads on from the last row to "Add users", which Enter presses.
TEST_F(KeyboardJourney, AChatGroupIsNamedFilledAndMadeWithTheKeysAlone) {
    Client& ann = signIn(team.a);
    openContacts(ann);
    ann.click(tip("Create chat group"));
    ann.sees("Select users to create group");
    const Rect rows = ann.boundsOf(named("usersTab"));
    strike(ann, {typed("Crew"), pressed("tab"), pressed("tab")});
    const Rect bob = ann.boundsOf(exactly("Bob").in("usersTab"));
    EXPECT_TRUE(focusOf(ann).bounds.contains(Point{bob.x + bob.width / 2, bob.y + bob.height / 2}));
    ann.key("space");
    ann.advanceClock(CLICK_WINDOW);
    ann.sees("1 user selected for group");
    for (ann.key("tab"); focusOf(ann).className != "Button"; ann.key("tab"))
        ASSERT_TRUE(rows.contains(focusOf(ann).bounds)) << "the rows, then the dialog's buttons";
    ann.key("enter");
    ann.seesNo("Select users to create group");
    ann.sees(Target("Crew").in("usersTab"));
    EXPECT_EQ(service.db().id("SELECT count(*) FROM conversations WHERE name = 'Crew'"), 1);
}

// In the expanded messenger window, which takes the contact list into a window of its own, Tab leads from the new
// group's name through the rows to the dialog's buttons and round again; Down leads along the rows, Space ticks one
// and Enter on the dialog's button makes the group.
TEST_F(KeyboardJourney, AChatGroupIsMadeWithTheKeysFromTheExpandedMessenger) {
    Client& ann = signIn(team.a);
    openContacts(ann);
    ann.click(tip("Expand messenger"));
    ann.sees(icon("COLLAPSE_LM_ICON_BW"));
    ann.click(tip("Create chat group"));
    ann.sees("Select users to create group");
    const Rect rows = ann.boundsOf(named("usersTab"));
    ann.type("Crew");
    std::vector<std::string> kinds;
    for (int press = 0; press < 8; ++press) {
        ann.key("tab");
        const Stop stop = focusOf(ann);
        kinds.push_back(rows.contains(stop.bounds) ? "row" : stop.className);
    }
    EXPECT_THAT(kinds, ElementsAre("row", "row", "row", "row", "Button", "Button", "TextFieldInput", "row"));
    const Rect first = focusOf(ann).bounds;
    ann.key("down");
    const Rect second = focusOf(ann).bounds;
    EXPECT_TRUE(rows.contains(second));
    EXPECT_GE(second.y, first.y + first.height) << "the row below";
    ann.key("space");
    ann.advanceClock(CLICK_WINDOW);
    ann.sees("1 user selected for group");
    for (ann.key("tab"); focusOf(ann).className != "Button"; ann.key("tab"))
        ASSERT_TRUE(rows.contains(focusOf(ann).bounds));
    ann.key("enter");
    ann.seesNo("Select users to create group");
    EXPECT_EQ(service.db().id("SELECT count(*) FROM conversations WHERE name = 'Crew'"), 1);
}

// The calendar's export box covers the workplace: Tab goes round its two buttons, and Enter presses its Cancel.
TEST_F(KeyboardJourney, TheExportBoxKeepsTabOnItsButtons) {
    Client& ann = signIn(team.a);
    ann.click("CALENDAR");
    toLaunch(ann);
    ann.click(tip("Download"));
    ann.sees(exactly("Complete"));
    const auto middle = [&ann](const char* label) {
        const Rect button = ann.boundsOf(exactly(label).in("PDFCreateWindow"));
        return Point{button.x + button.width / 2, button.y + button.height / 2};
    };
    for (const char* label : {"Save", "Cancel", "Save", "Cancel"}) {
        ann.key("tab");
        EXPECT_TRUE(focusOf(ann).bounds.contains(middle(label))) << label;
    }
    ann.key("enter");
    ann.seesNo(exactly("Complete"));
}

// The first Escape only leaves the chat input, so that a half-typed message is still there to finish; the next one
// closes the window, and the column takes the draft back with the chat form.
TEST_F(KeyboardJourney, EscapeInTheExpandedMessengerKeepsTheMessageBeingTyped) {
    Client& ann = signIn(team.a);
    openContacts(ann);
    pick(ann, "Bob");
    ann.click(tip("Expand messenger"));
    ann.sees(icon("COLLAPSE_LM_ICON_BW"));
    ann.click(named("chatInput"));
    ann.type("See you at");
    ann.key("escape");
    ann.sees(icon("COLLAPSE_LM_ICON_BW"));
    EXPECT_EQ(ann.textOf(input().in("chatInput")), "See you at");

    ann.key("escape");
    ann.seesNo(icon("COLLAPSE_LM_ICON_BW"));
    EXPECT_EQ(ann.textOf(input().in("chatInput")), "See you at");
    ann.click(named("chatInput"));
    ann.key("end");
    ann.type(" noon");
    ann.key("enter");
    ann.advanceClock(SEND_DELAY);
    ann.sees(part("See you at noon").in("chatBoard"));
}

} // namespace
} // namespace qb::test
