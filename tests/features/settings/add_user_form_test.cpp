/*
 * Tests the form that adds people to a project, workspace or account, and the prompt that makes a
 * new group, against a real service process. The fixture prepares the service's tables first and
 * signs in afterwards, so the client's model starts with all of it. Forms are built from a
 * Selection, whose depth decides which places are granted and who can be offered. After an action,
 * settle() lets the calls finish, and the results are read from the service's tables, the client's
 * model or the fake workplace's counter.
 */
#include "base/event_loop.h"
#include "base/lists.h"
#include "base/text.h"
#include "connections/amf_service.h"
#include "connections/service_manager.h"
#include "features/settings/add_user_form.h"
#include "features/settings/users/new_group_prompt.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard.h"
#include "service/store/database.h"
#include "support/fake_workplace.h"
#include "support/service_client.h"
#include "support/service_process.h"
#include "support/signed_in_here.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/core/container.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// Ann, signed in to the real service, adding people to places of her team's account. Eve shares Cat's name and
/// works in another workspace of the account.
class AddUserFormTest : public test::UiFixture {
protected:
    void SetUp() override {
        lab = service.addCompany(team.a, "Lab");
        // Eve gets into the account by way of Lab. The grant has to come before the update of her
        // group below, which changes only an existing membership row.
        service.grant(eve, lab, "user");
        // With two users called Cat, a form that compared names would take Eve for the one who is
        // in the project already.
        service.db().run("UPDATE users SET name = 'Cat' WHERE id = ?", eve.id);
        design = service.db().insert("INSERT INTO user_groups (account_id, name) VALUES (?, 'Design')", team.a.account);
        service.db().run("UPDATE members SET group_id = ? WHERE place_id = ? AND user_id = ?", design, team.a.account,
                         eve.id);
        // Comes last, because the client takes over the state of the service when it signs in.
        test::signInHere(service, team.a);
        settle();
    }

    // The connection closes before the model is cleared, so no answer can arrive for objects that
    // have gone.
    void TearDown() override {
        ServiceManager::closeService(Services::AMF);
        DataBase::clear();
        UiFixture::TearDown();
    }

    static void settle() {
        test::finishRemoteCalls();
        frames(2);
    }

    // The deepest selection: account, workspace and project. Tests shorten it to reach the levels
    // above.
    Selection projectPlace() const {
        const Ref<Company> studio = DataBase::getCompany(team.company);
        return {DataBase::getAccount(team.a.account), studio, DataBase::getProject(team.project)};
    }

    // Reads the service's table, in which accounts, workspaces and projects are all places, so any
    // of their ids will do.
    bool isMember(const test::TestUser& user, Id place) {
        return service.db().exists("SELECT 1 FROM members WHERE place_id = ? AND user_id = ?", place, user.id);
    }

    // Has to be declared before team and eve, whose initializers call it.
    test::ServiceProcess service;
    test::Team team = service.addTeam();
    test::TestUser eve = service.addUser("Eve");
    test::FakeWorkplace workplace;
    Id lab = 0;
    Id design = 0;
};

TEST_F(AddUserFormTest, TheAccessListFollowsTheLevelOfThePlace) {
    const Selection project = projectPlace();
    // Flattens the nested list into texts: a workspace gives its name, with "+" if it is added
    // automatically, and each project follows as "Studio/Launch".
    const auto shape = [](const AccessList& access) {
        std::vector<std::string> places;
        for (const CompanyAccess& company : access) {
            places.push_back(company.name + (company.is_auto_add ? "+" : ""));
            for (const ProjectAccess& each : company.projects)
                places.push_back(company.name + "/" + each.name);
        }
        return places;
    };
    EXPECT_THAT(shape(make<AddUserForm>(project)->accessList(UserRole::USER)), ElementsAre("Studio", "Studio/Launch"));
    EXPECT_THAT(
        shape(make<AddUserForm>(Selection{project.account, project.company})->accessList(UserRole::ADMIN_TIER_3)),
        ElementsAre("Studio+", "Studio/Launch"));
    // At account level every workspace is included. Lab has no project and so gives just its name,
    // and the order of workspaces is left open.
    EXPECT_THAT(shape(make<AddUserForm>(Selection{project.account})->accessList(UserRole::VIEWER)),
                UnorderedElementsAre("Studio", "Studio/Launch", "Lab"));
}

// The choices stand in the middle of the form at whole pixels, halves rounded up as the form's geometry gives them,
// and the one left alone there when nobody can be added as he is.
TEST_F(AddUserFormTest, TheChoicesStandInTheMiddleOfTheFormAtWholePixels) {
    // Goes through stage coordinates into those of the form, so the result holds however deep the
    // button is nested.
    const auto placeOf = [](const Ref<AddUserForm>& form, const Ref<Button>& button) {
        const Point corner = form->globalToLocal(button->localToGlobal({}));
        return Rect{corner.x, corner.y, button->width(), button->height()};
    };
    const auto both = add<AddUserForm>(projectPlace());
    // The two buttons span 69 to 161 with a gap of 12, so their middle is at 115. The single
    // button below, 95 to 135, has the same middle, and all are centred on x = 200.
    EXPECT_EQ(placeOf(both, both->existingButton()), (Rect{115, 69, 170, 40}));
    EXPECT_EQ(placeOf(both, both->newButton()), (Rect{115, 121, 170, 40}));
    // An empty selection offers no candidates, so the choice of existing users is hidden and the
    // other one moves to the middle.
    const auto alone = add<AddUserForm>(Selection{});
    EXPECT_FALSE(alone->existingButton()->visible());
    EXPECT_EQ(placeOf(alone, alone->newButton()), (Rect{115, 95, 170, 40}));
}

// Eve is the only candidate, since the others are in the project. Adding her must touch neither
// her group in the account nor her place in Lab.
TEST_F(AddUserFormTest, ANamesakeIsOfferedAndAMemberKeepsHisGroupAndHisOtherPlaces) {
    const auto form = add<AddUserForm>(projectPlace());
    std::vector<Id> offered;
    for (const Ref<User>& user : form->candidates())
        offered.push_back(user->id);
    // Compared by id, because her name would not tell her from Cat.
    EXPECT_THAT(offered, ElementsAre(eve.id));

    click(form->existingButton());
    // The list of candidates is there only after the choice for existing users was clicked.
    ASSERT_TRUE(form->candidateList());
    form->candidateList()->items().at(0)->setSelected(true);
    click(form->confirmButton());
    settle();
    EXPECT_EQ(workplace.contactUsersOpened, 1);
    EXPECT_TRUE(isMember(eve, team.project));
    EXPECT_TRUE(isMember(eve, lab));
    EXPECT_EQ(
        service.db().id("SELECT group_id FROM members WHERE place_id = ? AND user_id = ?", team.a.account, eve.id),
        design);
    // The client's project must list her too, without signing in again.
    const Ref<Project> launch = DataBase::getProject(team.project);
    EXPECT_TRUE(std::ranges::any_of(launch->users, [&](const Ref<User>& user) { return user->id == eve.id; }));
}

// Tab leads to "Send invite" only while it may be pressed: a disabled button would keep the keys, with nothing to
// lead them on. A Tab kept in the input types no tab there. Shift+Tab leads on as Tab does, from the only field.
TEST_F(AddUserFormTest, TheWindowsCaptionFollowsThePanelAndTabLeadsToTheSendButtonOnceItMayBePressed) {
    // Made without being added to the scene, as the window takes it in.
    const auto form = make<AddUserForm>(projectPlace());
    const Ref<Window> window = WindowManager::createWindow(form, {.showBorder = true, .showCloseButton = true});
    EXPECT_EQ(window->title(), "Invite user to this project");
    click(form->newButton());
    EXPECT_EQ(window->title(), "Invite new user to this project");
    // Looks for the caption on the screen, since title() alone would not show that the window was
    // redrawn.
    EXPECT_TRUE(find("Invite new user to this project"));

    const Ref<ITextInput>& typed = form->addressInput()->input();
    EXPECT_EQ(Stage::instance().focus(), typed);
    type("new1");
    ASSERT_FALSE(form->sendButton()->enabled());
    // Sends the key together with its tab character, so the check of the text proves that the
    // character was not typed.
    Stage::instance().input().keyDown(Keyboard::TAB, "\t", {});
    Stage::instance().input().keyUp(Keyboard::TAB, {});
    EXPECT_EQ(Stage::instance().focus(), typed);
    EXPECT_EQ(form->addressInput()->text(), "new1");

    type("@example.org");
    ASSERT_TRUE(form->sendButton()->enabled());
    key(Keyboard::TAB, WITH_SHIFT);
    EXPECT_EQ(Stage::instance().focus(), form->sendButton()) << "Shift+Tab as well";
    form->addressInput()->setFocus();
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), form->sendButton());
    key(Keyboard::ENTER);
    settle();
    EXPECT_TRUE(service.db().exists("SELECT 1 FROM users WHERE email = 'new1@example.org'")) << "sent by Enter";
    WindowManager::removeWindow(window);
}

// Three attempts in one form: the own address, a list with a bad entry, and two good addresses.
// Only the last may send anything.
TEST_F(AddUserFormTest, AddressesAreTestedAndTheOwnAddressAloneSendsNothing) {
    const auto form = add<AddUserForm>(projectPlace());
    click(form->newButton());
    form->addressInput()->setText(team.a.email);
    form->addressInput()->dispatchEvent(Event::CHANGE);
    click(form->sendButton());
    settle();
    // The addresses invited here all start with "new", so a single pattern covers them.
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM users WHERE email LIKE 'new%'"));

    form->addressInput()->setText("new1@example.org, nobody");
    form->addressInput()->dispatchEvent(Event::CHANGE);
    // The button is enabled as soon as one address is usable. The click then finds "nobody", sends
    // nothing and leaves the list rewritten with a semicolon.
    EXPECT_TRUE(form->sendButton()->enabled());
    click(form->sendButton());
    settle();
    EXPECT_EQ(form->addressInput()->text(), "new1@example.org;nobody");
    EXPECT_FALSE(service.db().exists("SELECT 1 FROM users WHERE email LIKE 'new%'"));
    EXPECT_EQ(workplace.contactUsersOpened, 0);

    // A blank alone separates addresses as well. No change event is needed this time, as the
    // button is still enabled from the text before.
    form->addressInput()->setText("new1@example.org new2@example.org");
    click(form->sendButton());
    settle();
    EXPECT_EQ(workplace.contactUsersOpened, 1);
    // The project is theirs once each has followed the link mailed to him.
    for (const char* address : {"new1@example.org", "new2@example.org"})
        ASSERT_EQ(test::acceptInvitations(service, address, "secret"), 1) << address;
    EXPECT_EQ(service.db().id("SELECT count(*) FROM members m JOIN users u ON u.id = m.user_id "
                              "WHERE u.email LIKE 'new%' AND m.place_id = ?",
                              team.project),
              2);
}

// The group is filed in name order whatever the case, before its maker hears of it.
TEST_F(AddUserFormTest, ANewGroupIsMadeOnTheServiceAndFiledAmongTheAccountsGroupsByName) {
    const Ref<Account> account = DataBase::getAccount(team.a.account);
    // Reads the names anew at each call, so it can be used both inside the handler and after it.
    const auto groupNames = [&] {
        return mapped(account->groups, [](const AccountGroup& group) { return group.name; });
    };
    std::vector<std::string> heard;
    const Ref<Container> maker = add<Container>();
    // Notes whether the group is in the account at the moment of the call, which a check after
    // settle() could not tell.
    const auto hear = [&](const AccountGroup& group) {
        heard.push_back(group.name + (contains(groupNames(), group.name) ? " filed" : " not filed"));
    };
    NewGroupPrompt::show(account, {maker.get(), hear});
    type("crew\n");
    settle();
    EXPECT_THAT(heard, ElementsAre("crew filed"));
    // Compared in lower case, "crew" comes before "Design". By character codes the capital D would
    // come first.
    EXPECT_TRUE(std::ranges::is_sorted(groupNames(), {}, toLowerCase)) << join(groupNames(), ", ");
    EXPECT_TRUE(
        service.db().exists("SELECT 1 FROM user_groups WHERE account_id = ? AND name = 'crew'", team.a.account));
}

// A maker gone before the name is confirmed has nothing made; one that goes while the call is on its way is kept
// until the answer, as the add-user form is once its window has closed.
TEST_F(AddUserFormTest, ANewGroupIsMadeOnlyForAMakerStillThereWhenTheNameIsConfirmed) {
    const Ref<Account> account = DataBase::getAccount(team.a.account);
    std::vector<std::string> heard;
    // Runs the prompt once for a maker that goes at one of two moments: before the name is
    // confirmed, or after that but before the answer.
    const auto ask = [&](const std::string& name, bool goneBeforeConfirming) {
        Ref<Container> maker = add<Container>();
        // Both steps are needed: the scene and this local each hold a reference, and the maker
        // lives on while either remains.
        const auto drop = [&] {
            scene().removeChild(maker);
            maker = nullptr;
        };
        NewGroupPrompt::show(account,
                             {maker.get(), [&heard](const AccountGroup& group) { heard.push_back(group.name); }});
        if (goneBeforeConfirming)
            drop();
        type(name + "\n");
        // The call has been sent but not answered yet, because settle() comes after this. From
        // here only the pending call can keep the maker alive.
        if (maker)
            drop();
        settle();
    };
    ask("early", true);
    ask("late", false);
    // The late maker is still told of its group, while the early one neither hears anything nor
    // has a group made on the service.
    EXPECT_THAT(heard, ElementsAre("late"));
    const auto made = [&](const char* name) {
        return service.db().exists("SELECT 1 FROM user_groups WHERE account_id = ? AND name = ?", team.a.account,
                                   std::string(name));
    };
    EXPECT_FALSE(made("early"));
    EXPECT_TRUE(made("late"));
}

} // namespace
} // namespace qb
