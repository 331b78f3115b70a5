/*
 * Stacks one level of comment views, takes new comments from its forms and passes height changes
 * upwards. Added and removed comments, opened forms and nested trees all end in changed(), which
 * lays out before it announces, so a listener reads the new height. `_hint`, `_topForm` and
 * `_newComment` are made together, for a top-level tree whose user may comment, and later code
 * tests these pointers instead of the role. remove() ends the subscriptions to Messenger and
 * closes views and forms.
 */
#include "features/files/comments/comments_tree.h"

#include "base/clock.h"
#include "base/messenger.h"
#include "connections/channel.h"
#include "features/files/comments/add_comment_form.h"
#include "features/files/comments/comment_view.h"
#include "features/files/file_page_events.h"
#include "model/events/event_type.h"
#include "model/places/comment.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/controls/button.h"
#include "ui/core/app_times.h"
#include "ui/core/default_sizes.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double FOCUS_DELAY = 1000;
constexpr double VIEW_X = 5;
constexpr double VIEW_GAP = 10;
constexpr double FORM_X = 5;
constexpr double FORM_Y = 10;
constexpr double FORM_MARGIN = 10;
constexpr double FORM_EXTRA = 30;
constexpr double PLAIN_EXTRA = 20;
constexpr double HINT_RIGHT = 10;
constexpr double HINT_GAP = 10;
constexpr double BUTTON_WIDTH = 100;
constexpr double BUTTON_X = 5;
constexpr double BUTTON_GAP = 15;
constexpr double BUTTON_BOTTOM = 10;
constexpr double BAR_WIDTH = 2;
constexpr int HINT_SIZE = 12;

Ref<Task> fileOf(const Subtask& version) {
    return version.task.lock();
}

} // namespace

CommentsTree::CommentsTree(Ref<Subtask> version, Weak<CommentView> parent, Comments comments)
    : _version(std::move(version)), _parent(std::move(parent)), _initial(std::move(comments)) {}

void CommentsTree::build() {
    _list = add<Sprite>();
    _bar = make<RectangleShape>(AppColors::GRAY_7);
    _list->addChild(_bar);
    if (mayComment()) {
        _hint = add<TextField>(AppFontNames::ARIAL, HINT_SIZE, SEEN_HINT_COLOR);
        _hint->setText(SCROLL_HINT);
        _topForm = addChild(makeForm());
        _newComment = add<Button>("New comment");
        _newComment->on(MouseEvent::CLICK, this, &CommentsTree::openButtonForm);
    }
    // addView() rather than addComment(): comments that exist already neither fade in nor set
    // `hasNewComments`.
    for (const Ref<Comment>& comment : std::exchange(_initial, {}))
        addView(comment);
    if (_newComment)
        showButton(!_views.empty());
    Messenger::addEventListener(EventType::TIME_FORMAT_CHANGED, this, &CommentsTree::updateViews);
    Messenger::addEventListener(User::CHANGE_DISPLAY_TYPE, this, &CommentsTree::updateViews);
    setSize(DEFAULT_WIDTH, 0);
    // Comes after the views, because the hint shows only if there are some.
    setShowScrollMessage(true);
}

Ref<CommentView> CommentsTree::parentComment() const {
    return _parent.lock();
}

bool CommentsTree::isTopLevel() const {
    return !_parent.lock();
}

bool CommentsTree::mayComment() const {
    // The version holds its task weakly; once the task is gone, nobody may comment.
    const Ref<Task> task = fileOf(*_version);
    return isTopLevel() && task && task->role != UserRole::VIEWER;
}

Ref<AddCommentForm> CommentsTree::makeForm() {
    // No parent comment is passed, so what these forms send belongs to the version itself. The
    // frame is copied because setCurrentFrame() reaches just the forms that exist when it is
    // called.
    const auto form = make<AddCommentForm>(_version);
    form->currentFrame = _currentFrame;
    form->on(AddCommentForm::COMPLETE, this, &CommentsTree::onFormComplete);
    return form;
}

void CommentsTree::addView(const Ref<Comment>& comment) {
    const auto view = _list->add<CommentView>(comment, _version, _parent);
    // The lambda drops what the nested event carries, so a change further down does not ask the
    // page to bring anything into view.
    view->on(FilePageEvents::CHANGE_FILLED_HEIGHT, this, [this] { changed(); });
    _views.push_back(view);
}

// Somebody else's comment is news to the user; his own is not.
void CommentsTree::addComment(const Ref<Comment>& comment) {
    addView(comment);
    _views.back()->setAlpha(0);
    Tween::to(_views.back(), AppTimes::FADE_SECONDS).alpha(1);
    if (_newComment)
        showButton(true);
    changed();
    const Ref<Task> task = fileOf(*_version);
    if (task && comment->creator->id != UserInfo::userId())
        task->hasNewComments = true;
    // Sets the value it already has, to refresh the hint: a first view can make it appear, and
    // `hasNewComments` can change its colour. If the page is scrolled already, this clears the
    // flag again at once and reports it.
    setShowScrollMessage(_showScrollMessage);
}

bool CommentsTree::removeComment(const Ref<Comment>& comment) {
    // Searches this level only; replies further down belong to the nested trees.
    const auto found = std::ranges::find(_views, comment, &CommentView::data);
    if (found == _views.end())
        return false;
    dropView(*found);
    return true;
}

void CommentsTree::dropView(const Ref<CommentView>& view) {
    // The listener comes off first, so that the view's own teardown starts no layout. changed()
    // runs once at the end, when the view has left `_views`, and closes the gap.
    view->off(this);
    view->remove();
    _list->removeChild(view);
    std::erase(_views, view);
    if (_newComment && _views.empty())
        showButton(false);
    changed();
}

// A hidden button stays a child and keeps being positioned, but it is transparent and deaf to the
// mouse. draw() goes by its alpha to decide whether it takes up height.
void CommentsTree::showButton(bool shown) {
    _newComment->setAlpha(shown ? 1 : 0);
    _newComment->setMouseEnabled(shown);
    _newComment->setMouseChildren(shown);
}

void CommentsTree::setCurrentFrame(int frame) {
    _currentFrame = frame;
    // An open form follows the viewer too, so a comment points at the frame that is current when
    // it is sent, not when the form was opened.
    for (const auto& form : {_topForm, _buttonForm})
        if (form)
            form->currentFrame = frame;
}

// Only the version's own tree tells the service, once the user has scrolled down to the comments.
void CommentsTree::setShowScrollMessage(bool show) {
    _showScrollMessage = show;
    const Ref<Task> task = fileOf(*_version);
    if (!_hint || !task)
        return;
    const bool hinted = show && !_views.empty();
    _hint->setVisible(hinted);
    _hint->setColor(task->hasNewComments ? UNSEEN_HINT_COLOR : SEEN_HINT_COLOR);
    // The comments count as seen once `show` is false, that is, after scrolling. At the top of the
    // page the flag stays, whether or not there are views to hint at.
    if (hinted || !task->hasNewComments || show)
        return;
    // Cleared even while the channel is down, and before the report, so that further scrolling
    // does not report the same comments again.
    task->hasNewComments = false;
    if (Channel::isUp())
        Channel::feedDelete(*task);
}

void CommentsTree::openButtonForm() {
    if (_buttonForm || !_newComment)
        return;
    _newComment->setMouseEnabled(false);
    Tween::to(_newComment, AppTimes::FADE_SECONDS).alpha(0);
    _buttonForm = addChild(makeForm());
    // Escape closes this form alone; the top form gets no such listener and stays.
    _buttonForm->on(Event::CLOSE, this, &CommentsTree::closeButtonForm);
    _buttonForm->setAlpha(0);
    Tween::to(_buttonForm, AppTimes::FADE_SECONDS).alpha(1);
    draw();
    changed(_buttonForm);
    // The form may be gone by the time the delay ends, hence the check inside.
    delay(FOCUS_DELAY, {this, [this] {
                            if (_buttonForm)
                                _buttonForm->setFocus();
                        }});
}

// The user's own comment joins the bottom of the list, which may lie below the page's fold: the page is asked to bring
// it into view, so that the user sees that it was posted.
void CommentsTree::onFormComplete(const Ref<Comment>& comment) {
    // Both forms end here. The comment is added first, so that back() below is its view;
    // closeButtonForm() returns at once if the second form is not open.
    addComment(comment);
    closeButtonForm();
    changed(_views.back());
}

void CommentsTree::closeButtonForm() {
    // Emptying `_buttonForm` first makes a second call harmless and lets draw() stop counting the
    // form, although it stays on screen until it has faded.
    const Ref<AddCommentForm> form = std::exchange(_buttonForm, nullptr);
    if (!form)
        return;
    form->off(this);
    form->close();
    form->setMouseEnabled(false);
    form->setMouseChildren(false);
    Tween::to(_newComment, AppTimes::FADE_SECONDS).alpha(1);
    // The callback holds the form until the fade is over. showButton() then makes the button
    // clickable again, or hides it if no view is left, although the tween above brought it to full
    // alpha.
    Tween::to(form, AppTimes::FADE_SECONDS).alpha(0).onComplete({this, [this, form] {
                                                                     removeChild(form);
                                                                     showButton(!_views.empty());
                                                                     changed();
                                                                 }});
}

void CommentsTree::updateViews() {
    for (const Ref<CommentView>& view : _views)
        view->update();
}

// `shown` is what the page should bring into view; null asks for no scrolling.
void CommentsTree::changed(const Ref<DisplayObject>& shown) {
    draw();
    dispatchEvent(FilePageEvents::CHANGE_FILLED_HEIGHT, shown);
}

void CommentsTree::draw() {
    if (!_list)
        return;
    double bottom = 0;
    for (const Ref<CommentView>& view : _views) {
        if (bottom > 0)
            bottom += VIEW_GAP;
        view->setPosition(VIEW_X, bottom);
        // Room and width are set before the height is read, since both can wrap the text anew.
        // Just the first view keeps room for the hint; the others are set to 0.
        view->setTopRightRoom(view == _views.front() ? hintRoom() : 0);
        view->setWidth(std::max(0.0, _width - VIEW_X));
        bottom = view->y() + view->height();
    }
    _bar->setWidth(BAR_WIDTH);
    _bar->setHeight(bottom);
    // `extra` is `top` plus 20 in both cases. A form 50 high gives a `top` of 60 and an `extra` of
    // 80; without a form they are 0 and 20.
    double top = 0;
    double extra = PLAIN_EXTRA;
    if (_topForm) {
        _topForm->setPosition(FORM_X, FORM_Y);
        _topForm->setWidth(std::max(0.0, _width - FORM_MARGIN));
        top = _topForm->height() + FORM_MARGIN;
        extra = _topForm->height() + FORM_EXTRA;
    }
    _list->setY(top);
    if (_hint)
        _hint->setPosition(_width - _hint->width() - HINT_RIGHT, top);
    // Measured from `top`, as `extra` contains that already. Two views 50 and 30 high end at 50 +
    // 10 + 30 = 90, so a tree without forms is 110 high.
    double filled = bottom;
    if (_newComment) {
        _newComment->setSize(BUTTON_WIDTH, DefaultSizes::FORM_BUTTON_HEIGHT);
        _newComment->setPosition(BUTTON_X, top + bottom + BUTTON_GAP);
        // The open form takes the button's place, and its height counts instead. A fully
        // transparent button adds nothing, which is why closeButtonForm() calls changed() again
        // after its fade.
        if (_buttonForm) {
            _buttonForm->setPosition(BUTTON_X, _newComment->y());
            _buttonForm->setWidth(std::max(0.0, _width - FORM_MARGIN));
            filled = _buttonForm->y() + _buttonForm->height() - top;
        } else if (_newComment->alpha() > 0) {
            filled = _newComment->y() + DefaultSizes::FORM_BUTTON_HEIGHT + BUTTON_BOTTOM - top;
        }
    }
    _height = extra + filled;
}

// The hint lies over the first view, whether or not it shows at the moment, so that scrolling does not wrap its text
// anew.
double CommentsTree::hintRoom() const {
    // A hint 150 wide keeps 150 + 10 + 10 = 170 clear.
    return _hint ? _hint->width() + HINT_RIGHT + HINT_GAP : 0;
}

void CommentsTree::remove() {
    Messenger::removeEventListeners(this);
    // The list is emptied before the views come down, so that a layout in the meantime finds none
    // that is half removed.
    for (const Ref<CommentView>& view : std::exchange(_views, {})) {
        view->off(this);
        view->remove();
    }
    for (const auto& form : {_topForm, _buttonForm})
        if (form) {
            form->off(this);
            form->close();
        }
    // A focus call still pending from openButtonForm() finds no form and does nothing.
    _buttonForm = nullptr;
}

} // namespace qb
