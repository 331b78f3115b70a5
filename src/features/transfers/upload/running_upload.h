#pragma once

#include "features/transfers/upload.h"

namespace qb {

class Timer;
struct AMFResult;

/// One upload from its start until its file is attached: the transfer, the progress reports and the ways to fail.
class RunningUpload : public Object {
public:
    /// `onOver` is called when the upload has ended by itself, well or badly.
    RunningUpload(const Ref<Upload>& upload, Callback<Ref<Upload>> onOver);

    const Ref<Upload>& upload() const { return _upload; }
    void start();
    /// Nothing more is reported or announced.
    void stop();

    /// Takes the marks of an upload that will not go on off its file, here and for the other users.
    static void abandon(const Ref<Task>& task);

private:
    /// Takes a fresh form from the service, then transfers.
    void renewForm();
    void transfer();
    void onProgress(double percent);
    void onProgressAnswer(const AMFResult& answer);
    void onSent();
    void onAttachAnswer(const AMFResult& answer);
    void onFailure();
    void end();

    Ref<Upload> _upload;
    Ref<Uploader> _uploader;
    Ref<Task> _task;
    Callback<Ref<Upload>> _onOver;
    /// Runs while it is too early for another report.
    Ref<Timer> _reportTimer;
    bool _sent = false;
    bool _stopped = false;
};

} // namespace qb
