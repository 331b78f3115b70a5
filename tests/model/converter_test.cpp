#include "records.h"

#include "model/media/file.h"
#include "model/media/note.h"
#include "model/places/comment.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/users/user.h"

namespace qb::test {

TEST(Converter, BuildsFromTheLeavesUpwardInsideTheSameEnvelope) {
    const Value answer = parseJson(R"({"statusCode": 200, "data": [
        {"itemType": "task", "id": "7", "media": {"itemType": "file", "id": 3}, "versions": [
            {"itemType": "subtask", "comments": [{"itemType": "comment", "children": [{"itemType": "comment", "id": 9}]}]}]},
        {"itemType": "calendarTask", "note": {"itemType": "note"}}]})");
    Converter::resetCounters();

    EXPECT_EQ(Converter::convert(answer).identity(), answer.identity());

    const Ref<Task> task = answer["data"].items().at(0).as<Task>();
    EXPECT_EQ(task->id, 7u);
    EXPECT_EQ(task->media->id, 3u);
    const Ref<Comment> reply = task->versions.at(0)->comments.at(0)->comments.at(0);
    EXPECT_EQ(reply->id, 9u);
    EXPECT_EQ(reply->creator->id, 0u);
    EXPECT_TRUE(answer["data"].items().at(1)["note"].as<Note>());
    EXPECT_EQ(Converter::convertCalls, 7u);
    EXPECT_EQ(Converter::convertedCount, 6u);
}

TEST(Converter, NamesFromOutsideLoseTheCharactersThatReorderThem) {
    const Value answer = parseJson(R"({"data": [
        {"itemType": "task", "id": 7, "name": "invoice\u202Egnp.exe", "media": {"itemType": "file", "id": 3,
         "name": "clip\u2066vom.exe"}},
        {"itemType": "user", "id": 2, "name": "\u202EnnA", "first_name": "\u202Dx", "last_name": "y\u2069"}]})");
    Converter::convert(answer);
    const Ref<Task> task = answer["data"].items().at(0).as<Task>();
    EXPECT_EQ(task->name(), "invoicegnp.exe");
    EXPECT_EQ(task->media->name, "clipvom.exe");
    task->setName("renamed\u202E");
    EXPECT_EQ(task->name(), "renamed");
    const Ref<User> user = answer["data"].items().at(1).as<User>();
    EXPECT_EQ(user->name() + user->firstname() + user->lastname(), "nnAxy");
}

TEST(Converter, LeavesAMalformedRecordPlain) {
    for (const char* json :
         {R"({"itemType": "company", "users": 5})", R"({"itemType": "task", "media": {"id": 1}})",
          R"({"itemType": "task", "resposibilities": "all"})", R"({"itemType": "note", "creator": "Ann"})"})
        EXPECT_TRUE(converted(json).isRecord()) << json;
}

TEST(Converter, EndsOnARecordThatHoldsItself) {
    Value record = parseJson(R"({"user": {"itemType": "user"}})");
    record.set("self", record);
    EXPECT_TRUE(Converter::convert(record)["user"].as<User>());
    record.remove("self");
}

} // namespace qb::test
