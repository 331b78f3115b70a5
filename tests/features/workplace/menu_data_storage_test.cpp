/*
 * Announces selections through Messenger and checks what the MenuDataStorage singleton keeps of
 * them. Each new Selection replaces the one before, so type() and targetObject() follow the
 * deepest place it holds, and an empty one leaves no type and a null target. The storage is
 * static, so the fixture clears it after each test to keep one test's place out of the next.
 */
#include "base/messenger.h"
#include "features/workplace/menu_data_storage.h"
#include "model/events/data_menu_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"

#include <gmock/gmock.h>

namespace qb {
namespace {

class NavigatorState : public testing::Test {
protected:
    void TearDown() override { MenuDataStorage::clear(); }

    static void announce(EventName<Selection> event, Selection selection) {
        Messenger::dispatchEvent(event, selection);
    }

    static std::string_view level() { return wireWord(MenuDataStorage::getInstance().type()); }

    Ref<Account> account = make<Account>(Value::record({{"id", 1}, {"name", "Acme"}}));
    Ref<Company> studio = make<Company>(Value::record({{"id", 2}, {"name", "Studio"}}));
    Ref<Project> launch = make<Project>(Value::record({{"id", 3}, {"name", "Launch"}}));
    Ref<Task> file = make<Task>(Value::record({{"id", 4}, {"name", "cut.mov"}}));
};

TEST_F(NavigatorState, KeepsTheDeepestPlaceOfEachAnnouncementAndForgetsItAtTheEndOfASession) {
    MenuDataStorage::getInstance();
    EXPECT_EQ(level(), "");

    announce(DataMenuEvent::CHANGE_SELECTED_PROJECT, {account, studio, launch});
    EXPECT_EQ(level(), "project");
    announce(DataMenuEvent::CHANGE_SELECTED_TASK, {account, studio, launch, file});
    EXPECT_EQ(level(), "task");
    EXPECT_EQ(MenuDataStorage::getInstance().targetObject(), file);
    // Shorter than the selection before it: the level must fall back from task to account, not
    // stay at the deepest place seen so far.
    announce(DataMenuEvent::CHANGE_SELECTED_ACCOUNT, {account});
    EXPECT_EQ(level(), "account");
    // The event's name does not set the level; an empty selection under a company event gives
    // none.
    announce(DataMenuEvent::CHANGE_SELECTED_COMPANY, {});
    EXPECT_EQ(level(), "");
    EXPECT_FALSE(MenuDataStorage::getInstance().targetObject());

    // A place is stored again so that the null target below is the work of clear().
    announce(DataMenuEvent::CHANGE_SELECTED_COMPANY, {account, studio});
    EXPECT_EQ(level(), "company");
    MenuDataStorage::clear();
    EXPECT_FALSE(MenuDataStorage::getInstance().targetObject());
}

} // namespace
} // namespace qb
