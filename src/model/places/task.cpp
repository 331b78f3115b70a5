#include "model/places/task.h"

#include "model/media/file.h"
#include "model/places/comment.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/subtask.h"
#include "model/record_fields.h"
#include "model/users/user.h"
#include "model/utils/array_utils.h"

namespace qb {
namespace {

Responder toResponder(const Value& entry) {
    if (const Ref<User> user = entry.as<User>())
        return {user->id, user->name(), user->color()};
    return {entry["id"].toId(), nameField(entry, "name"), entry["color"].toUint()};
}

/// The service sends the file's media as a copy of its version's; the file takes the version's own record, so that
/// what a viewer writes into the version's media is the file's too.
Ref<File> sharedMedia(Ref<File> media, const Subtasks& versions) {
    if (!media)
        return media;
    for (const Ref<Subtask>& version : versions)
        if (version->media && version->media->id == media->id)
            return version->media;
    return media;
}

} // namespace

Task::Task(const Value& record)
    : CompanyEntity(record, DataType::TASK), project(objectField<Project>(record, "project")),
      description(record["description"].text()), media(objectField<File>(record, "media")),
      versions(listField<Subtask>(record, "versions")), comments(listField<Comment>(record, "comments")),
      _progress(record["progress"].toUint()), _uploadStatus(record["upload_status"].toUint()),
      _mediaStatus(record["media_status"].toUint()), _itemStatus(record["status"].toUint()) {
    if (record["resposibilities"].truthy())
        responders = mapped(itemsField(record, "resposibilities"), toResponder);
    hasNewComments = record["is_new_comments"].truthy();
    media = sharedMedia(std::move(media), versions);
    deriveUploadStatus();
}

void Task::addVersionComment(const Subtask& version, const Ref<Comment>& comment) {
    if (!media || version.media != media || ArrayUtils::hasItemWith(comments, &Comment::id, comment->id))
        return;
    comments.push_back(comment);
}

void Task::replaceComment(const Ref<Comment>& comment) {
    for (Ref<Comment>& each : comments)
        if (each->id == comment->id)
            each = comment;
}

void Task::removeComment(Id commentId) {
    std::erase_if(comments, [commentId](const Ref<Comment>& comment) { return comment->id == commentId; });
}

Ref<Place> Task::parent() const {
    return project.lock();
}

void Task::setProgress(unsigned percent) {
    _progress = percent;
    deriveUploadStatus();
    updateUploadMarksAbove();
    dispatch("progress");
}

void Task::setActiveDownloadProgress(double fraction) {
    change(_activeDownloadProgress, fraction, "downloadProgressChanged");
}

void Task::setUploadStatus(unsigned status) {
    _uploadStatus = status;
    deriveUploadStatus();
}

void Task::setMediaStatus(unsigned status) {
    _mediaStatus = status;
    deriveUploadStatus();
}

unsigned Task::status() const {
    return media ? media->status : 0;
}

void Task::setStatus(unsigned status) {
    _itemStatus = status;
    deriveUploadStatus();
}

void Task::setRealUploadStatus(RealUploadStatus status) {
    if (status == _realUploadStatus)
        return;
    _realUploadStatus = status;
    setHasActiveUpload(status == RealUploadStatus::UPLOADING);
    setHasUpload(status == RealUploadStatus::UPLOADING || status == RealUploadStatus::WAITING);
    dispatch("changeStatus");
}

RealUploadStatus Task::impliedUploadStatus() const {
    if (_itemStatus == STATUS_SETTLED)
        return RealUploadStatus::NONE;
    if (_mediaStatus == MEDIA_CONVERTING)
        return RealUploadStatus::CONVERTING;
    if (_mediaStatus == MEDIA_QUEUED || _mediaStatus == MEDIA_WAITING)
        return RealUploadStatus::AWAITING_CONVERSION;
    if (_uploadStatus == UPLOAD_RUNNING)
        return RealUploadStatus::UPLOADING;
    return _uploadStatus == UPLOAD_WAITING ? RealUploadStatus::WAITING : RealUploadStatus::NONE;
}

void Task::deriveUploadStatus() {
    // A running upload goes on showing until the next stage takes over.
    const RealUploadStatus implied = impliedUploadStatus();
    if (implied != RealUploadStatus::NONE || _realUploadStatus != RealUploadStatus::UPLOADING)
        setRealUploadStatus(implied);
}

void Task::setHasActiveDownload(bool active) {
    CompanyEntity::setHasActiveDownload(active);
    if (!project)
        return;
    project->setHasActiveDownload(active || ArrayUtils::hasItemWith(project->tasks, &Task::hasActiveDownload, true));
    if (const Ref<Company> company = project->company.lock())
        company->setHasActiveDownload(ArrayUtils::hasItemWith(company->projects, &Project::hasActiveDownload, true));
}

void Task::updateUploadMarksAbove() {
    if (!project)
        return;
    project->setHasActiveUpload(ArrayUtils::hasItemWith(project->tasks, &Task::hasActiveUpload, true));
    if (const Ref<Company> company = project->company.lock())
        company->setHasActiveUpload(ArrayUtils::hasItemWith(company->projects, &Project::hasActiveUpload, true));
}

} // namespace qb
