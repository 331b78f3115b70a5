/*
 * Exercises comments through a running service: who may write, edit and remove them, which events
 * reach the other clients, and what an opened file shows of its threads. The fixture starts one
 * service with a team and two files, and the tests act as different users through their own
 * clients. Threads are mostly compared as one line of text, so that order, nesting and authors are
 * checked together. Some tests write past the clients, straight through the service helper, or
 * read the state counters in the database, to tell whether threads built earlier are renewed when
 * they must be and left alone otherwise.
 */
#include "base/text.h"
#include "service/store/database.h"
#include "support/environment.h"
#include "support/sample_media.h"
#include "support/service_client.h"
#include "support/service_process.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <thread>

namespace qb::test {

namespace {

// Members are built in the order of their declaration, and the later ones need the earlier: the
// files need the team and the folder, the clients need the running service. Both clients exist
// before a test writes its first comment.
class ServiceComments : public testing::Test {
protected:
    // A parent of 0 makes a comment at the top of the version's threads; another id makes a reply
    // to that comment. The answer is the new comment's record, whose id the tests pass on as the
    // next parent.
    Value add(ServiceClient& client, Id version, Id parent, const std::string& text, int frame = 0) {
        return client.data("Service_Task.addComment", {version, parent, text, 0, frame});
    }
    // Only the presence of the mark counts here, not its value, and it belongs to the client's own
    // user: the same file can be new to Ann and seen by Bob.
    bool hasNewComments(ServiceClient& client) {
        return client.data("Service_Blog.getTask", {file.task})["is_new_comments"].isSet();
    }

    ServiceProcess service;
    Team team = service.addTeam();
    TestUser stranger = service.addUser("Eve");
    TemporaryFolder folder;
    // Must stay the first file added, because a test below finds its comments at index 0 of the
    // project's tasks.
    TestFile file = service.addFile(team.project, team.a, makeImage(folder / "card.png"));
    TestFile second = service.addFile(team.project, team.a, makeImage(folder / "other.png"));
    ServiceClient ann{service, team.a};
    ServiceClient bob{service, team.b};
};

TEST_F(ServiceComments, ACommentAndItsReplyReachTheOthersAndStayUnseenUntilScrolledTo) {
    const Value comment = add(ann, file.version, 0, "Look at the corner", 3);
    EXPECT_GT(comment["created"].toNumber(), 1e12) << "milliseconds";
    EXPECT_EQ(comment["frame_number"].toInt(), 3);
    EXPECT_EQ(comment["creator"]["id"].toId(), team.a.id);

    const Value added = bob.next("comment");
    EXPECT_EQ(added["action"], Value("add"));
    EXPECT_EQ(added["taskId"].toId(), file.task);
    EXPECT_EQ(added["subtaskId"].toId(), file.version);
    EXPECT_EQ(added["commentId"].toId(), comment["id"].toId());
    EXPECT_EQ(added["parentId"].toInt(), 0);
    // The writer gets her comment as the answer to her call, so no event about it comes back to
    // her.
    EXPECT_THAT(ann.received("comment"), testing::IsEmpty());

    const Value reply = add(bob, file.version, comment["id"].toId(), "Fixed");
    EXPECT_EQ(ann.next("comment")["parentId"].toId(), comment["id"].toId());
    EXPECT_EQ(ann.next("responsibility")["userId"].toId(), team.b.id) << "Bob joins the participants";
    const Value fetched = bob.data("Service_Task.getComment", {comment["id"]});
    ASSERT_EQ(fetched["children"].size(), 1u);
    EXPECT_EQ(fetched["children"][0]["id"], reply["id"]);

    EXPECT_TRUE(hasNewComments(bob));
    // With a list of colours the call leaves the comments' mark in place; the same call without
    // the list, below, clears it.
    bob.operate("feedDelete", {team.b.id, file.task, "task", Value::list({"blue", "orange"})});
    EXPECT_TRUE(hasNewComments(bob)) << "opening the file leaves its comments marked";
    bob.operate("feedDelete", {team.b.id, file.task, "task"});
    EXPECT_FALSE(hasNewComments(bob));
    EXPECT_TRUE(hasNewComments(ann)) << "Bob's reply is new to Ann";
}

// A thread as the file page shows it: each comment with its author, its replies in brackets, in their order.
std::string threadOf(const Value& comments) {
    std::string text;
    for (const Value& comment : comments.items()) {
        text += concat(text.empty() ? "" : " ", comment["name"].text(), "(", comment["creator"]["name"].text(), ")");
        if (comment["children"].size() > 0)
            text += concat("[", threadOf(comment["children"]), "]");
    }
    return text;
}

// An opened file, and a comment fetched on its own, hold every reply at any depth, and each comment shows the id,
// name and colour of its author as his own record has them, in a record of its own.
TEST_F(ServiceComments, AnOpenedFileHoldsEveryThreadWithItsAuthors) {
    const Id darker = service.addComment(file.version, team.b, "Darker?", 4);
    // The first argument is a version for a comment at the top and a comment's id for a reply, so
    // this one hangs below "Darker?".
    const Id much = service.addComment(darker, team.c, "How much?");
    service.addComment(much, team.b, "Half a stop");
    service.addComment(file.version, team.a, "Good");
    // Written after "Good" but shown before it: a reply stands with its parent, and order of
    // writing counts only within one level.
    service.addComment(darker, team.a, "Agreed");
    // Belongs to the other file, and would show up in the expected text if threads were gathered
    // by project instead of by version.
    service.addComment(second.version, team.a, "Elsewhere");

    const Value opened = ann.data("Service_Blog.getTask", {file.task});
    const std::string expected = "Darker?(Bob)[How much?(Cat)[Half a stop(Bob)] Agreed(Ann)] Good(Ann)";
    EXPECT_EQ(threadOf(opened["comments"]), expected);
    EXPECT_EQ(threadOf(opened["versions"][0]["comments"]), expected);
    EXPECT_EQ(threadOf(ann.data("Service_Task.getComment", {darker})["children"]),
              "How much?(Cat)[Half a stop(Bob)] Agreed(Ann)");

    const Value comment = opened["comments"][0];
    EXPECT_EQ(comment["frame_number"].toInt(), 4);
    const Value users = ann.data("Service_Project.getProject", {team.project})["users"];
    const auto own =
        std::ranges::find_if(users.items(), [&](const Value& user) { return user["id"] == comment["creator"]["id"]; });
    // Stops the test when the author is not among the project's users, since the checks below read
    // through the iterator.
    ASSERT_NE(own, users.items().end());
    EXPECT_EQ(comment["creator"]["itemType"].text(), "user");
    EXPECT_EQ(comment["creator"]["name"], (*own)["name"]);
    EXPECT_EQ(comment["creator"]["color"], (*own)["color"]);

    const Value bobAgain = comment["children"][0]["children"][0]["creator"];
    EXPECT_NE(comment["creator"].identity(), bobAgain.identity()) << "a client converts each record in place";
    // The same comment is reachable through the file and through its version, and the two must be
    // separate records as well.
    EXPECT_NE(comment.identity(), opened["versions"][0]["comments"][0].identity());
}

// The threads of a file are built once for all the calls that read the same comments, so that every kind of change
// to them, or to what they show of their authors, must reach the next reader, and nobody else.
TEST_F(ServiceComments, EveryChangeOfAThreadReachesTheNextOpeningOfItsFile) {
    const Id first = service.addComment(file.version, team.a, "First");
    ServiceClient eve(service, stranger);
    const auto opened = [&] { return threadOf(bob.data("Service_Blog.getTask", {file.task})["comments"]); };
    // The project's list carries only the comments at the top of a file, which is why the second
    // expected text of a step lacks the replies.
    const auto listed = [&] {
        return threadOf(bob.data("Service_Project.getProject", {team.project})["tasks"][0]["comments"]);
    };
    // Reading both forms before the first change gets the threads built, so that a step which
    // fails to renew them would show the old text.
    ASSERT_EQ(opened(), "First(Ann)");
    ASSERT_EQ(listed(), "First(Ann)");

    // Filled by the step that replies and read by the one that removes. The steps capture it by
    // reference and run in order, and each expected text builds on the steps before it.
    Id reply = 0;
    const std::vector<std::tuple<std::string, std::function<void()>, std::string, std::string>> steps{
        {"a comment", [&] { add(ann, file.version, 0, "Second"); }, "First(Ann) Second(Ann)", "First(Ann) Second(Ann)"},
        {"a reply", [&] { reply = add(bob, file.version, first, "Answer")["id"].toId(); },
         "First(Ann)[Answer(Bob)] Second(Ann)", "First(Ann) Second(Ann)"},
        {"an edit",
         [&] {
             ann.data("Service_Task.updateComment", {first, "Changed"});
         },
         "Changed(Ann)[Answer(Bob)] Second(Ann)", "Changed(Ann) Second(Ann)"},
        {"an author's new name",
         [&] {
             // Neither comment is touched here, yet both of Ann's must show the new name.
             ann.data("Service_Auth.changeInfo", {"Anna", "", ""});
         },
         "Changed(Anna)[Answer(Bob)] Second(Anna)", "Changed(Anna) Second(Anna)"},
        {"a removal", [&] { ann.data("Service_Task.deleteComment", {reply}); }, "Changed(Anna) Second(Anna)",
         "Changed(Anna) Second(Anna)"},
        {"a comment written to the store by another connection",
         [&] { service.addComment(file.version, team.b, "Third"); }, "Changed(Anna) Second(Anna) Third(Bob)",
         "Changed(Anna) Second(Anna) Third(Bob)"},
    };
    for (const auto& [change, make, thread, ofFile] : steps) {
        make();
        EXPECT_EQ(opened(), thread) << change;
        EXPECT_EQ(listed(), ofFile) << change;
        // Asked right after Bob's successful reading, so that threads already built for him cannot
        // be handed to someone without rights to the file.
        EXPECT_EQ(eve.status("Service_Blog.getTask", {file.task}), 403) << change;
        EXPECT_EQ(eve.status("Service_Task.getComment", {first}), 403) << change;
    }
    const Value colour = bob.data("Service_Blog.getTask", {file.task})["comments"][0]["creator"]["color"];
    // Flipping the 24 low bits gives a colour that differs from the old one whatever that was:
    // 0x112233 becomes 0xEEDDCC.
    ann.data("Service_Auth.changeColor", {colour.toUint() ^ 0xFFFFFF});
    EXPECT_EQ(bob.data("Service_Blog.getTask", {file.task})["comments"][0]["creator"]["color"],
              Value(colour.toUint() ^ 0xFFFFFF));
}

// A change anywhere in a thread moves on the state of its version's threads alone, so that the threads of every other
// file stay shared; the threads' own state moves only with what they show of their authors.
TEST_F(ServiceComments, AChangeOfAThreadMovesOnOnlyTheStateOfItsVersion) {
    service.addComment(second.version, team.b, "Elsewhere");
    const auto opened = [&](const TestFile& of) {
        return threadOf(bob.data("Service_Blog.getTask", {of.task})["comments"]);
    };
    // Index 0 is the state shared by all threads, 1 that of the first file's version and 2 that of
    // the second's; the checks below rely on this order.
    const auto states = [&] {
        service::Database& db = service.db();
        return std::array{db.id("SELECT state FROM record_states WHERE name = 'threads'"),
                          db.id("SELECT state FROM thread_states WHERE version_id = ?", file.version),
                          db.id("SELECT state FROM thread_states WHERE version_id = ?", second.version)};
    };
    ASSERT_EQ(opened(second), "Elsewhere(Bob)");

    // Ids of the chain of replies, set by the steps that write them and used as parent or target
    // by later ones, so the steps cannot be reordered.
    Id top = 0, two = 0, three = 0;
    const std::vector<std::tuple<std::string, std::function<void()>, std::string>> steps{
        {"a comment", [&] { top = add(ann, file.version, 0, "Top")["id"].toId(); }, "Top(Ann)"},
        {"a reply", [&] { two = add(bob, file.version, top, "Two")["id"].toId(); }, "Top(Ann)[Two(Bob)]"},
        {"a reply to a reply", [&] { three = add(ann, file.version, two, "Three")["id"].toId(); },
         "Top(Ann)[Two(Bob)[Three(Ann)]]"},
        {"an edit of the deepest",
         [&] {
             ann.data("Service_Task.updateComment", {three, "3"});
         },
         "Top(Ann)[Two(Bob)[3(Ann)]]"},
        {"a removal of a reply with its own", [&] { ann.data("Service_Task.deleteComment", {two}); }, "Top(Ann)"},
    };
    for (const auto& [change, make, thread] : steps) {
        const auto before = states();
        make();
        // Taken before the files are opened again, so that the difference comes from the change
        // itself and not from reading.
        const auto after = states();
        EXPECT_EQ(opened(file), thread) << change;
        EXPECT_EQ(opened(second), "Elsewhere(Bob)") << change;
        EXPECT_GT(after[1], before[1]) << change;
        EXPECT_EQ(after[2], before[2]) << change;
        EXPECT_EQ(after[0], before[0]) << change;
    }
    // The same in the other direction: a comment on the second file leaves the first one's state
    // where it was.
    const auto before = states();
    add(ann, second.version, 0, "Back");
    EXPECT_EQ(states()[1], before[1]) << "a comment on the other file";
    EXPECT_EQ(opened(second), "Elsewhere(Bob) Back(Ann)");
}

// Every comment, reply or not, that was answered before an opening was asked for is in it, however the openings and
// the comments of two files interleave.
TEST_F(ServiceComments, OpeningsBesideCommentsNeverShowAnOlderThread) {
    constexpr int COMMENTS = 30;
    // Index 0 counts the answered comments of the first file and 1 those of the second, matching
    // `index % 2` in the writing loop.
    std::array<std::atomic<int>, 2> answered{};
    std::atomic<bool> writing = true;
    // A std::function instead of a plain lambda because it calls itself for the replies; it counts
    // comments at any depth.
    const std::function<int(const Value&)> counted = [&](const Value& comments) {
        int count = 0;
        for (const Value& comment : comments.items())
            count += 1 + counted(comment["children"]);
        return count;
    };
    const auto read = [&](const TestUser& user) {
        ServiceClient reader(service, user);
        // The bound ends the readers even if writing stops with an exception before `writing` is
        // cleared; the threads are joined on the way out and would otherwise wait for ever.
        for (int round = 0; writing && round < 1000; ++round) {
            // Read before the requests go out, which makes it a lower limit: comments may be added
            // while a request is under way, so more is fine and fewer means an old thread was
            // shown.
            const std::array<int, 2> before{answered[0].load(), answered[1].load()};
            EXPECT_GE(counted(reader.data("Service_Blog.getTask", {file.task})["comments"]), before[0]);
            EXPECT_GE(counted(reader.data("Service_Blog.getTask", {second.task})["versions"][0]["comments"]),
                      before[1]);
            const Value tasks = reader.data("Service_Project.getProject", {team.project})["tasks"];
            for (const Value& task : tasks.items()) {
                // Only the second file is checked here. The project's list leaves out replies, and
                // all but one of the first file's comments are replies.
                if (task["id"].toId() == second.task) {
                    EXPECT_GE(counted(task["comments"]), before[1]);
                }
            }
        }
    };
    {
        std::jthread bobReads(read, team.b);
        std::jthread catReads(read, team.c);
        // Replies within replies on one file, comments side by side on the other.
        Id deepest = 0;
        for (int index = 0; index < COMMENTS; ++index) {
            // Even numbers from 0 to 28 give a chain of 15 on the first file, within the depth of
            // 16 that the next test shows to be the limit; odd ones give 15 separate comments on
            // the second.
            if (index % 2 == 0)
                deepest = add(ann, file.version, deepest, concat(index))["id"].toId();
            else
                add(ann, second.version, 0, concat(index));
            // Raised only after the answer has arrived, so that the readers never demand a comment
            // that the service has not yet confirmed.
            ++answered[index % 2];
        }
        writing = false;
    }
    EXPECT_EQ(counted(bob.data("Service_Blog.getTask", {file.task})["comments"]), COMMENTS / 2);
}

// Replies within replies go only so deep, so that every answer that holds the thread can still be sent.
TEST_F(ServiceComments, AThreadGoesNoDeeperThanItsAnswersCanCarry) {
    // The comment at the top counts as depth 1, so this allows 15 replies below one another; the
    // 17th level is refused with 422.
    constexpr int DEEPEST = 16;
    const Id top = add(ann, file.version, 0, "1")["id"].toId();
    Id deepest = top;
    for (int depth = 2; depth <= DEEPEST; ++depth)
        deepest = add(depth % 2 ? ann : bob, file.version, deepest, concat(depth))["id"].toId();
    EXPECT_EQ(bob.status("Service_Task.addComment", {file.version, deepest, "too deep", 0, 0}), 422);
    // The limit is on depth and not on the number of replies: beside the first reply there is
    // still room at depth 2.
    EXPECT_EQ(bob.status("Service_Task.addComment", {file.version, top, "beside", 0, 0}), 200);

    const std::vector<std::pair<std::string, std::vector<Value>>> holders{
        {"Service_Auth.getUserData", {}}, {"Service_Blog.getTask", {file.task}}, {"Service_Task.getComment", {top}}};
    for (const auto& [method, arguments] : holders)
        EXPECT_EQ(bob.status(method, arguments), 200) << method;
    Value comment = ann.data("Service_Task.getComment", {top});
    // Takes 15 steps down from depth 1 to 16. The first child is the right one at the top too,
    // because "beside" was written after "2".
    for (int depth = 1; depth < DEEPEST; ++depth)
        comment = comment["children"][0];
    EXPECT_EQ(comment["name"], Value(concat(DEEPEST))) << "the deepest reply is there";
}

// Missing rights give 403 and unusable input 422. A file's id in place of a version's counts as
// the former, while text of nothing but white space, or a parent from another version, counts as
// the latter.
TEST_F(ServiceComments, RightsAndBadInputAreRefused) {
    const Value comment = add(ann, file.version, 0, "Mine");
    ServiceClient cat(service, team.c);
    ServiceClient dan(service, team.d);
    ServiceClient eve(service, stranger);
    const std::vector<std::tuple<ServiceClient*, std::string, std::vector<Value>, int>> cases{
        {&dan, "Service_Task.addComment", {file.version, 0, "viewer", 0, 0}, 403},
        {&eve, "Service_Task.addComment", {file.version, 0, "stranger", 0, 0}, 403},
        {&eve, "Service_Task.getComment", {comment["id"]}, 403},
        {&ann, "Service_Task.addComment", {file.task, 0, "not a version", 0, 0}, 403},
        {&ann, "Service_Task.addComment", {file.version, 0, " \n ", 0, 0}, 422},
        {&ann, "Service_Task.addComment", {second.version, comment["id"], "elsewhere", 0, 0}, 422},
        {&bob, "Service_Task.updateComment", {comment["id"], "not his"}, 403},
        {&cat, "Service_Task.deleteComment", {comment["id"]}, 403},
    };
    for (const auto& [client, method, arguments, status] : cases)
        EXPECT_EQ(client->status(method, arguments), status) << method << " " << arguments.at(0).text();
    // Neither the refused edit nor the refused removal may have touched the comment.
    EXPECT_EQ(ann.data("Service_Task.getComment", {comment["id"]})["name"], Value("Mine"));
}

TEST_F(ServiceComments, AuthorsChangeTheirCommentsAndModeratorsRemoveThem) {
    const Value comment = add(bob, file.version, 0, "Frist");
    EXPECT_EQ(bob.data("Service_Task.updateComment", {comment["id"], "First"})["name"], Value("First"));
    EXPECT_EQ(ann.next("comment")["action"], Value("add"));
    EXPECT_EQ(ann.next("comment")["action"], Value("change"));

    // Ann did not write this comment and may still remove it, whereas Cat was refused the same in
    // the test above.
    EXPECT_EQ(ann.data("Service_Task.deleteComment", {comment["id"]}), Value(true));
    // The first comment event that Bob gets is the removal, since his own writing and editing were
    // not sent back to him.
    EXPECT_EQ(bob.next("comment")["action"], Value("remove"));
    // A removed comment answers 410, unlike one that the caller may not see, which answers 403.
    EXPECT_EQ(bob.status("Service_Task.getComment", {comment["id"]}), 410);
}

TEST_F(ServiceComments, AParticipantIsAlwaysTheCaller) {
    ServiceClient cat(service, team.c);
    // The call names Dan, but it is Cat who joins. Repeating it adds no second entry and sends Ann
    // no second event.
    cat.data("Service_User.addTaskResponsibility", {file.task, team.d.id});
    cat.data("Service_User.addTaskResponsibility", {file.task, team.d.id});
    const Value responders = ann.data("Service_Blog.getTask", {file.task})["resposibilities"];
    ASSERT_EQ(responders.size(), 2u) << "the file's creator and Cat";
    EXPECT_EQ(responders[1]["id"].toId(), team.c.id);
    EXPECT_EQ(ann.received("responsibility").size(), 1u);
}

} // namespace

} // namespace qb::test
