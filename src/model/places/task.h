#pragma once

#include "model/places/company_entity.h"

namespace qb {

/// How far a file is on its way from the uploader to the viewers.
enum class RealUploadStatus { NONE, WAITING, UPLOADING, AWAITING_CONVERSION, CONVERTING };

/// A participant of a file.
struct Responder {
    Id id = 0;
    std::string name;
    Color color = 0;
};

/// A file: one uploaded media with its versions and comments.
///
/// Whoever changes `responders` or `comments` dispatches that name.
class Task : public CompanyEntity {
public:
    /// Values of `uploadStatus`.
    static constexpr unsigned UPLOAD_WAITING = 1;
    static constexpr unsigned UPLOAD_RUNNING = 2;
    /// Values of `mediaStatus`; the first two both mean that the conversion has not begun.
    static constexpr unsigned MEDIA_QUEUED = 1;
    static constexpr unsigned MEDIA_WAITING = 16;
    static constexpr unsigned MEDIA_CONVERTING = 2;
    /// The value for `setStatus` which says that no upload and no conversion is pending.
    static constexpr unsigned STATUS_SETTLED = 3;

    explicit Task(const Value& record);

    Weak<Project> project;
    std::string description;
    /// The media of the current version, the very record that the version holds; empty until one is uploaded.
    Ref<File> media;
    Subtasks versions;
    Comments comments;
    std::vector<Responder> responders;

    Ref<Place> parent() const override;

    /// The upload's progress in percent. Every write tells the observers of "progress".
    unsigned progress() const { return _progress; }
    void setProgress(unsigned percent);
    /// From 0 to 1. Observed as "downloadProgressChanged".
    double activeDownloadProgress() const { return _activeDownloadProgress; }
    void setActiveDownloadProgress(double fraction);

    /// The service's three states, from which `realUploadStatus` follows.
    unsigned uploadStatus() const { return _uploadStatus; }
    void setUploadStatus(unsigned status);
    unsigned mediaStatus() const { return _mediaStatus; }
    void setMediaStatus(unsigned status);
    /// Reads the status of the media, or 0 without one, but writes the status of the file itself.
    unsigned status() const;
    void setStatus(unsigned status);

    /// Observed as "changeStatus"; `hasUpload` and `hasActiveUpload` follow it.
    RealUploadStatus realUploadStatus() const { return _realUploadStatus; }
    void setRealUploadStatus(RealUploadStatus status);
    /// Recomputes `hasActiveUpload` of the project and the workspace.
    void updateUploadMarksAbove();
    /// The project and the workspace follow.
    void setHasActiveDownload(bool active) override;

    /// The service lists the comments of the version whose media the file shows as the file's own too, so a new
    /// comment on that version joins `comments` as well; one on another version, or a reply, does not.
    void addVersionComment(const Subtask& version, const Ref<Comment>& comment);
    /// Puts a fresh copy of a comment in place of the one in `comments` with its id, if there is one.
    void replaceComment(const Ref<Comment>& comment);
    /// Takes the comment with that id out of `comments`.
    void removeComment(Id commentId);

private:
    RealUploadStatus impliedUploadStatus() const;
    void deriveUploadStatus();

    unsigned _progress;
    unsigned _uploadStatus;
    unsigned _mediaStatus;
    unsigned _itemStatus;
    RealUploadStatus _realUploadStatus = RealUploadStatus::NONE;
    double _activeDownloadProgress = 0;
};

} // namespace qb
