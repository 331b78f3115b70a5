/*
 * Carries a comment from the input to the service and then into the model. Enter and the button
 * both lead to send(), which cleans the text and starts a request; onAnswer() files the stored
 * comment under its parent or version, tells the task and announces `COMPLETE`. `_sending` covers
 * the time in between, so a second press does nothing. close() drops the version, and with it the
 * ability to send or to take in an answer.
 */
#include "features/files/comments/add_comment_form.h"

#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/files/comments/comment_texts.h"
#include "model/places/comment.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/customized_dg_text_input.h"

namespace qb {
namespace {

constexpr int FONT_SIZE = 12;
constexpr int LINES = 3;
constexpr double INPUT_HEIGHT = 40;
constexpr double BUTTON_WIDTH = 44;
constexpr double BUTTON_SPACE = 52;
constexpr double BUTTON_GAP = 4;
/// The form attaches no media to its comments.
constexpr int NO_ATTACHMENT = 0;

} // namespace

AddCommentForm::AddCommentForm(Ref<Subtask> version, Ref<Comment> parent)
    : _version(std::move(version)), _parent(std::move(parent)) {}

void AddCommentForm::build() {
    _input = add<CustomizedDGTextInput>(AppFontNames::ARIAL, FONT_SIZE, LINES);
    _input->setName("comment");
    _input->setPromt("");
    _input->setWatermark("comments");
    _input->on(KeyboardEvent::KEY_DOWN, this, &AddCommentForm::onKeyDown);
    _post = add<Button>("Post");
    _post->on(MouseEvent::CLICK, this, &AddCommentForm::send);
    setSize(WIDTH, HEIGHT);
}

// At the default width of 200 the input gets 200 - 52 = 148, and the button runs from 152 to 196.
void AddCommentForm::draw() {
    _input->setSize(std::max(0.0, _width - BUTTON_SPACE), INPUT_HEIGHT);
    _post->setSize(BUTTON_WIDTH, INPUT_HEIGHT);
    _post->setX(_input->width() + BUTTON_GAP);
}

void AddCommentForm::setFocus() {
    _input->setFocus();
}

const std::string& AddCommentForm::text() const {
    return _input->text();
}

void AddCommentForm::close() {
    _input->off(this);
    _post->off(this);
    _version = nullptr;
    _parent = nullptr;
    // The focus may sit on a descendant such as the input, hence contains() rather than a
    // comparison with the form.
    if (Stage* stage = this->stage(); stage && contains(stage->focus()))
        stage->setFocus(nullptr);
}

void AddCommentForm::onKeyDown(KeyboardEvent& event) {
    if (event.keyCode == Keyboard::ESCAPE)
        return void(dispatchEvent(Event::CLOSE));
    // Shift+Enter is left to the input; for plain Enter the default handling is held back, so that
    // the key sends instead of editing the text.
    if (event.keyCode != Keyboard::ENTER || event.shiftKey)
        return;
    event.preventDefault();
    send();
}

// The text stays in the input until the service has stored it, so that a refusal loses nothing.
void AddCommentForm::send() {
    if (!_version || _sending)
        return;
    const std::string cleaned = CommentTexts::clean(_input->text());
    _input->setText(cleaned);
    if (cleaned.empty())
        return setFocus();
    _sending = true;
    // Both callbacks release `_sending`, as send() refuses to work while it is set. A parent id of
    // 0 goes with a comment on the version itself.
    amfService().addRequest(AMFServiceMethod::ADD_COMMENT, {this, &AddCommentForm::onAnswer},
                            {this, [this] { _sending = false; }}, _version->id, _parent ? _parent->id : 0, cleaned,
                            NO_ATTACHMENT, currentFrame);
}

void AddCommentForm::onAnswer(const AMFResult& answer) {
    _sending = false;
    if (!answer.ok())
        return void(AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage));
    const Ref<Comment> comment = answer.data.as<Comment>();
    if (!comment || !_version)
        return;
    _input->setText("");
    (_parent ? _parent->comments : _version->comments).push_back(comment);
    if (const Ref<Task> task = _version->task.lock()) {
        if (!_parent)
            task->addVersionComment(*_version, comment);
        task->dispatch("comments");
    }
    // Goes out last: a listener may close the form, as CommentsTree does with its second one, and
    // close() clears the `_version` and `_parent` that the lines above use.
    dispatchEvent(COMPLETE, comment);
}

} // namespace qb
