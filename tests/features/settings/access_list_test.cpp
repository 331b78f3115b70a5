/*
 * Drives the list that ticks workspaces and projects and gives them roles, then reads the choice
 * back. The fixture hands two workspaces to the controller; tests act on it through clicks,
 * pickRole, selectCompanies or selectAll, and check the rows or getSelected. Rows stand in another
 * order than the workspaces were given, so index 0 is Lab and 1 is Studio. The last test needs no
 * fixture and checks two rules of the account form.
 */
#include "features/settings/access/company_role_complex_list_renderer.h"
#include "features/settings/access/project_role_list_renderer.h"
#include "features/settings/access/user_access_list_controller.h"
#include "features/settings/users/user_account_form.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/users/user.h"
#include "support/ui_fixture.h"
#include "ui/controls/checkbox.h"
#include "ui/controls/lists/complex_list.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

using testing::ElementsAre;

/// Two workspaces in which the signed-in user has the given role: Studio with two projects, Lab with none.
class AccessListRows : public test::UiFixture {
protected:
    void build(UserRole ownRole = UserRole::OWNER) {
        const auto studio =
            make<Company>(Value::record({{"id", 2}, {"name", "Studio"}, {"role", std::string(wireWord(ownRole))}}));
        studio->projects = {make<Project>(Value::record({{"id", 3}, {"name", "Launch"}})),
                            make<Project>(Value::record({{"id", 4}, {"name", "Teaser"}}))};
        const auto lab =
            make<Company>(Value::record({{"id", 5}, {"name", "lab"}, {"role", std::string(wireWord(ownRole))}}));
        list = add<ComplexList>();
        list->setSize(700, 500);
        controller = std::make_unique<UserAccessListController>(list);
        controller->init({studio, lab});
        frames(1);
    }

    Ref<CompanyRoleComplexListRenderer> row(int index) const { return controller->rows().at(index); }
    Ref<ProjectRoleListRenderer> project(int index) const { return row(1)->projectRows().at(index); }

    // Flattens the access so that one matcher can check it: a workspace's role comes first, then
    // those of its projects, here lab, Studio, Launch, Teaser.
    static std::vector<UserRole> roles(const qb::AccessList& access) {
        std::vector<UserRole> all;
        for (const CompanyAccess& company : access) {
            all.push_back(company.role);
            for (const ProjectAccess& each : company.projects)
                all.push_back(each.role);
        }
        return all;
    }

    Ref<ComplexList> list;
    std::unique_ptr<UserAccessListController> controller;
};

TEST_F(AccessListRows, NothingTickedReadsBackEveryPlaceWithoutARole) {
    build();
    // Studio was given first, yet lab leads. Comparing plain bytes would put the capital S before
    // the small l.
    EXPECT_EQ(row(0)->company()->name(), "lab");
    const qb::AccessList access = controller->getSelected();
    ASSERT_EQ(access.size(), 2u);
    EXPECT_TRUE(access[0].projects.empty());
    EXPECT_THAT(roles(access), ElementsAre(UserRole::NONE, UserRole::NONE, UserRole::NONE, UserRole::NONE));
}

TEST_F(AccessListRows, ProjectTicksAndTheWorkspaceTickFollowEachOther) {
    build();
    click(project(0));
    EXPECT_TRUE(row(1)->selected());
    EXPECT_FALSE(project(1)->selected());
    // In the order lab, Studio, Launch, Teaser: ticking Launch gives its workspace the USER role
    // as well, while Teaser reads back as NONE.
    EXPECT_THAT(roles(controller->getSelected()),
                ElementsAre(UserRole::NONE, UserRole::USER, UserRole::USER, UserRole::NONE));

    click(project(0));
    EXPECT_FALSE(row(1)->selected());

    click(row(1)->check());
    EXPECT_TRUE(project(0)->selected());
    EXPECT_TRUE(project(1)->selected());
}

TEST_F(AccessListRows, AutoAddFollowsTheRoleAndAStoredTickSurvives) {
    build();
    // Teaser is left out of the stored access, so that the end of the test can tell a stored
    // project from one without access.
    const auto stored = [](UserRole role, bool autoAdd) {
        return qb::AccessList{{.id = 2,
                               .name = "Studio",
                               .role = role,
                               .is_auto_add = autoAdd,
                               .projects = {{.id = 3, .name = "Launch", .role = role}}}};
    };
    struct Case {
        UserRole role;
        bool storedTick;
        bool ticked;
        bool locked;
    };
    // The cases share one list, so each call must replace what the last one left: the tick stored
    // with USER has to be gone for VIEWER. ADMIN_TIER_3 is stored unticked and still ends up
    // ticked and locked.
    for (const Case& each :
         {Case{UserRole::USER, true, true, false}, Case{UserRole::VIEWER, false, false, false},
          Case{UserRole::ADMIN_TIER_1, false, false, false}, Case{UserRole::ADMIN_TIER_3, false, true, true}}) {
        controller->selectCompanies(stored(each.role, each.storedTick));
        SCOPED_TRACE(getRoleLabel(each.role));
        EXPECT_EQ(row(1)->autoAdd(), each.ticked);
        EXPECT_EQ(!row(1)->checkAutoAdd()->enabled(), each.locked);
        EXPECT_EQ(controller->getSelected()[1].is_auto_add, each.ticked);
    }
    EXPECT_TRUE(project(0)->selected());
    EXPECT_FALSE(project(1)->selected());
}

TEST_F(AccessListRows, ARoleBeyondTheSignedInUsersIsShownLockedWithAllRoles) {
    build(UserRole::ADMIN_TIER_1);
    // An ADMIN_TIER_1 user is not offered that same role, hence -1; the box takes it in once a
    // member who holds it is shown.
    EXPECT_EQ(row(1)->cmbRole()->indexOfItem(UserRole::ADMIN_TIER_1), -1);
    controller->selectCompanies({{.id = 2, .name = "Studio", .role = UserRole::ADMIN_TIER_1}});
    EXPECT_EQ(row(1)->cmbRole()->length(), 6);
    EXPECT_EQ(row(1)->role(), UserRole::ADMIN_TIER_1);
    EXPECT_FALSE(row(1)->enabled());
    EXPECT_FALSE(project(0)->enabled());
    EXPECT_TRUE(controller->isAdminInList());

    // Unlike a click, selectAll also changes the locked row, and it ticks Lab, which has no
    // projects.
    controller->selectAll(UserRole::USER);
    EXPECT_TRUE(row(0)->selected());
    EXPECT_EQ(row(1)->role(), UserRole::USER);
    EXPECT_TRUE(project(1)->selected());
}

TEST_F(AccessListRows, PickingAnAdministratorRoleTicksAndLocksTheProjects) {
    build();
    click(row(1)->check());
    // Unticked first, so that the later tick can only come from the administrator role. Going back
    // to USER unlocks the project but does not bring the unticked state back.
    click(project(1));
    EXPECT_FALSE(project(1)->selected());
    row(1)->pickRole(UserRole::ADMIN_TIER_2);
    EXPECT_TRUE(project(1)->selected());
    EXPECT_FALSE(project(1)->enabled());
    row(1)->pickRole(UserRole::USER);
    EXPECT_TRUE(project(1)->enabled());
    EXPECT_TRUE(project(1)->selected());
}

TEST_F(AccessListRows, LockedProjectsAndAWorkspaceWithoutProjectsTakeNoClicks) {
    build();
    click(row(0));
    EXPECT_FALSE(row(0)->selected());

    click(row(1)->check());
    click(project(1));
    row(1)->pickRole(UserRole::ADMIN_TIER_1);
    ASSERT_FALSE(project(1)->enabled());
    // The box and the row around it are separate click targets, so both are tried.
    for (const Ref<DisplayObject>& target : {Ref<DisplayObject>(project(1)->check()), Ref<DisplayObject>(project(1))}) {
        click(target);
        EXPECT_TRUE(project(1)->selected());
    }
}

TEST(UserAccountFormRules, TheNoteAndTheWorkedOutRole) {
    EXPECT_EQ(UserAccountForm::noteOf("Send personal note"), "");
    EXPECT_EQ(UserAccountForm::noteOf("  \n "), "");
    EXPECT_EQ(UserAccountForm::noteOf(" Welcome "), " Welcome ");

    EXPECT_EQ(UserAccountForm::defaultRoleOf({{.id = 2, .role = UserRole::NONE}}), UserRole::VIEWER);
    // ADMIN_TIER_3 is held in a project only, yet it wins over the USER of its workspace and the
    // NONE that follows.
    EXPECT_EQ(UserAccountForm::defaultRoleOf(
                  {{.id = 2, .role = UserRole::USER, .projects = {{.id = 3, .role = UserRole::ADMIN_TIER_3}}},
                   {.id = 5, .role = UserRole::NONE}}),
              UserRole::ADMIN_TIER_3);
}

} // namespace
} // namespace qb
