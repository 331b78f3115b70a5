/*
 * Shows the signed-in user's picture and changes it through the service. A tap leads to an upload
 * whose answer is the new picture's name, and the remove button supplies an empty name instead.
 * Both end in setPicture(), which changes the own records, redraws and sends the request together
 * with the earlier name, so that onPictureAnswer() can undo the change.
 */
#include "features/settings/user_picture_view.h"

#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/hosts.h"
#include "features/settings/picture_square.h"
#include "features/settings/picture_upload.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "ui/core/v_box.h"
#include "ui/windows/alert.h"

namespace qb {

void UserPictureView::build() {
    Container::build();
    _square = make<PictureSquare>("userPicture");
    _square->on(PictureSquare::TAPPED, this, &UserPictureView::choose);
    _square->on(PictureSquare::REMOVE, this, &UserPictureView::removePicture);
    _upload = make<PictureUpload>(Callback<const std::string&>{this, &UserPictureView::onUploaded});
    const Ref<VBox> column = tapToChangeColumn("User picture", _square);
    addChild(column);
    setSize(SIDE, column->height());
    loadPicture();
}

const Ref<IconButton>& UserPictureView::removeButton() const {
    return _square->removeButton();
}

const Ref<Uploader>& UserPictureView::uploader() const {
    return _upload->uploader();
}

void UserPictureView::choose() {
    _upload->browse(Hosts::userpicUploadUrl());
}

void UserPictureView::onUploaded(const std::string& answer) {
    // The upload answers in plain text: a text that begins with "Error" is a message for the user,
    // and any other is taken as the picture's name.
    if (answer.starts_with("Error")) {
        Alert::show(escaped(answer));
        return;
    }
    setPicture(answer);
}

void UserPictureView::removePicture() {
    setPicture("");
}

// Shown at once, wherever the own record is; a refusal puts the earlier picture back.
void UserPictureView::setPicture(const std::string& name) {
    // A copy, taken before the loop writes over the records; the answer handler carries it on.
    const std::string previous = UserInfo::user()->userpic();
    for (const Ref<User>& own : DataBase::ownRecords())
        own->setUserpic(name);
    loadPicture();
    const AMFRequest::CompleteHandler handler{
        this, [this, previous](const AMFResult& answer) { onPictureAnswer(answer, previous); }};
    // Removal is sent as a request without a name argument, not with an empty one.
    if (name.empty())
        amfService().addRequest(AMFServiceMethod::CHANGE_USERPIC, handler, {});
    else
        amfService().addRequest(AMFServiceMethod::CHANGE_USERPIC, handler, {}, name);
}

void UserPictureView::onPictureAnswer(const AMFResult& answer, const std::string& previous) {
    if (answer.ok())
        return;
    AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    // The answer may come after the user has signed out, and loadPicture() needs a user.
    if (!UserInfo::user())
        return;
    for (const Ref<User>& own : DataBase::ownRecords())
        own->setUserpic(previous);
    loadPicture();
}

void UserPictureView::loadPicture() {
    const std::string& name = UserInfo::user()->userpic();
    _square->show(name.empty() ? std::string() : Hosts::mediumUserpicUrl(name));
}

void UserPictureView::close() {
    _square->off(this);
    _square->close();
    _upload->close();
    removeChildren();
}

} // namespace qb
