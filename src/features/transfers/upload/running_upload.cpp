/*
 * Carries one upload from its start to the attached file. `start` renews the signed form if needed
 * and transfers; progress goes to the file at once and to the service at intervals; when the bytes
 * are sent, the service is asked to attach them. Success, refusal and failure all pass through
 * `end`, which stops everything and then tells the owner. `_stopped` makes answers that come later
 * count for nothing.
 */
#include "features/transfers/upload/running_upload.h"

#include "base/clock.h"
#include "base/messenger.h"
#include "base/numbers.h"
#include "base/timer.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/transfers/project_files.h"
#include "features/transfers/upload/s3_post_data.h"
#include "features/transfers/upload/upload_notice.h"
#include "model/events/event_type.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "ui/windows/alert.h"

namespace qb {

namespace {

// In milliseconds: at most one report every six seconds.
constexpr double REPORT_INTERVAL = 6000;
/// A form is renewed when it lapses this soon: the bucket reads its policy before the file, and clocks differ.
constexpr double FORM_MARGIN = 15 * 60 * 1000;
/// What the bucket says when the account's quota has no room for the file.
constexpr const char* QUOTA_EXCEEDED = "QuotaExceeded";

void sendLastReport(const Task& task) {
    amfService().addRequest(AMFServiceMethod::SET_PROGRESS, {}, {}, task.id, 0);
}

void clearUploadState(Task& task) {
    task.setUploadStatus(0);
    task.setRealUploadStatus(RealUploadStatus::NONE);
    task.setProgress(0);
}

void deleteFailedTask(const Ref<Task>& task) {
    // The callback holds the file itself, not the upload, because it is answered after the upload
    // has ended.
    const auto onAnswer = [task](const AMFResult& answer) {
        if (AMFServiceStatus::accepted(answer))
            removeFromProject(task);
    };
    amfService().addRequest(AMFServiceMethod::REMOVE_TASK, onAnswer, {}, task->id);
}

} // namespace

// The timer fires once for each start, so `running()` turns false when the interval has passed.
RunningUpload::RunningUpload(const Ref<Upload>& upload, Callback<Ref<Upload>> onOver)
    : _upload(upload), _uploader(upload->uploader), _task(upload->data), _onOver(std::move(onOver)),
      _reportTimer(make<Timer>(REPORT_INTERVAL, 1)) {}

void RunningUpload::start() {
    sendUploadNotice(_task->id, UploadNotice::STARTED);
    _task->setUploadStatus(Task::UPLOAD_RUNNING);
    _uploader->on(Uploader::PROGRESS, this, &RunningUpload::onProgress);
    _uploader->on(Event::COMPLETE, this, &RunningUpload::onSent);
    _uploader->on(EventType::ERROR, this, &RunningUpload::onFailure);
    // An upload may wait in the queue for longer than its form holds.
    if (UploadSigning::lapses(_upload->params, Clock::now(), FORM_MARGIN))
        renewForm();
    else
        transfer();
}

void RunningUpload::renewForm() {
    // Without a new form the old one is tried, and the bucket has the last word.
    amfService().newRequest({.method = AMFServiceMethod::GET_UPLOAD_FORM,
                             .params = {_task->project->company->accountId},
                             .onRequestComplete = {this,
                                                   [this](const AMFResult& answer) {
                                                       // The new signature is written into the upload's own
                                                       // fields, which `transfer` then sends. The object's
                                                       // key stays as it was.
                                                       if (answer.ok())
                                                           UploadSigning::of(answer.data).signForm(_upload->params);
                                                       transfer();
                                                   }},
                             .onRequestError = {this, &RunningUpload::transfer},
                             .nonBlocking = true});
}

void RunningUpload::transfer() {
    // `stop` may have come while the new form was on its way.
    if (_stopped)
        return;
    _uploader->upload(_upload->host, _upload->params, _upload->blocker);
    // Started with the transfer, so the first report is due only after a full interval.
    _reportTimer->start();
}

void RunningUpload::stop() {
    // Set first, so that whatever the cancelled transfer still sets off finds the upload stopped.
    _stopped = true;
    _reportTimer->stop();
    // Listeners go before the cancel, so that an event it may raise is not taken for a failure.
    _uploader->off(this);
    _uploader->cancel();
}

void RunningUpload::abandon(const Ref<Task>& task) {
    clearUploadState(*task);
    // The report of 0 tells the service that no more will follow.
    sendLastReport(*task);
}

void RunningUpload::onProgress(double percent) {
    // The file's own figure follows every event; only the reports to the service are held back.
    _task->setProgress(toUint(percent));
    if (percent > 0 && percent < 100)
        _task->setHasActiveUpload(true);
    // To the service, a report of 0 is the last.
    if (_reportTimer->running() || percent == 0)
        return;
    amfService().newRequest({.method = AMFServiceMethod::SET_PROGRESS,
                             .params = {_task->id, percent},
                             .onRequestComplete = {this, &RunningUpload::onProgressAnswer},
                             .nonBlocking = true});
    // The wait begins as the report leaves, so that events arriving before its answer do not send
    // more.
    _reportTimer->restart();
}

void RunningUpload::onProgressAnswer(const AMFResult& answer) {
    // An answer that comes after the end of the transfer would bring back a status that is already
    // settled.
    if (!answer.ok() || _sent || _stopped)
        return;
    _task->setUploadStatus(answer.data["uploadStatus"].toUint());
    // The transfer has gone on since the report left.
    _task->setProgress(std::max(_task->progress(), answer.data["progress"].toUint()));
    // Counts the interval anew from the answer, so a slow service gets fewer reports.
    _reportTimer->restart();
}

void RunningUpload::onSent() {
    // From here on late progress answers are ignored, while `_stopped` stays false because the
    // answer to the attachment is still awaited.
    _sent = true;
    _reportTimer->stop();
    sendUploadNotice(_task->id, UploadNotice::ENDED);
    // The bytes lie in the bucket under `sourceName`; this call ties them to the file's first
    // listed version, under the name the user knows.
    amfService().newRequest({.method = AMFServiceMethod::ATTACH_FILE,
                             .params = {_task->versions.at(0)->id, _uploader->fileName(), _upload->sourceName},
                             .onRequestComplete = {this, &RunningUpload::onAttachAnswer},
                             .onRequestError = {this, &RunningUpload::onFailure},
                             .nonBlocking = true});
    sendLastReport(*_task);
}

void RunningUpload::onAttachAnswer(const AMFResult& answer) {
    if (_stopped)
        return;
    if (AMFServiceStatus::accepted(answer)) {
        _task->setUploadStatus(0);
        _task->setProgress(0);
        // Dispatched before `end`, while the upload still has its id: the owner may empty it when
        // told that it is over.
        Messenger::dispatchEvent(EventType::UPLOAD_COMPLETE, {_upload->id, _task});
    } else {
        // A refused attachment ends the upload but leaves the file in its project, unlike a lost
        // connection.
        clearUploadState(*_task);
    }
    end();
}

void RunningUpload::onFailure() {
    // An upload that has ended or was stopped must not fail a second time.
    if (_stopped)
        return;
    // The bucket refused the file for the room it needs: this ends as a refused attachment does.
    if (const UploadRefusal& refusal = _uploader->refusal(); refusal.code == QUOTA_EXCEEDED) {
        // The user sees the bucket's own status and message, and the file is kept.
        AMFServiceStatus::showStatus(toUint(refusal.status), refusal.message);
        sendUploadNotice(_task->id, UploadNotice::ENDED);
        abandon(_task);
        end();
        return;
    }
    Alert::show("Connection lost, please reload file.");
    Messenger::dispatchEvent(EventType::UPLOAD_ERROR, _upload->id);
    clearUploadState(*_task);
    end();
    // The file was created for this upload and has no content, so it goes from the service, and
    // from its project only once the service agrees.
    deleteFailedTask(_task);
}

// Stops before it tells the owner, who may start the next upload from within the call.
void RunningUpload::end() {
    stop();
    _onOver(_upload);
}

} // namespace qb
