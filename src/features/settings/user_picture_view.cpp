#include "features/settings/user_picture_view.h"

#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "connections/hosts.h"
#include "features/transfers/upload_manager.h"
#include "features/transfers/uploader.h"
#include "model/events/event_type.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "platform/media/loader.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"
#include "ui/windows/alert.h"

namespace qb {
namespace {

constexpr double CAPTION_SIZE = 12;
constexpr double CAPTION_GAP = 4;
constexpr double FADE_SECONDS = 0.3;
constexpr const char* TOO_LARGE = "This file is more than 8 Mb. Please use another file for icon.";
constexpr const char* UPLOAD_FAILED = "An error occured while uploading the file. Please try again later.";

} // namespace

void UserPictureView::build() {
    Container::build();
    const auto caption = add<TextField>(AppFontNames::ARIAL, CAPTION_SIZE, AppColors::GRAY_8);
    caption->setText("User picture");
    _square = add<Sprite>();
    _square->setY(caption->height() + CAPTION_GAP);
    _square->graphics().beginFill(AppColors::BLACK).drawRect(0, 0, SIDE, SIDE);
    _picture = add<Sprite>();
    _picture->setY(_square->y());
    _tapArea = add<Sprite>();
    _tapArea->setY(_square->y());
    _tapArea->graphics().beginFill(AppColors::BLACK, 0).drawRect(0, 0, SIDE, SIDE);
    _tapArea->setButtonMode(true);
    _tapArea->setName("userPicture");
    _tapArea->on(MouseEvent::CLICK, this, &UserPictureView::choose);
    _remove = add<IconButton>(IconAssets::CLOSE_ICON, IconAssets::CLOSE_ICON);
    _remove->setName("removePicture");
    _remove->setVisible(false);
    _remove->setPosition(SIDE - _remove->width() / 2, _square->y() - _remove->height() / 2);
    _remove->on(MouseEvent::CLICK, this, &UserPictureView::removePicture);
    const auto hint = add<TextField>(AppFontNames::ARIAL, CAPTION_SIZE, AppColors::GRAY_7);
    hint->setText("Tap to change");
    hint->setY(_square->y() + SIDE + CAPTION_GAP);
    setSize(SIDE, hint->y() + hint->height());
    loadPicture();
}

void UserPictureView::choose() {
    if (!_uploader) {
        _uploader = UploadManager::getUploader();
        _uploader->on(Event::SELECT, this, &UserPictureView::onChosen);
        _uploader->on(UploaderEvent::DATA, this, &UserPictureView::onUploaded);
        _uploader->on(EventType::ERROR, this, &UserPictureView::onUploadFailed);
    }
    _uploader->browse(Uploader::imageTypes());
}

void UserPictureView::onChosen() {
    if (_uploader->fileSize() > LARGEST_FILE) {
        Alert::show(escaped(TOO_LARGE));
        return;
    }
    _uploader->upload(Hosts::userpicUploadUrl());
}

void UserPictureView::onUploaded(const std::string& answer) {
    if (answer.starts_with("Error")) {
        Alert::show(escaped(answer));
        return;
    }
    setPicture(answer);
}

void UserPictureView::onUploadFailed() {
    Alert::show(escaped(UPLOAD_FAILED));
}

void UserPictureView::removePicture() {
    setPicture("");
}

// Shown at once; a refusal puts the earlier picture back.
void UserPictureView::setPicture(const std::string& name) {
    const Ref<User> user = UserInfo::user();
    const std::string previous = user->userpic();
    user->setUserpic(name);
    loadPicture();
    const AMFRequest::CompleteHandler handler{
        this, [this, previous](const AMFResult& answer) { onPictureAnswer(answer, previous); }};
    if (name.empty())
        amfService().addRequest(AMFServiceMethod::CHANGE_USERPIC, handler, {});
    else
        amfService().addRequest(AMFServiceMethod::CHANGE_USERPIC, handler, {}, name);
}

void UserPictureView::onPictureAnswer(const AMFResult& answer, const std::string& previous) {
    if (answer.ok())
        return;
    AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
    if (const Ref<User> user = UserInfo::user()) {
        user->setUserpic(previous);
        if (_square)
            loadPicture();
    }
}

void UserPictureView::loadPicture() {
    _loader = nullptr;
    const std::string& name = UserInfo::user()->userpic();
    if (name.empty())
        return showDefault();
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &UserPictureView::onLoaded);
    _loader->on(Loader::IO_ERROR, this, &UserPictureView::onLoaded);
    _loader->load(Hosts::mediumUserpicUrl(name));
}

// A picture that is not square is stretched to the square, not cut. The loader stays, since it owns the picture.
void UserPictureView::onLoaded() {
    const Ref<DisplayObject> picture = _loader->content();
    if (!picture || !_picture)
        return showDefault();
    _picture->removeChildren();
    picture->setWidth(SIDE);
    picture->setHeight(SIDE);
    _picture->addChild(picture);
    picture->setAlpha(0);
    Tween::to(picture, FADE_SECONDS).alpha(1).ease(Ease::LINEAR);
    _remove->setVisible(true);
}

void UserPictureView::showDefault() {
    if (!_picture)
        return;
    _picture->removeChildren();
    const auto icon = _picture->add<IconImage>(IconAssets::USER_BLUE_HD);
    icon->scaleToWidth(SIDE);
    icon->setY(std::round((SIDE - icon->height()) / 2));
    _remove->setVisible(false);
}

void UserPictureView::close() {
    _tapArea->off(this);
    _remove->off(this);
    if (_loader)
        _loader->off(this);
    _loader = nullptr;
    if (_uploader) {
        _uploader->off(this);
        _uploader->remove();
    }
    _uploader = nullptr;
    removeChildren();
    _picture = nullptr;
    _square = nullptr;
}

} // namespace qb
