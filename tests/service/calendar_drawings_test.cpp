/*
 * Checks that strokes, notes and arrows on a calendar record are pushed to the other members'
 * clients, stored under the period they were made on, and refused from those who may not edit. The
 * fixture starts a service with a team, an outsider and one record. A test acts through one client
 * with operate or a remote call, reads the pushed messages at another with next, and finally asks
 * for the startup data to see what was stored. Messages are taken one by one, so the order of the
 * next calls matters.
 */
#include "base/text.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <gmock/gmock.h>

namespace qb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// FIRST and SECOND differ in their last field alone, which is enough to tell which stroke was
// kept.
constexpr const char* FIRST = "1|255|2|1|curve|0|1:1/2:2";
constexpr const char* SECOND = "1|255|2|1|curve|0|3:3/4:4";
constexpr const char* MARCH = "y2027m2";
// Begins with the text of MARCH but is a key of its own: strokes on the one do not show up under
// the other.
constexpr const char* WEEK = "y2027m2w0d17";

// Members are initialized in the order written: the clients need the service and the team's users,
// and the record comes last because addRecord calls through ann.
struct CalendarDrawings : testing::Test {
    ServiceProcess service;
    Team team = service.addTeam();
    TestUser eve = service.addUser("Eve");
    ServiceClient ann{service, team.a};
    ServiceClient cat{service, team.c};
    ServiceClient dan{service, team.d};
    Id record = addRecord();

    Id addRecord() {
        const Value fields = Value::record({{"title", "Shoot"},
                                            {"parentType", "company"},
                                            {"parentId", team.company},
                                            {"targetType", "project"},
                                            {"targetId", team.project}});
        // The call takes and answers a list even for a single record, hence the first element.
        return ann.data("Service_Calendar.addTasks", {Value::list({fields})})[std::size_t{0}]["id"].toId();
    }

    // The result is empty when the service refuses the stroke. To clear, pass an empty text and
    // true.
    std::optional<Value> draw(ServiceClient& client, const TestUser& user, const char* key, const char* text,
                              bool clear = false) {
        return client.operate("sendFrameDrawing", {std::to_string(user.id), "0", "0", std::to_string(record), key, text,
                                                   clear, "calendar"});
    }

    // Asks the service anew each time, so it shows what is stored and not what was pushed. A
    // client that does not see the record gets an empty value.
    Value annotations(ServiceClient& client) {
        const Value startup = client.data("Service_Auth.getUserData");
        for (const Value& each : startup["calendar"].items())
            if (each["id"].toId() == record)
                return each;
        return {};
    }

    // Plain strings in the list's order, so that ElementsAre checks the order as well.
    static std::vector<std::string> texts(const Value& list) {
        std::vector<std::string> all;
        for (const Value& text : list.items())
            all.push_back(text.text());
        return all;
    }
};

TEST_F(CalendarDrawings, StrokesAreKeptPerPeriodInOrderAndUndoTakesTheSendersLast) {
    const std::string hers = concat("1|65280|2|", team.c.id, "|curve|0|5:5/6:6");
    draw(ann, team.a, MARCH, FIRST);
    draw(cat, team.c, MARCH, hers.c_str());
    draw(ann, team.a, MARCH, SECOND);
    draw(ann, team.a, WEEK, FIRST);
    // March now holds FIRST, hers and SECOND. The undo names ann and March, so it takes SECOND:
    // neither cat's stroke nor ann's later one on the week.
    ann.operate("undoFrameDrawing", {std::to_string(team.a.id), "0", "0", std::to_string(record), MARCH, "calendar"});

    const Value pushed = cat.next("incomingFrameDrawing");
    EXPECT_EQ(pushed["media_type"], "calendar");
    EXPECT_EQ(pushed["mediaId"].toId(), record);
    EXPECT_EQ(pushed["frameId"], MARCH);
    EXPECT_EQ(pushed["from"].toId(), team.a.id);
    EXPECT_EQ(pushed["data"], FIRST);
    // Asked for by name, so the strokes still waiting for cat do not get in the way.
    const Value undo = cat.next("incomingFrameDrawingUndo");
    EXPECT_EQ(undo["media_type"], "calendar");
    EXPECT_EQ(undo["frameId"], MARCH);

    const Value drawn = annotations(dan)["drawings"];
    EXPECT_THAT(texts(drawn[MARCH]), ElementsAre(FIRST, hers));
    EXPECT_THAT(texts(drawn[WEEK]), ElementsAre(FIRST));

    // Clearing takes away only the sender's own strokes, so ann's stays.
    draw(cat, team.c, MARCH, "", true);
    EXPECT_THAT(texts(annotations(ann)["drawings"][MARCH]), ElementsAre(FIRST));
    // The first stroke that reaches ann is cat's, although ann drew before her: senders are not
    // sent their own.
    EXPECT_EQ(ann.next("incomingFrameDrawing")["data"], hers);
    EXPECT_TRUE(ann.next("incomingFrameDrawing")["clear"].truthy());
}

// Dan belongs to the team but may only view, while eve has no part in it. On the live channel a
// refusal is an empty result, in a remote call it is status 403.
TEST_F(CalendarDrawings, ViewersAndStrangersDrawNothing) {
    ServiceClient stranger(service, eve);
    EXPECT_FALSE(draw(dan, team.d, MARCH, FIRST));
    EXPECT_FALSE(draw(stranger, eve, MARCH, FIRST));
    const std::vector<Value> note{record, "Viewer's", 0xFF0000, 12, 10, 20, MARCH, 100, 50, 0};
    EXPECT_EQ(dan.status("Service_Calendar.addNote", note), 403);
    EXPECT_EQ(stranger.status("Service_Calendar.addArrow", {1, 2, 3, 4, record, MARCH, 0}), 403);
    EXPECT_THAT(annotations(ann)["drawings"].entries(), IsEmpty());
    EXPECT_THAT(cat.received("incomingFrameDrawing"), IsEmpty());
}

TEST_F(CalendarDrawings, NotesAndArrowsCarryTheirPeriodAndChangesAreStored) {
    // Added by cat, so that ann is the one to be told, and so that the change below is made by
    // someone other than the note's creator.
    const Id note =
        cat.data("Service_Calendar.addNote", {record, "Call Ann", 0xFF0000, 12, 10, 20, MARCH, 100, 50, 0}).toId();
    const Value told = ann.next("note");
    EXPECT_EQ(told["action"], "add");
    EXPECT_EQ(told["mediaId"].toId(), record);
    EXPECT_EQ(told["frame_str"], MARCH);
    EXPECT_EQ(told["creatorId"].toId(), team.c.id);
    EXPECT_EQ(told["name"], "Call Ann");
    EXPECT_EQ(told["font_size"].toNumber(), 12);

    const Id arrow = ann.data("Service_Calendar.addArrow", {1, 2, 3, 4, record, MARCH, 0}).toId();
    EXPECT_EQ(cat.next("arrow")["frame_str"], MARCH);

    // Whoever may draw on the period may change anybody's note there.
    const Value object = Value::record(
        {{"x", 40}, {"y", 50}, {"width", 150}, {"height", 60}, {"fontSize", 14}, {"name", "Rewritten"}, {"id", note}});
    ann.operate("changeNote", {std::to_string(team.a.id), "0", std::to_string(record), std::to_string(note), MARCH,
                               object, "calendar"});
    // This is the change, not the add, since cat was not told of her own note. The keys differ
    // between the two: font_size on adding, fontSize and noteWidth on changing, where the width
    // was sent as "width".
    const Value change = cat.next("note");
    EXPECT_EQ(change["action"], "change");
    EXPECT_EQ(change["frame_str"], MARCH);
    EXPECT_EQ(change["noteWidth"].toNumber(), 150);
    EXPECT_EQ(change["fontSize"].toNumber(), 14);
    EXPECT_EQ(change["name"], "Rewritten");
    EXPECT_FALSE(dan.operate("changeNote", {std::to_string(team.d.id), "0", std::to_string(record),
                                            std::to_string(note), MARCH, object, "calendar"}));

    ann.operate("changeArrow", {std::to_string(team.a.id), "0", std::to_string(record), std::to_string(arrow), MARCH,
                                Value::record({{"x1", 9}, {"y1", 8}, {"x2", 7}, {"y2", 6}}), "calendar"});
    EXPECT_EQ(cat.next("arrow")["x1"].toNumber(), 9);

    // The remote calls that store a media's changes store nothing of a calendar's, whatever media they name.
    for (const Value& named : {Value(record), Value(0)}) {
        // Neither the record's id nor 0 gets past the check. "Lost" and the coordinates of 1 would
        // show up in the stored values below if it did.
        EXPECT_EQ(ann.status("Service_Blog.updateNote", {note, "Lost", 0xFF0000, 12, 1, 2, named, MARCH, 10, 10, 0}),
                  403);
        EXPECT_EQ(ann.status("Service_Blog.updateArrow", {arrow, 1, 1, 1, 1, named, MARCH, 0}), 403);
    }
    EXPECT_THAT(cat.received("changeNote"), IsEmpty());
    EXPECT_THAT(cat.received("changeArrow"), IsEmpty());

    // Read through dan, who changed nothing: 40, "Rewritten" and 9 come from the changes sent over
    // the live channel, which therefore stores them itself.
    const Value stored = annotations(dan);
    const Value& kept = stored["notes"][MARCH][std::size_t{0}];
    EXPECT_EQ(kept["itemType"], "note");
    EXPECT_EQ(kept["x"].toNumber(), 40);
    EXPECT_EQ(kept["name"], "Rewritten");
    EXPECT_EQ(stored["arrows"][MARCH][std::size_t{0}]["creator_id"].toId(), team.a.id);
    EXPECT_EQ(stored["arrows"][MARCH][std::size_t{0}]["x1"].toNumber(), 9);

    ann.operate("removeArrow",
                {std::to_string(team.a.id), "0", std::to_string(record), std::to_string(arrow), MARCH, "calendar"});
    // A removal names its period "frame", where the add and change messages say "frame_str".
    const Value removal = cat.next("removeArrow");
    EXPECT_EQ(removal["mediaId"].toId(), record);
    EXPECT_EQ(removal["frame"], MARCH);
    // With its only arrow gone the period's key goes too, so no empty list is left under MARCH.
    EXPECT_THAT(annotations(cat)["arrows"].entries(), IsEmpty());
}

} // namespace
} // namespace qb::test
