/*
 * Shows a conversion status on a grey ground, creating the ring or the retry button when a status
 * needs it and dropping it afterwards. setStatus writes the message, lets showRing and showRetry
 * bring the parts in line, and then calls draw. draw looks at which part exists, not at the
 * status, so the parts must be settled before it runs.
 */
#include "features/files/page/media_status_view.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "model/media/media_status.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/busy_ring_mc.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/core/canvas.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

#include <cmath>

namespace qb {
namespace {

constexpr int TEXT_SIZE = 11;
constexpr double RING_DIAMETER = 15;
constexpr double RING_RAISE = 8;
constexpr double RING_GAP = 5;
constexpr double RETRY_GAP = 9;
constexpr double BOTTOM_MARGIN = 10;

Ref<TextField> centredText(Color color) {
    const auto field = make<TextField>(AppFontNames::ARIAL, TEXT_SIZE, color);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setTextAlign(TextAlign::CENTER);
    return field;
}

} // namespace

MediaStatusView::MediaStatusView(unsigned status, Id fileId) : _status(status), _fileId(fileId) {}

void MediaStatusView::build() {
    _bg = add<Canvas>(WIDTH, HEIGHT, AppColors::GRAY_3);
    _message = addChild(centredText(TEXT_COLOR));
    // The note is made here but not added as a child; showRetry adds and removes it together with
    // the button.
    _subText = centredText(TEXT_COLOR);
    _subText->setText(FAILED_NOTE);
    // The base height is taken from the status given at construction, and draw uses it as the
    // lower limit.
    _baseHeight = _status == MediaStatus::NOT_EXIST ? MISSING_HEIGHT : HEIGHT;
    setSize(WIDTH, _baseHeight);
    setStatus(_status);
}

void MediaStatusView::setStatus(unsigned status) {
    _status = status;
    const bool failed = status != MediaStatus::READY && !MediaStatus::isConverting(status);
    _message->setText(status == MediaStatus::READY ? ENCODED : failed ? FAILED : ENCODING);
    _message->setColor(failed ? FAILED_COLOR : TEXT_COLOR);
    showRing(MediaStatus::isConverting(status));
    showRetry(failed);
    draw();
}

// Asking twice for the same state changes nothing, so a repeated converting status keeps the ring
// that is already turning.
void MediaStatusView::showRing(bool shown) {
    if (shown && !_ring) {
        _ring = add<BusyRingMc>(RING_DIAMETER);
    } else if (!shown && _ring) {
        _ring->stop();
        // std::exchange empties the field while handing the old ring to removeChild, so that draw
        // no longer finds a ring.
        removeChild(std::exchange(_ring, nullptr));
    }
}

void MediaStatusView::showRetry(bool shown) {
    if (shown && !_retry) {
        _retry = add<IconButton>(IconAssets::RETRY_ICON, IconAssets::RETRY_ICON_ACTIVE);
        _retry->setName("btnRetry");
        ToolTipManager::registerToolTip(_retry, "Retry");
        _retry->on(MouseEvent::CLICK, this, &MediaStatusView::retry);
        addChild(_subText);
    } else if (!shown && _retry) {
        // The listener is released before the button is let go, as the field is empty afterwards.
        _retry->off(this);
        removeChild(std::exchange(_retry, nullptr));
        removeChild(_subText);
    }
}

// The new status comes as the service pushes it, whatever the answer.
void MediaStatusView::retry() {
    amfService().addRequest(AMFServiceMethod::RETRY_FILE_ENCODING, {}, {}, _fileId);
}

void MediaStatusView::draw() {
    if (!_message)
        return;
    _message->setWidth(_width);
    _height = std::max(_height, _baseHeight);
    const double messageHeight = std::round(_message->height());
    if (_ring) {
        // The text is centred and then raised to leave room for the ring. At a size of 200 by 100
        // with a message 14 high, the message stands at 43 - 8 = 35 and the ring at x 93, y 54.
        _message->setY(std::round((_height - messageHeight) / 2) - RING_RAISE);
        _ring->setPosition(std::round((_width - RING_DIAMETER) / 2), _message->y() + messageHeight + RING_GAP);
    } else if (_retry) {
        _message->setY(std::round(_height / 3));
        _retry->setPosition(std::round((_width - _retry->width()) / 2), _message->y() + messageHeight + RETRY_GAP);
        _subText->setWidth(_width);
        _subText->setY(_retry->y() + _retry->height() + RETRY_GAP);
        // The page leaves this view the room that it needs, so that the note overlaps nothing below.
        _height = std::max(_baseHeight, _subText->y() + std::round(_subText->height()) + BOTTOM_MARGIN);
    } else {
        _message->setY(std::round((_height - messageHeight) / 2));
    }
    _bg->setSize(_width, _height);
}

// The ring is stopped and dropped, while a retry button stays in place and merely loses its click
// handler.
void MediaStatusView::remove() {
    showRing(false);
    if (_retry)
        _retry->off(this);
}

} // namespace qb
