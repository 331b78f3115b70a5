/*
 * Shows one of three messages for a numeric conversion status, with a retry button and a note when
 * the conversion failed. setStatus is the centre: build ends with it, and an accepted retry goes
 * back through it. It sets the texts and their visibility first and then calls draw, which reads
 * the button's visibility to choose the layout and derives the view's height from it.
 */
#include "features/files/page/media_state_view.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "model/media/file.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr const char* ENCODED = "Media file is encoded.";
constexpr const char* ENCODING = "Media file is being encoded.";
constexpr const char* FAILED =
    "Whoops! Quillbrook' robots were unable to convert the file for collaboration. Would you "
    "like them to try again?";
constexpr const char* FAILED_NOTE = "PS...Some files are unable to be converted right now for collaboration. Even "
                                    "though we can't convert the file, you can still download the file to your "
                                    "computer.\nNew files types are coming soon.";
constexpr double MARGIN = 10;
constexpr double RETRY_WIDTH = 80;
constexpr double RETRY_HEIGHT = 30;
constexpr int MESSAGE_SIZE = 14;
constexpr int NOTE_SIZE = 11;

// Status 0 stands for encoded and 1, 2 and 9 for converting; setStatus takes any other number,
// such as 3, as failed.
bool isConverting(unsigned status) {
    return status == 1 || status == 2 || status == 9;
}

Ref<TextField> makeText(int size, Color color) {
    const auto field = make<TextField>(AppFontNames::ARIAL, size, color);
    field->setWordWrap(true);
    field->setMultiline(true);
    return field;
}

} // namespace

MediaStateView::MediaStateView(unsigned status, Id mediaId) : _status(status), _mediaId(mediaId) {}

void MediaStateView::build() {
    _message = addChild(makeText(MESSAGE_SIZE, AppColors::GRAY_8));
    _note = addChild(makeText(NOTE_SIZE, AppColors::GRAY_7));
    _note->setText(FAILED_NOTE);
    _retry = add<Button>("Retry");
    _retry->on(MouseEvent::CLICK, this, &MediaStateView::retry);
    setSize(400, HEIGHT);
    // This comes last because setStatus uses the message, the note and the button without checking
    // that they exist.
    setStatus(_status);
}

void MediaStateView::setStatus(unsigned status) {
    _status = status;
    const bool failed = status != 0 && !isConverting(status);
    _message->setText(status == 0 ? ENCODED : failed ? FAILED : ENCODING);
    _note->setVisible(failed);
    _retry->setVisible(failed);
    draw();
}

void MediaStateView::retry() {
    // The button hides while the request runs, so that a second click cannot send another. It
    // returns when the answer is not accepted or the second callback runs; an accepted answer
    // moves on to status 1, which hides the note too.
    _retry->setVisible(false);
    amfService().addRequest(AMFServiceMethod::RETRY_FILE_ENCODING,
                            {this,
                             [this](const AMFResult& answer) {
                                 if (!AMFServiceStatus::accepted(answer))
                                     return _retry->setVisible(true);
                                 setStatus(1);
                             }},
                            {this, [this] { _retry->setVisible(true); }}, _mediaId);
}

void MediaStateView::draw() {
    if (!_message)
        return;
    const double width = std::max(0.0, _width - 2 * MARGIN);
    _message->setPosition(MARGIN, MARGIN);
    _message->setWidth(width);
    // The height is read after the width is set, since word wrap makes it depend on the width.
    double bottom = _message->y() + std::round(_message->height());
    if (_retry->visible()) {
        _retry->setSize(RETRY_WIDTH, RETRY_HEIGHT);
        _retry->setPosition(MARGIN, bottom + MARGIN);
        _note->setPosition(MARGIN, _retry->y() + RETRY_HEIGHT + MARGIN);
        _note->setWidth(width);
        bottom = _note->y() + std::round(_note->height());
    }
    // With a message 34 high and a note 42 high, the button stands at 54, the note at 94 and the
    // height becomes 146. A lone short message leaves it at HEIGHT.
    _height = std::max(HEIGHT, bottom + MARGIN);
}

void MediaStateView::remove() {
    _retry->off(this);
}

} // namespace qb
