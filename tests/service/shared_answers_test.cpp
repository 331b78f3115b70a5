#include "base/text.h"
#include "service/api/backend.h"
#include "service/records/records.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_process.h"
#include "wire/amf3_pieces.h"
#include "wire/remoting.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

namespace qb::test {
namespace {

/// An answer's envelope as the gateway writes it, read back as the client reads it.
Value throughTheWire(const Value& data) {
    const RemotingMessage call = RemotingMessage::call("Service_Blog.getTask", 1, {});
    const Value envelope = Value::record({{"statusCode", 200}, {"statusMessage", "OK"}, {"data", data}});
    return decodeRemoting(encodeRemoting({{RemotingMessage::resultOf(call, envelope)}})).messages.at(0).body;
}

/// The aliases of its records and the lists and records met more than once, which equality leaves out.
std::string formOf(const Value& value, std::unordered_set<const void*>& met) {
    if (!value.identity())
        return {};
    if (!met.insert(value.identity()).second)
        return "again,";
    std::string form = value.alias() + ",";
    for (const Value& item : value.items())
        form += formOf(item, met);
    for (const auto& [name, field] : value.fields())
        form += formOf(field, met);
    return form;
}

std::string formOf(const Value& value) {
    std::unordered_set<const void*> met;
    return formOf(value, met);
}

// What calls share is encoded once for the answers that meet it at the same sizes of the reader's tables. An opened
// file, with its threads and drawings, and a fetched project, with its members' records and its files' comments,
// read on the client as the same answers built without anything shared do: for each viewer, the first time and once
// the encodings are kept, and after a change of what is shared.
class SharedAnswers : public testing::Test {
protected:
    SharedAnswers() {
        file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
        other = service.addFile(team.project, team.b, makeImage(folder / "other.png"));
        const Id darker = service.addComment(file.version, team.b, "Darker?", 4);
        service.addComment(service.addComment(darker, team.c, "How much?"), team.b, "");
        service.addComment(file.version, team.a, "Darker?");
        for (const char* frame : {"0", "0", "7"})
            draw(frame);
    }

    void draw(const char* frame) {
        service.db().insert("INSERT INTO strokes (board_id, frame, creator_id, text) VALUES (?, ?, ?, ?)", file.media,
                            frame, team.c.id, concat("{\"line\":", frame, "}"));
    }

    /// Built from the records that calls share and without, then encoded once the call is over, as the gateway does.
    std::pair<Value, Value> answers(const TestUser& viewer,
                                    const std::function<Value(const service::Records&)>& build) {
        Value shared, plain;
        backend.serve("answer", [&](service::Call& call) {
            shared = build(service::Records(call.db, site, viewer.id, &call.shared));
            plain = build(service::Records(call.db, site, viewer.id));
        });
        return {throughTheWire(shared), throughTheWire(plain)};
    }

    void expectTheSame(const std::string& when) {
        const std::pair<const char*, std::function<Value(const service::Records&)>> reads[] = {
            {"an opened file", [&](const service::Records& records) { return records.task(file.task); }},
            {"a fetched project",
             [&](const service::Records& records) {
                 return records.project(team.project, service::Members::AsRecords, service::Comments::OfFiles);
             }},
        };
        for (const auto& [name, read] : reads)
            for (const TestUser* viewer : {&team.a, &team.b, &team.a, &team.d, &team.b}) {
                const auto [shared, plain] = answers(*viewer, read);
                EXPECT_EQ(shared, plain) << name << " to " << viewer->name << ", " << when;
                EXPECT_EQ(formOf(shared), formOf(plain)) << name << " to " << viewer->name << ", " << when;
            }
    }

    TemporaryFolder folder;
    ServiceProcess service;
    service::Site site{service::StateFolder(service.stateFolder())};
    service::Api api;
    service::Backend backend{site, api};
    Team team = service.addTeam();
    TestFile file;
    /// One without comments at first.
    TestFile other;
};

TEST_F(SharedAnswers, AnOpenedFileAndAFetchedProjectReadAsTheyDoWithoutAnythingShared) {
    expectTheSame("at first");
    const Id lighter = service.addComment(file.version, team.d, "Lighter");
    draw("7");
    expectTheSame("after a comment and a stroke");
    // The threads kept grow by the comments added since, replies at any depth among them.
    service.addComment(service.addComment(lighter, team.a, "By how much?"), team.c, "Half");
    service.addComment(file.version, team.c, "Done");
    expectTheSame("after replies within a thread kept");
    service.db().run("UPDATE items SET name = 'Much lighter' WHERE id = ?", lighter);
    service.addComment(lighter, team.b, "Agreed");
    expectTheSame("after an edit and a reply");
    service.db().run("UPDATE users SET name = 'Robert' WHERE id = ?", team.b.id);
    expectTheSame("after an author's new name");
    // Threads kept while empty grow by a first comment, at a frame, and its reply, with no names to take from them.
    service.addComment(service.addComment(other.version, team.d, "First", 3), team.a, "Second");
    expectTheSame("after the first comments on a file without any");
}

// A place's members are shared with a state for each place: one who joins, changes role or leaves, and a member's
// new name, show in the next answer to every viewer, the viewer's own record and role among them.
TEST_F(SharedAnswers, AFetchedProjectsMembersReadAsTheyDoWithoutAnythingShared) {
    const TestUser eve = service.addUser("Eve");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"after one joined", [&] { service.grant(eve, team.project, "user"); }},
        {"after a role changed", [&] { service.grant(team.d, team.project, "user"); }},
        {"after a member's new name",
         [&] { service.db().run("UPDATE users SET name = 'Daniel' WHERE id = ?", team.d.id); }},
        {"after one left",
         [&] { service.db().run("DELETE FROM members WHERE place_id = ? AND user_id = ?", team.project, team.b.id); }},
    };
    expectTheSame("at first");
    for (const auto& [when, change] : changes) {
        change();
        expectTheSame(when);
    }
    Value project;
    backend.serve("answer", [&](service::Call& call) {
        project = service::Records(call.db, site, team.d.id, &call.shared)
                      .project(team.project, service::Members::AsRecords, service::Comments::OfFiles);
    });
    std::vector<std::string> names;
    for (const Value& user : project["users"].items())
        names.push_back(user["name"].text());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Cat", "Daniel", "Eve"}));
    EXPECT_EQ(project["role"].text(), "user");
}

// A file's participants are shared as its threads are, and each file has a state of its own: a participant who joins
// or leaves one file, and a participant's new colour, show in the next answer to every viewer.
TEST_F(SharedAnswers, AFilesParticipantsReadAsTheyDoWithoutAnythingShared) {
    const auto responders = [&] {
        const Value task = service::Records(service.db(), site, team.a.id).task(file.task);
        std::vector<Id> ids;
        for (const Value& user : task["resposibilities"].items())
            ids.push_back(user["id"].toId());
        return ids;
    };
    service.db().run("INSERT INTO responders VALUES (?, ?), (?, ?)", file.task, team.c.id, file.task, team.b.id);
    expectTheSame("with two participants");
    service.db().run("INSERT INTO responders VALUES (?, ?)", file.task, team.d.id);
    expectTheSame("after a third joined");
    EXPECT_EQ(responders(), (std::vector<Id>{team.a.id, team.c.id, team.b.id, team.d.id})) << "its uploader first";
    service.db().run("UPDATE users SET color = 42 WHERE id = ?", team.d.id);
    expectTheSame("after a participant's new colour");
    service.db().run("DELETE FROM responders WHERE task_id = ? AND user_id = ?", file.task, team.b.id);
    expectTheSame("after one left");
    EXPECT_EQ(responders(), (std::vector<Id>{team.a.id, team.c.id, team.d.id}));
}

// A thread of long comments encodes to nearly what it holds in memory, so that its encodings for four sizes of the
// reader's tables would hold four times what the bound of the shared records counts: they keep to twice what it
// holds, which the bound counts.
TEST_F(SharedAnswers, TheEncodingsOfAThreadOfLongCommentsKeepToTheRoomThatTheBoundCounts) {
    for (int i = 0; i < 4; ++i)
        service.addComment(file.version, team.d, std::string(60000, static_cast<char>('a' + i)));
    Value task;
    backend.serve("answer", [&](service::Call& call) {
        task = service::Records(call.db, site, team.a.id, &call.shared).task(file.task);
    });
    for (int texts = 0; texts < 4; ++texts) {
        Value answer = Value::list();
        for (int i = 0; i < texts; ++i)
            answer.push(concat("t", i));
        answer.push(task);
        encodeAmf3(answer);
    }
    std::unordered_set<const void*> met;
    int longThreads = 0;
    const std::function<void(const Value&)> walk = [&](const Value& at) {
        if (!at.identity() || !met.insert(at.identity()).second)
            return;
        if (const auto* pieces = dynamic_cast<const Amf3Pieces*>(at.kept())) {
            if (const std::size_t encoded = encodeAmf3(at).size(); encoded > 4 * 60000) {
                ++longThreads;
                EXPECT_LE(pieces->bytes(), 2 * encoded + encoded / 10);
            }
            return;
        }
        for (const Value& item : at.items())
            walk(item);
        for (const auto& [name, field] : at.fields())
            walk(field);
    };
    walk(task);
    EXPECT_EQ(longThreads, 2) << "the file's and its version's";
}

// Threads that grow by the comments added carry on what the threads they grew from hold in memory, and the names of
// their fields: after each comment and reply, what the shared threads count and the names of their encodings are
// those of the same threads read whole by a service that kept nothing before.
TEST_F(SharedAnswers, GrownThreadsCountAndNameAsThreadsReadWhole) {
    const auto opened = [&](service::Backend& by, std::size_t& counted) {
        Value task;
        by.serve("answer", [&](service::Call& call) {
            task = service::Records(call.db, site, team.a.id, &call.shared).task(file.task);
            encodeAmf3(task);
            counted = call.shared.threads.shared->bytes();
        });
        return task;
    };
    const auto namesOf = [](const Value& task) {
        std::vector<std::vector<std::string>> names;
        for (const Value& threads : {task["versions"][std::size_t{0}]["comments"], task["comments"]}) {
            const auto* pieces = dynamic_cast<const Amf3Pieces*>(threads.kept());
            names.push_back(pieces ? pieces->names().texts : std::vector<std::string>{"(none)"});
            names.push_back(Amf3Pieces(threads, SIZE_MAX).names().texts);
        }
        return names;
    };
    const Id lighter = service.addComment(file.version, team.d, "Lighter");
    std::size_t grownBytes = 0;
    opened(backend, grownBytes);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a comment", [&] { service.addComment(file.version, team.c, std::string(500, 'x')); }},
        {"a reply to a kept comment", [&] { service.addComment(lighter, team.a, "By how much?"); }},
        {"a reply at depth with a comment",
         [&] {
             service.addComment(service.addComment(lighter, team.b, "Half"), team.c, "Agreed");
             service.addComment(file.version, team.b, "");
         }},
    };
    for (const auto& [change, make] : changes) {
        make();
        const Value grown = opened(backend, grownBytes);
        service::Backend fresh{site, api};
        std::size_t wholeBytes = 0;
        const Value whole = opened(fresh, wholeBytes);
        EXPECT_EQ(grownBytes, wholeBytes) << "after " << change;
        const auto names = namesOf(grown);
        EXPECT_EQ(names[0], names[1]) << "the version's threads after " << change;
        EXPECT_EQ(names[2], names[3]) << "the file's threads after " << change;
        EXPECT_EQ(names, namesOf(whole)) << "after " << change;
    }
}

} // namespace
} // namespace qb::test
