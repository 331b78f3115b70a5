#include "features/settings/picture_upload.h"

#include "base/rich_text.h"
#include "connections/hosts.h"
#include "features/transfers/upload_manager.h"
#include "features/transfers/uploader.h"
#include "model/events/event_type.h"
#include "ui/windows/alert.h"

namespace qb {
namespace {

constexpr const char* TOO_LARGE = "This file is more than 8 Mb. Please use another file for icon.";
constexpr const char* UPLOAD_FAILED = "An error occured while uploading the file. Please try again later.";

} // namespace

void PictureUpload::browse(std::string address) {
    _address = std::move(address);
    if (!_uploader) {
        _uploader = UploadManager::getUploader();
        _uploader->on(Event::SELECT, this, &PictureUpload::onChosen);
        _uploader->on(UploaderEvent::DATA, this, [this](const std::string& answer) { _onAnswer(answer); });
        _uploader->on(EventType::ERROR, this, [] { Alert::show(escaped(UPLOAD_FAILED)); });
    }
    _uploader->browse(Uploader::imageTypes());
}

void PictureUpload::onChosen() {
    if (_uploader->fileSize() > LARGEST_FILE) {
        Alert::show(escaped(TOO_LARGE));
        return;
    }
    HttpFields headers;
    if (const std::string cookie = Hosts::sessionCookie(); !cookie.empty())
        headers.emplace_back("Cookie", cookie);
    _uploader->upload(_address, {}, true, std::move(headers));
}

void PictureUpload::close() {
    if (_uploader) {
        _uploader->off(this);
        _uploader->remove();
    }
    _uploader = nullptr;
}

} // namespace qb
