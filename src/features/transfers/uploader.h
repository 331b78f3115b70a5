#pragma once

#include "base/event_dispatcher.h"
#include "platform/net/http_message.h"
#include "platform/system/file_dialogs.h"

namespace qb {

class HttpTransfer;

struct UploaderEvent {
    /// With the text of the server's answer. The transfer is over by then.
    static constexpr EventName<std::string> DATA{"data"};
};

/// Why a server refused a transfer, as object stores say it: the code and the message of their error document. Both
/// are empty for any other failure.
struct UploadRefusal {
    int status = 0;
    std::string code;
    std::string message;
};

/// Holds one file and posts it as a form. It announces `Event::SELECT` and `CANCEL` for a pick; for a transfer
/// `PROGRESS`, and then `Event::COMPLETE` with `UploaderEvent::DATA`, or `EventType::ERROR`, or `Event::CANCEL`.
class Uploader : public EventDispatcher {
public:
    /// In percent, with at most two decimals.
    static constexpr EventName<double> PROGRESS{"progress"};

    static const std::vector<FileFilter>& imageTypes();

    explicit Uploader(LocalFile file = {}) : _fileRef(std::move(file)) {}

    const LocalFile& fileRef() const { return _fileRef; }
    void setFileRef(LocalFile file) { _fileRef = std::move(file); }
    std::string fileName() const { return _fileRef.name(); }
    /// The extension with its point.
    std::string fileType() const;
    std::int64_t fileSize() const { return _fileRef.size(); }
    bool uploading() const { return _uploading; }
    /// Of the last transfer that failed.
    const UploadRefusal& refusal() const { return _refusal; }

    virtual void browse(const std::vector<FileFilter>& filters = {});
    /// Without an address it posts to the bucket. A blocking transfer shows the busy cursor. `headers` go with the
    /// request beside the form's own.
    void upload(const std::string& url = {}, HttpFields fields = {}, bool blocker = true, HttpFields headers = {});
    void cancel();
    /// Cancels, and lets the file go.
    void remove();

protected:
    void select(const LocalFile& file);

private:
    void onProgress(TransferProgress progress);
    void onAnswer(const HttpResponse& response);
    void stop();

    LocalFile _fileRef;
    Ref<HttpTransfer> _transfer;
    UploadRefusal _refusal;
    bool _blocker = false;
    bool _uploading = false;
};

} // namespace qb
