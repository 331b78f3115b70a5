#include "base/text.h"
#include "service/records/records.h"
#include "service/records/shared_records.h"
#include "service/store/access.h"
#include "service/store/database.h"
#include "service/store/items.h"
#include "service/store/migrations.h"
#include "service/store/places.h"
#include "service/store/tasks.h"
#include "service/store/users.h"
#include "support/environment.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

constexpr std::string_view THREAD_STATES = "250_thread_states";

// Ann's project with two files, in a store brought up to the given migrations.
class ThreadStates : public testing::Test {
protected:
    void open(std::span<const service::Migration> migrations) {
        migrate(db, migrations);
        ann = service::createUser(db, {.email = "ann@example.com",
                                       .passwordHash = std::string(service::NO_PASSWORD),
                                       .name = "Ann",
                                       .accountName = "Ann's account"});
        const Id account = db.id("SELECT id FROM items WHERE kind = 'account' AND creator_id = ?", ann);
        company = service::createCompany(db, account, ann, "Studio");
        project = service::createProject(db, company, ann, "Launch");
        first = service::createTask(db, project, ann, "One.mov").version;
        second = service::createTask(db, project, ann, "Two.mov").version;
    }
    Id versionOf(Id comment) { return db.id("SELECT version_id FROM comments WHERE id = ?", comment); }
    std::int64_t stateOf(Id version) {
        return static_cast<std::int64_t>(db.id("SELECT state FROM thread_states WHERE version_id = ?", version));
    }

    service::Database db{":memory:"};
    Id ann = 0, company = 0, project = 0, first = 0, second = 0;
};

TEST_F(ThreadStates, AStoreFromBeforeNamesTheVersionOfEveryReplyAtEveryDepth) {
    std::vector<service::Migration> earlier;
    for (const service::Migration& migration : service::schemaMigrations())
        if (migration.name < THREAD_STATES)
            earlier.push_back(migration);
    open(earlier);
    const auto comment = [&](Id parent) {
        const Id id = service::createItem(db, service::Kind::Comment, parent, "words", ann);
        db.run("INSERT INTO comments (id, frame_number) VALUES (?, 0)", id);
        return id;
    };
    std::vector<std::pair<Id, Id>> expected;
    for (const Id version : {first, second}) {
        Id above = version;
        for (int depth = 1; depth <= 4; ++depth)
            expected.emplace_back(above = comment(above), version);
        expected.emplace_back(comment(version), version);
    }
    // A ring that a bad move has made reaches no version.
    const Id ringed = comment(first), other = comment(ringed);
    db.run("UPDATE items SET parent_id = ? WHERE id = ?", other, ringed);

    migrate(db);
    for (const auto& [id, version] : expected)
        EXPECT_EQ(versionOf(id), version) << id;
    EXPECT_EQ(versionOf(ringed), 0);
    EXPECT_EQ(versionOf(other), 0);

    // The versions of comments from before have no state yet, and the first change of any kind makes it.
    service::renameItem(db, expected[8].first, "changed");
    EXPECT_EQ(stateOf(second), 1) << "an edit of a reply from before";
    const Id reply = service::createComment(db, expected[3].first, ann, "below the deepest");
    EXPECT_EQ(versionOf(reply), first);
    EXPECT_EQ(stateOf(first), 1);
    EXPECT_EQ(stateOf(second), 1);
    EXPECT_EQ(versionOf(service::createComment(db, ringed, ann, "in the ring")), 0);
}

// What a call keeps of one version's threads is found by later calls until a change of that version or of the
// authors, whatever happens to the threads of the other; and a call that has changed any thread itself, uncommitted,
// neither finds nor keeps any, while one that has only renamed a file does.
TEST_F(ThreadStates, AChangeOfOneVersionLeavesTheOthersThreadsShared) {
    open(service::schemaMigrations());
    const Id top = service::createComment(db, first, ann, "Top");
    const Id file = db.id("SELECT parent_id FROM items WHERE id = ?", first);
    service::SharedRecords threads("threads", service::Database::Counted::Threads,
                                   std::string(service::Records::THREADS_STATE));
    const auto keyOf = [](Id version) { return static_cast<std::uint64_t>(version) << 2; };
    const std::uint64_t ofFirst = keyOf(first), ofSecond = keyOf(second);
    const auto keepBoth = [&] {
        const service::SharedRecords::Stamp stamp = threads.stamp(db);
        const Value one = Value::list(), two = Value::list();
        stamp.keep(db, ofFirst, one);
        stamp.keep(db, ofSecond, two);
        return std::pair{one.identity(), two.identity()};
    };
    const auto found = [&](std::uint64_t key) {
        const std::optional<Value> kept = threads.stamp(db).find(db, key);
        return kept ? kept->identity() : nullptr;
    };

    // A comment only added leaves the version's count of removals and changes in place, so that its threads kept
    // before grow by it; any other change of the first's comments moves the count on.
    const auto removalsOfFirst = [&] { return db.id("SELECT removed FROM thread_states WHERE version_id = ?", first); };
    struct Change {
        std::string name;
        std::function<void()> make;
        bool firstStays, secondStays, firstGrows;
    };
    const std::vector<Change> changes{
        {"nothing", [] {}, true, true, true},
        {"a file's rename", [&] { service::renameItem(db, file, "Renamed.mov"); }, true, true, true},
        {"a reply on the first", [&] { service::createComment(db, top, ann, "Reply"); }, false, true, true},
        {"an edit on the first", [&] { service::renameItem(db, top, "Changed"); }, false, true, false},
        {"a comment on the second", [&] { service::createComment(db, second, ann, "Other"); }, true, false, true},
        {"a new frame on the first", [&] { db.run("UPDATE comments SET frame_number = 9 WHERE id = ?", top); }, false,
         true, false},
        {"the author's name", [&] { db.run("UPDATE users SET name = 'Anna' WHERE id = ?", ann); }, false, false, true},
        {"a reply removed from the first",
         [&] { service::removeItem(db, db.id("SELECT max(id) FROM comments WHERE version_id = ?", first)); }, false,
         true, false},
        {"a comment moved", [&] { db.run("UPDATE items SET parent_id = ? WHERE id = ?", second, top); }, false, false,
         false},
    };
    for (const auto& [name, make, firstStays, secondStays, firstGrows] : changes) {
        const auto [one, two] = keepBoth();
        const service::SharedRecords::Stamp during = threads.stamp(db);
        const Id removals = removalsOfFirst();
        make();
        EXPECT_EQ(during.holds(db), firstStays && secondStays) << name;
        EXPECT_EQ(found(ofFirst), firstStays ? one : nullptr) << name;
        EXPECT_EQ(found(ofSecond), secondStays ? two : nullptr) << name;
        EXPECT_EQ(removalsOfFirst() == removals, firstGrows) << name;
    }
}

// A place's members are shared with a state for each place: a change of one place's rows of `members` leaves the
// other's list shared, and a call that has changed members itself, uncommitted, neither finds nor keeps any list, nor
// the audience of its pushes, so that nothing that its rollback undoes is found once a later change brings the place
// to the same state.
TEST_F(ThreadStates, AChangeOfOnePlacesMembersLeavesTheOthersShared) {
    open(service::schemaMigrations());
    const auto newUser = [&](const std::string& name) {
        return service::createUser(db, {.email = concat(name, "@example.com"),
                                        .passwordHash = std::string(service::NO_PASSWORD),
                                        .name = name,
                                        .accountName = name});
    };
    const Id eve = newUser("Eve"), fay = newUser("Fay");
    service::grant(db, eve, company, service::Role::User);
    service::SharedRecords members("users", service::Database::Counted::Members,
                                   std::string(service::Records::MEMBERS_STATE),
                                   service::SharedRecords::Encodings::None);
    const auto keyOf = [](Id place) { return static_cast<std::uint64_t>(place) << 2; };
    const auto keep = [&](Id place) {
        const Value list = Value::list();
        members.stamp(db).keep(db, keyOf(place), list);
        return list.identity();
    };
    const auto found = [&](Id place) {
        const std::optional<Value> kept = members.stamp(db).find(db, keyOf(place));
        return kept ? kept->identity() : nullptr;
    };

    struct Change {
        std::string name;
        std::function<void()> make;
        bool projectStays, companyStays;
    };
    const std::vector<Change> changes{
        {"nothing", [] {}, true, true},
        {"one joins the project", [&] { service::grant(db, eve, project, service::Role::User); }, false, true},
        {"a new role in the project", [&] { service::grant(db, eve, project, service::Role::Viewer); }, false, true},
        {"one leaves the project", [&] { service::revoke(db, eve, project); }, false, true},
        {"one joins the company", [&] { service::grant(db, fay, company, service::Role::User); }, true, false},
        {"a member's new name", [&] { db.run("UPDATE users SET name = 'Anna' WHERE id = ?", ann); }, false, false},
    };
    for (const auto& [name, make, projectStays, companyStays] : changes) {
        const void* const ofProject = keep(project);
        const void* const ofCompany = keep(company);
        const service::SharedRecords::Stamp during = members.stamp(db);
        make();
        EXPECT_EQ(during.holds(db), projectStays && companyStays) << name;
        EXPECT_EQ(found(project), projectStays ? ofProject : nullptr) << name;
        EXPECT_EQ(found(company), companyStays ? ofCompany : nullptr) << name;
    }

    const auto stateOfProject = [&] { return db.id("SELECT state FROM member_states WHERE place_id = ?", project); };
    // The audience of a push about what lies in the project, kept for the same states.
    service::Audiences audiences;
    const service::Item place = service::getItem(db, project);
    const auto audience = [&] { return service::Access(db, &audiences).audience(place); };
    EXPECT_EQ(audience(), std::vector<Id>{ann});
    Id undoneState = 0;
    {
        const service::Transaction undone(db);
        const service::SharedRecords::Stamp during = members.stamp(db);
        const service::Access pushing(db, &audiences);
        service::grant(db, fay, project, service::Role::User);
        undoneState = stateOfProject();
        during.keep(db, keyOf(project), Value::list({Value(fay)}));
        EXPECT_FALSE(during.find(db, keyOf(project))) << "kept while uncommitted";
        EXPECT_EQ(pushing.audience(place), (std::vector<Id>{ann, fay})) << "its own change";
    }
    service::grant(db, eve, project, service::Role::User);
    ASSERT_EQ(stateOfProject(), undoneState);
    EXPECT_FALSE(found(project)) << "the list of a rolled back change, at the state that another change reached";
    EXPECT_EQ(audience(), (std::vector<Id>{ann, eve})) << "the audience of a rolled back change";
}

// Boards and versions that are opened keep their drawings and threads, which grow without a bound of their own: what
// is kept is let go once it holds too much memory, so that the newest is kept and the oldest gathered again.
TEST_F(ThreadStates, TheKeptRecordsAreLetGoPastTheirMemory) {
    open(service::schemaMigrations());
    service::SharedRecords drawings("drawings", service::Database::Counted::Drawings,
                                    std::string(service::Records::DRAWINGS_STATE));
    const Value strokes = Value::record({{"0", Value::list({Value(std::string(1 << 20, 's'))})}});
    constexpr std::uint64_t BOARDS = 128;
    for (std::uint64_t board = 1; board <= BOARDS; ++board)
        drawings.stamp(db).keep(db, board << 2, strokes);
    std::uint64_t found = 0;
    for (std::uint64_t board = 1; board <= BOARDS; ++board)
        found += drawings.stamp(db).find(db, board << 2) ? 1 : 0;
    EXPECT_LT(found, BOARDS / 2 + 1);
    EXPECT_FALSE(drawings.stamp(db).find(db, std::uint64_t{1} << 2));
    EXPECT_TRUE(drawings.stamp(db).find(db, BOARDS << 2));
}

// A board's drawings grow only from those kept for an earlier state of it: a call whose snapshot is older than what is
// kept finds nothing to grow from, since that shows strokes which it does not hold, and neither does a call that has
// drawn itself, uncommitted.
TEST(SharedDrawings, OnlyALaterStateOfTheBoardGrowsFromTheDrawingsKept) {
    const TemporaryFolder folder;
    service::Database writer(folder / "store.sqlite");
    service::migrate(writer, service::schemaMigrations());
    const Id ann = service::createUser(writer, {.email = "ann@example.com",
                                                .passwordHash = std::string(service::NO_PASSWORD),
                                                .name = "Ann",
                                                .accountName = "Ann's account"});
    const Id board = writer.id("SELECT id FROM items WHERE kind = 'account' AND creator_id = ?", ann);
    const auto draw = [&] {
        return static_cast<std::int64_t>(writer.insert(
            "INSERT INTO strokes (board_id, frame, creator_id, text) VALUES (?, '0', ?, 'x')", board, ann));
    };
    service::SharedRecords drawings("drawings", service::Database::Counted::Drawings,
                                    std::string(service::Records::DRAWINGS_STATE));
    const std::uint64_t key = static_cast<std::uint64_t>(board) << 2;
    drawings.stamp(writer).keep(writer, key, Value::record(), service::SharedRecords::Extent{draw(), 0});

    service::Database reader(folder / "store.sqlite", service::Database::Use::Reader);
    service::Transaction snapshot(reader);
    const service::SharedRecords::Stamp older = drawings.stamp(reader);
    EXPECT_FALSE(older.earlier(reader, key)) << "what is kept for the call's own state is found, not grown";
    const std::int64_t second = draw();
    const Value grown = Value::record();
    drawings.stamp(writer).keep(writer, key, grown, service::SharedRecords::Extent{second, 0});
    EXPECT_FALSE(older.earlier(reader, key)) << "kept for a later state than the call's";

    draw();
    const std::optional<service::SharedRecords::Earlier> later = drawings.stamp(writer).earlier(writer, key);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->record.identity(), grown.identity());
    EXPECT_EQ(later->extent.last, second);
    const service::Transaction drawing(writer);
    const service::SharedRecords::Stamp during = drawings.stamp(writer);
    draw();
    EXPECT_FALSE(during.earlier(writer, key)) << "after a stroke of its own";
}

} // namespace
} // namespace qb::test
