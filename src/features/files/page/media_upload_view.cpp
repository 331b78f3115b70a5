/*
 * Follows one upload through its uploader's events and lays out a message, a busy ring and a
 * cancel button. Progress rewrites the message; an error or a cancel drops the ring and the button
 * for good, and draw then centres the message alone. The upload passed in must not be null, though
 * its uploader may be.
 */
#include "features/files/page/media_upload_view.h"

#include "base/numbers.h"
#include "base/text.h"
#include "features/transfers/upload.h"
#include "features/transfers/upload_manager.h"
#include "model/events/event_type.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/controls/button.h"
#include "ui/core/canvas.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr double WIDTH = 200;
constexpr double HEIGHT = 100;
constexpr double RING_DIAMETER = 15;
constexpr double RING_GAP = 5;
constexpr double BUTTON_GAP = 20;
// Equals RING_GAP plus BUTTON_GAP, the space that draw puts between the message's bottom and the
// button's top.
constexpr double BLOCK_EXTRA = 25;
constexpr double BUTTON_WIDTH = 80;
constexpr double CANCEL_HEIGHT = 30;
constexpr int TEXT_SIZE = 11;

} // namespace

// The uploader is kept apart, since an upload that the queue has done with forgets it.
MediaUploadView::MediaUploadView(Ref<Upload> upload) : _upload(std::move(upload)), _uploader(_upload->uploader) {}

void MediaUploadView::build() {
    _bg = add<Canvas>(WIDTH, HEIGHT, AppColors::GRAY_3);
    _message = add<TextField>(AppFontNames::ARIAL, TEXT_SIZE, AppColors::TEXT);
    _message->setWordWrap(true);
    _message->setMultiline(true);
    _message->setTextAlign(TextAlign::CENTER);
    _message->setText(WAITING);
    _ring = add<BusyRingMc>(RING_DIAMETER);
    _cancel = add<Button>("Cancel");
    _cancel->setSize(BUTTON_WIDTH, CANCEL_HEIGHT);
    _cancel->on(MouseEvent::CLICK, this, &MediaUploadView::cancel);
    // Without an uploader there is nothing to listen to, and the waiting text stays.
    if (_uploader) {
        _uploader->on(Uploader::PROGRESS, this, &MediaUploadView::onProgress);
        _uploader->on(EventType::ERROR, this, &MediaUploadView::onError);
    }
    setSize(WIDTH, HEIGHT);
}

void MediaUploadView::onProgress(double percent) {
    _message->setText(concat("Uploading: ", numberText(percent), "%"));
    draw();
}

void MediaUploadView::onError() {
    _message->setText(FAILED);
    // Dropping the controls before draw is what selects the layout with the message alone.
    dropControls();
    draw();
}

void MediaUploadView::cancel() {
    dropControls();
    // The local reference keeps the upload at hand even if remove() clears the field while these
    // calls run.
    const Ref<Upload> upload = _upload;
    UploadManager::removeUpload(upload);
    upload->remove();
    // Sent last, so that listeners find the upload already taken out of the queue.
    dispatchEvent(Event::CANCEL);
}

// Both fields end up null, so a later call, such as remove() after a cancel, finds nothing to do.
void MediaUploadView::dropControls() {
    for (const Ref<DisplayObject>& part : {Ref<DisplayObject>(_ring), Ref<DisplayObject>(_cancel)})
        if (part && part->parent() == this)
            removeChild(part);
    _ring = nullptr;
    _cancel = nullptr;
}

void MediaUploadView::draw() {
    if (!_message)
        return;
    _bg->setSize(_width, _height);
    _message->setWidth(_width);
    if (!_cancel) {
        _message->setY(std::round((_height - _message->height()) / 2));
        return;
    }
    const double block = _message->height() + CANCEL_HEIGHT + BLOCK_EXTRA;
    // With a message 14 high in a height of 100, the block is 69 and starts at 15; the ring stands
    // at 34 and the button at 54, ending at 84.
    const double top = std::trunc((_height - block) / 2);
    _message->setY(top);
    _ring->setPosition(std::round((_width - RING_DIAMETER) / 2), top + _message->height() + RING_GAP);
    _cancel->setPosition(std::round((_width - BUTTON_WIDTH) / 2), _ring->y() + BUTTON_GAP);
}

void MediaUploadView::remove() {
    // Only this view's listeners go; the upload itself is neither cancelled nor removed here.
    if (_uploader)
        _uploader->off(this);
    dropControls();
    _upload = nullptr;
    _uploader = nullptr;
}

} // namespace qb
