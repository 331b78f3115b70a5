#include "base/text.h"
#include "service/store/database.h"
#include "service/store/marks.h"
#include "service/store/migrations.h"
#include "service/store/places.h"
#include "service/store/tasks.h"
#include "service/store/users.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

using service::Unseen;

constexpr std::string_view MARKS_ON_ITEMS = "190_unseen_marks";

// Ann's project with Bob and Cat in it and one file, in a store brought up to the given migrations.
class UnseenMarks : public testing::Test {
protected:
    void open(std::span<const service::Migration> migrations) {
        migrate(db, migrations);
        ann = addUser("Ann");
        const Id account = db.id("SELECT id FROM items WHERE kind = 'account' AND creator_id = ?", ann);
        const Id company = service::createCompany(db, account, ann, "Studio");
        project = service::createProject(db, company, ann, "Launch");
        bob = addUser("Bob");
        cat = addUser("Cat");
        for (const Id user : {bob, cat})
            service::grant(db, user, project, service::Role::User);
        task = service::createTask(db, project, ann, "Take.mov").task;
    }

    Id addUser(const std::string& name) {
        return service::createUser(db, {.email = toLowerCase(name) + "@example.com",
                                        .passwordHash = std::string(service::NO_PASSWORD),
                                        .name = name,
                                        .accountName = name + "'s account"});
    }

    // The marks as the user's records show them, in a word each.
    std::string marks(Id user, Id item) {
        const service::Marks marks = service::marksOf(db, user, item);
        std::string words;
        for (const auto& [set, word] : {std::pair{marks.isNew, "new"},
                                        {marks.isChanged, "changed"},
                                        {marks.hasNewComments, "comments"},
                                        {marks.isStarred, "star"}})
            if (set)
                words += words.empty() ? word : concat(" ", word);
        return words;
    }

    service::Database db{":memory:"};
    Id ann = 0, bob = 0, cat = 0, project = 0, task = 0;
};

TEST_F(UnseenMarks, AChangeIsUnseenByTheOtherMembersUntilTheyHaveSeenIt) {
    open(service::schemaMigrations());
    Id dan = 0;
    struct Step {
        std::function<void()> act;
        std::string ann, bob, cat, dan;
    };
    const Step steps[] = {
        {[&] { markUnseen(db, ann, task, Unseen::New); }, "", "new", "new", ""},
        {[&] { markSeen(db, bob, task); }, "", "", "new", ""},
        // His own comment is nothing new to him, but the earlier change that he has not seen stays.
        {[&] { markUnseen(db, bob, task, Unseen::NewComments); }, "changed comments", "", "new changed comments", ""},
        {[&] { markUnseen(db, ann, task, Unseen::Changed); }, "changed comments", "changed", "new changed comments",
         ""},
        {[&] { markCommentsSeen(db, cat, task); }, "changed comments", "changed", "new changed", ""},
        // Who joins later has not missed what came before.
        {[&] { dan = addUser("Dan"), service::grant(db, dan, project, service::Role::User); }, "changed comments",
         "changed", "new changed", ""},
        {[&] { setStar(db, dan, task, true); }, "changed comments", "changed", "new changed", "star"},
        {[&] { markUnseen(db, cat, task, Unseen::Changed); }, "changed comments", "changed", "new changed",
         "changed star"},
        {[&] { markSeen(db, ann, task), markCommentsSeen(db, ann, task); }, "", "changed", "new changed",
         "changed star"},
    };
    for (std::size_t index = 0; index < std::size(steps); ++index) {
        SCOPED_TRACE(concat("step ", index));
        steps[index].act();
        EXPECT_EQ(marks(ann, task), steps[index].ann);
        EXPECT_EQ(marks(bob, task), steps[index].bob);
        EXPECT_EQ(marks(cat, task), steps[index].cat);
        EXPECT_EQ(marks(dan, task), steps[index].dan);
    }
    // One change is one row on the item, whatever the number of members.
    EXPECT_EQ(db.id("SELECT count(*) FROM item_changes WHERE item_id = ?", task), 3u);
}

// A place is seen by its own members, so that what changed on it before one joined it is nothing new to him, however
// long he has been a member of the place above it.
TEST_F(UnseenMarks, APlacesOwnChangesCountFromJoiningThatPlace) {
    open(service::schemaMigrations());
    const Id dan = addUser("Dan");
    service::grant(db, dan, db.id("SELECT parent_id FROM items WHERE id = ?", project), service::Role::User);
    markUnseen(db, ann, project, Unseen::Changed);
    service::grant(db, dan, project, service::Role::User);
    EXPECT_EQ(marks(bob, project), "changed");
    EXPECT_EQ(marks(dan, project), "");
    markUnseen(db, ann, project, Unseen::Changed);
    EXPECT_EQ(marks(dan, project), "changed");
    markSeen(db, dan, project);
    EXPECT_EQ(marks(dan, project), "");
    EXPECT_EQ(marks(bob, project), "changed");
}

TEST_F(UnseenMarks, AStoreFromBeforeKeepsEveryMembersMarks) {
    std::vector<service::Migration> earlier;
    for (const service::Migration& migration : service::schemaMigrations())
        if (migration.name < MARKS_ON_ITEMS)
            earlier.push_back(migration);
    open(earlier);
    const Id dan = addUser("Dan");
    service::grant(db, dan, project, service::Role::Viewer);
    db.run("INSERT INTO marks VALUES (?1, ?2, 0, 1, 1, 0), (?1, ?3, 1, 0, 0, 1), (?4, ?3, 0, 1, 0, 0)", task, bob, cat,
           project);

    migrate(db);
    EXPECT_EQ(marks(ann, task), "");
    EXPECT_EQ(marks(bob, task), "changed comments");
    EXPECT_EQ(marks(cat, task), "new star");
    EXPECT_EQ(marks(dan, task), "");
    EXPECT_EQ(marks(cat, project), "changed");
    EXPECT_EQ(marks(bob, project), "");

    markSeen(db, cat, task);
    markUnseen(db, bob, task, Unseen::Changed);
    EXPECT_EQ(marks(bob, task), "changed comments");
    EXPECT_EQ(marks(cat, task), "changed star");
    EXPECT_EQ(marks(dan, task), "changed");
}

} // namespace
} // namespace qb::test
