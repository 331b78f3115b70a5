#include "records.h"

#include "model/media/file.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/subtask.h"
#include "model/places/task.h"

namespace qb::test {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Places, OnlyTheFolderFlagsReadTheTextZeroAsFalse) {
    const auto plain = built<Project>("{}");
    EXPECT_TRUE(plain->isFile);
    EXPECT_FALSE(plain->isCalendar);
    EXPECT_EQ(plain->folder_type, FolderType::QUILLBROOK);

    const auto calendar = built<Project>(R"({"isFile": "0", "isCalendar": "1", "is_flag": "0"})");
    EXPECT_FALSE(calendar->isFile);
    EXPECT_TRUE(calendar->isCalendar);
    EXPECT_TRUE(calendar->isFlag());
}

TEST(Places, AnnounceRealChangesAndEveryWriteOfTheLevels) {
    const auto company = built<Company>(R"({"name": "Art", "levels": ["studio", "film"]})");
    const auto heard = make<Announcements>(*company, std::vector<std::string>{"name", "levels"});
    EXPECT_THAT(company->levels(), ElementsAre("studio", "film", "files"));

    company->setName("Art");
    company->setLevels(company->levels());
    company->setName("Craft");
    EXPECT_THAT(heard->take(), ElementsAre("levels", "name"));
}

TEST(Task, DerivesItsUploadStatus) {
    const std::pair<const char*, RealUploadStatus> cases[] = {
        {R"({"upload_status": 1})", RealUploadStatus::WAITING},
        {R"({"upload_status": 2})", RealUploadStatus::UPLOADING},
        {R"({"upload_status": 2, "media_status": 1})", RealUploadStatus::AWAITING_CONVERSION},
        {R"({"media_status": 16})", RealUploadStatus::AWAITING_CONVERSION},
        {R"({"media_status": "2"})", RealUploadStatus::CONVERTING},
        {R"({"upload_status": 1, "media_status": 2, "status": 3})", RealUploadStatus::NONE},
    };
    for (const auto& [json, expected] : cases)
        EXPECT_EQ(built<Task>(json)->realUploadStatus(), expected) << json;
}

TEST(Task, ARunningUploadEndsOnlyInTheNextStage) {
    const auto task = built<Task>(R"({"upload_status": 2})");
    const auto heard =
        make<Announcements>(*task, std::vector<std::string>{"changeStatus", "hasUpload", "hasActiveUpload"});

    task->setUploadStatus(0);
    EXPECT_THAT(heard->take(), IsEmpty());
    task->setMediaStatus(Task::MEDIA_CONVERTING);
    EXPECT_THAT(heard->take(), ElementsAre("hasActiveUpload", "hasUpload", "changeStatus"));
    task->setStatus(Task::STATUS_SETTLED);
    EXPECT_EQ(task->realUploadStatus(), RealUploadStatus::NONE);
}

// The service sends the file's media as a copy of its version's; the client keeps one record of it.
TEST(Task, HoldsTheVeryMediaRecordOfItsVersion) {
    const auto task = built<Task>(R"({"media": {"itemType": "file", "id": 7},
        "versions": [{"itemType": "subtask", "media": {"itemType": "file", "id": 5}},
                     {"itemType": "subtask", "media": {"itemType": "file", "id": 7}}]})");
    ASSERT_EQ(task->versions.size(), 2u);
    EXPECT_EQ(task->media, task->versions[1]->media);

    const auto unmatched = built<Task>(R"({"media": {"itemType": "file", "id": 9},
        "versions": [{"itemType": "subtask", "media": {"itemType": "file", "id": 5}}, {"itemType": "subtask"}]})");
    ASSERT_TRUE(unmatched->media);
    EXPECT_EQ(unmatched->media->id, 9u);
    EXPECT_NE(unmatched->media, unmatched->versions[0]->media);
}

} // namespace qb::test
