#include "base/text.h"
#include "service/store/database.h"
#include "service/store/items.h"
#include "service/store/migrations.h"
#include "service/store/places.h"
#include "service/store/tasks.h"
#include "service/store/users.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

using service::Kind;

// Ann's account, workspace, project and file, with its version, media and a line of replies deeper than the levels
// that the walk up reads at once.
class ItemPlaces : public testing::Test {
protected:
    ItemPlaces() {
        migrate(db, service::schemaMigrations());
        ann = service::createUser(db, {.email = "ann@example.com",
                                       .passwordHash = std::string(service::NO_PASSWORD),
                                       .name = "Ann",
                                       .accountName = "Ann's account"});
        account = db.id("SELECT id FROM items WHERE kind = 'account' AND creator_id = ?", ann);
        company = service::createCompany(db, account, ann, "Studio");
        project = service::createProject(db, company, ann, "Launch");
        const service::CreatedTask file = service::createTask(db, project, ann, "Take.mov");
        task = file.task;
        version = file.version;
        media = service::createItem(db, Kind::Media, version, "Take.mov", ann);
        Id above = version;
        for (int depth = 1; depth <= 9; ++depth)
            replies.push_back(above = service::createComment(db, above, ann, concat("reply ", depth), 0));
    }

    /// The places of an item as "account company project task version", 0 where a level does not apply.
    std::string placesOf(Id id) {
        const std::optional<service::Item> item = service::findItem(db, id);
        if (!item)
            return "none";
        return concat(item->account, " ", item->company, " ", item->project, " ", item->task, " ", item->version);
    }

    service::Database db{":memory:"};
    Id ann = 0, account = 0, company = 0, project = 0, task = 0, version = 0, media = 0;
    std::vector<Id> replies;
};

// The walk up joins the first levels in one statement and looks up those beyond one by one: every depth finds the
// same places, and a comment its own kind, parent, creator and name.
TEST_F(ItemPlaces, EveryDepthFindsItsPlaces) {
    const std::string file = concat(account, " ", company, " ", project, " ", task, " ");
    const std::vector<std::pair<Id, std::string>> cases{
        {account, concat(account, " 0 0 0 0")},
        {company, concat(account, " ", company, " 0 0 0")},
        {project, concat(account, " ", company, " ", project, " 0 0")},
        {task, file + "0"},
        {version, file + concat(version)},
        {media, file + concat(version)},
        {replies.front(), file + concat(version)},
        {replies.back(), file + concat(version)},
        {replies.back() + 1000, "none"},
    };
    for (const auto& [id, places] : cases)
        EXPECT_EQ(placesOf(id), places) << "item " << id;
    const service::Item deepest = *service::findItem(db, replies.back());
    EXPECT_EQ(deepest.kind, Kind::Comment);
    EXPECT_EQ(deepest.parent, replies.at(replies.size() - 2));
    EXPECT_EQ(deepest.creator, ann);
    EXPECT_EQ(deepest.name, "reply 9");
}

// A bad move may make a ring, within the levels read at once or beyond them, or leave a parent that is gone: the walk
// ends there with the places that it met, as a walk a level at a time did.
TEST_F(ItemPlaces, ARingOrAMissingParentEndsTheWalk) {
    db.run("PRAGMA foreign_keys = OFF");
    db.run("UPDATE items SET parent_id = ? WHERE id = ?", replies.at(1), replies.at(0));
    EXPECT_EQ(placesOf(replies.at(1)), "0 0 0 0 0") << "a ring of two replies";
    EXPECT_EQ(placesOf(replies.at(8)), "0 0 0 0 0") << "a ring seven levels up";
    db.run("UPDATE items SET parent_id = ? WHERE id = ?", version, replies.at(0));
    db.run("UPDATE items SET parent_id = ? WHERE id = ?", task, task);
    EXPECT_EQ(placesOf(replies.at(0)), concat("0 0 0 ", task, " ", version)) << "a file that is its own parent";
    db.run("UPDATE items SET parent_id = ? WHERE id = ?", project + 1000, task);
    EXPECT_EQ(placesOf(replies.at(0)), concat("0 0 0 ", task, " ", version)) << "a parent that is gone";
    EXPECT_EQ(placesOf(replies.at(8)), concat("0 0 0 ", task, " ", version)) << "a parent that is gone, further up";
}

} // namespace
} // namespace qb::test
