/*
 * Stacks the block of one version: a conversion state, an upload or a viewer at the top, then a
 * separator and the comments tree. What stands at the top is chosen in build from the version's
 * media. The viewer's frame is passed on to the tree, and a height change of either leads to a new
 * layout and then to an event for the owner, which places the blocks below again. Live comment
 * changes search the nested trees for the view they concern.
 */
#include "features/files/page/blog_sub_content.h"

#include "base/messenger.h"
#include "features/files/comments/comment_view.h"
#include "features/files/comments/comments_tree.h"
#include "features/files/file_page_events.h"
#include "features/files/media_viewer.h"
#include "features/files/media_viewers.h"
#include "features/files/page/media_status_view.h"
#include "features/files/page/media_upload_view.h"
#include "features/files/page/task_responders.h"
#include "features/transfers/upload.h"
#include "features/transfers/upload_manager.h"
#include "model/events/event_type.h"
#include "model/media/file.h"
#include "model/places/comment.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "platform/input/mouse_event.h"
#include "ui/core/separator.h"

#include <algorithm>
#include <cmath>

namespace qb {
namespace {

constexpr double TREE_X = 5;
constexpr double TREE_NARROWER = 10;
constexpr double STATE_GAP = 5;
constexpr double EMPTY_TOP = 10;
constexpr double VIEWER_TOOLS_HEIGHT = 80;

// Depth first: a view's own replies are searched before its next sibling, and null means that no
// level has the id.
Ref<CommentView> findIn(const CommentsTree& tree, Id id) {
    for (const Ref<CommentView>& view : tree.comments()) {
        if (view->data()->id == id)
            return view;
        if (view->tree())
            if (Ref<CommentView> found = findIn(*view->tree(), id))
                return found;
    }
    return nullptr;
}

// Tries this level first, then goes down into the replies and stops at the first tree that removes
// the comment.
bool removeIn(CommentsTree& tree, const Ref<Comment>& comment) {
    if (tree.removeComment(comment))
        return true;
    return std::ranges::any_of(tree.comments(), [&](const Ref<CommentView>& view) {
        return view->tree() && removeIn(*view->tree(), comment);
    });
}

// Takes the list by value, so sorting leaves the order in the version untouched.
Comments byId(Comments comments) {
    std::ranges::sort(comments, {}, [](const Ref<Comment>& comment) { return comment->id; });
    return comments;
}

} // namespace

BlogSubContent::BlogSubContent(Ref<Subtask> version) : _version(std::move(version)) {}

void BlogSubContent::build() {
    buildTop();
    _separator = add<Separator>();
    _tree = add<CommentsTree>(_version, Weak<CommentView>(), byId(_version->comments));
    _tree->setX(TREE_X);
    _tree->on(FilePageEvents::CHANGE_FILLED_HEIGHT, this, [this](const Ref<DisplayObject>& shown) {
        // The layout comes first, so that the owner reads the new height when the event reaches
        // it.
        draw();
        dispatchEvent(FilePageEvents::CHANGE_FILLED_HEIGHT, shown);
    });
    // The first frame goes to the tree, which does not exist yet while buildTop makes the viewer.
    if (_viewer)
        onFrameChanged();
    setSize(DEFAULT_WIDTH, 0);
}

void BlogSubContent::buildTop() {
    const Ref<File>& media = _version->media;
    const Ref<Task> task = _version->task.lock();
    if (!task)
        return;
    if (!media)
        return showUpload();
    if (media->status != 0) {
        _stateView = add<MediaStatusView>(media->status, media->id);
        return;
    }
    showViewer(task);
}

void BlogSubContent::showViewer(const Ref<Task>& task) {
    _viewer = addChild(MediaViewers::make(_version->media, task));
    if (task->role == UserRole::VIEWER)
        _viewer->setDrawEnable(false);
    _viewer->on(EventType::CHANGE_VIEWER_VIEW, this, &BlogSubContent::onViewerChanged);
    _viewer->on(EventType::CURRENT_FRAME_CHANGED, this, &BlogSubContent::onFrameChanged);
    _viewer->on(EventType::SEND_DRAWING, this, [task] { TaskResponders::addSignedInUser(task); });
    // Before the press reaches the viewer's board or buttons, so that they act on the viewer that is shown.
    _viewer->on(
        MouseEvent::MOUSE_DOWN, this, [this] { dispatchEvent(FilePageEvents::VIEWER_PRESSED); }, CAPTURE);
}

void BlogSubContent::showUpload() {
    // The upload is found by an id derived from the version's; without one the top stays empty.
    const Ref<Upload> upload = UploadManager::getUpload(Upload::idFor(_version->id));
    if (!upload)
        return;
    _uploadView = add<MediaUploadView>(upload);
    _uploadView->on(Event::CANCEL, this, &BlogSubContent::onUploadCancelled);
}

void BlogSubContent::onUploadCancelled() {
    // The field is emptied first, so that the layout in changed no longer counts the view, while
    // the local reference keeps it alive until its removal is done.
    const Ref<MediaUploadView> view = std::exchange(_uploadView, nullptr);
    view->off(this);
    view->remove();
    removeChild(view);
    changed();
}

void BlogSubContent::onViewerChanged() {
    changed();
}

// Comments count pages from 1 and seek points from 0; a viewer without frames leaves them at 0.
void BlogSubContent::onFrameChanged() {
    const bool pages = _viewer->frames() == MediaViewer::Frames::PAGES;
    _tree->setCurrentFrame(_viewer->currentFrame() + (pages ? 1 : 0));
}

bool BlogSubContent::addComment(const Ref<Comment>& comment, Id parentId) {
    if (parentId == 0) {
        _tree->addComment(comment);
        return true;
    }
    const Ref<CommentView> parent = findView(parentId);
    if (!parent)
        return false;
    parent->createTree()->addComment(comment);
    draw();
    return true;
}

// A reply that came while the page was open stands at the top level, so the view is looked for everywhere.
bool BlogSubContent::removeComment(const Ref<Comment>& comment, Id parentId) {
    const Ref<CommentView> parent = parentId == 0 ? nullptr : findView(parentId);
    // The parent's own replies come first; the search over all levels runs only if that removed
    // nothing.
    const bool removed =
        (parent && parent->tree() && parent->tree()->removeComment(comment)) || removeIn(*_tree, comment);
    if (removed)
        draw();
    return removed;
}

Ref<CommentView> BlogSubContent::findView(Id commentId) const {
    return findIn(*_tree, commentId);
}

// A converted media makes the navigator fetch the file again, and that opens a new page with its viewer.
void BlogSubContent::changeMediaStatus(Id mediaId, unsigned status) {
    // Only a block that opened with a state view takes a new status, and only for its own media.
    if (!_stateView || !_version->media || _version->media->id != mediaId)
        return;
    _stateView->setStatus(status);
    if (status == 0)
        Messenger::dispatchEvent(EventType::REFRESH_BLOG);
}

void BlogSubContent::setVisibleHeight(double height) {
    _visibleHeight = height;
    // The owner reads the block's height right after this call, so the layout cannot wait.
    draw();
}

void BlogSubContent::setCurrentBottom(double bottom) {
    _currentBottom = bottom;
    if (_viewer)
        _viewer->setCurrentBottom(bottom - _viewer->y());
}

void BlogSubContent::setScrolled(bool scrolled) {
    _tree->setShowScrollMessage(!scrolled);
}

void BlogSubContent::changed() {
    draw();
    dispatchEvent(FilePageEvents::CHANGE_FILLED_HEIGHT, nullptr);
}

void BlogSubContent::draw() {
    if (!_tree)
        return;
    _tree->setWidth(std::max(0.0, _width - TREE_NARROWER));
    _separator->setWidth(_width);
    double separatorY = EMPTY_TOP;
    // A state or upload view takes the viewer's place; with none of them, or with the viewer over
    // the whole screen, the separator stays at 10.
    if (const Ref<Container> state = _stateView ? Ref<Container>(_stateView) : Ref<Container>(_uploadView)) {
        state->setPosition(0, 0);
        state->setWidth(_width);
        separatorY = state->height() + STATE_GAP;
    } else if (_viewer && _viewer->showsInPlace()) {
        // Holds back 80 of the visible height: 600 leaves the viewer 520.
        _viewer->setVisibleHeight(_visibleHeight - VIEWER_TOOLS_HEIGHT);
        _viewer->setWidth(_width);
        // Centred by the width the viewer reports after the call above, which may differ from the
        // one set: 400 in 500 gives x 50.
        _viewer->setPosition(std::round((_width - _viewer->width()) / 2), 0);
        _viewer->setCurrentBottom(_currentBottom - _viewer->y());
        separatorY = _viewer->height();
    }
    _separator->setY(separatorY);
    _tree->setY(separatorY);
    // Written straight to the field, since the height follows from the content, whatever was set
    // before.
    _height = _tree->y() + _tree->height();
}

void BlogSubContent::close() {
    // Listeners go first, so that nothing the parts announce while they are removed comes back to
    // this block.
    for (const auto& part : std::initializer_list<Ref<EventDispatcher>>{_viewer, _stateView, _uploadView})
        if (part)
            part->off(this);
    if (_stateView)
        _stateView->remove();
    if (_uploadView)
        _uploadView->remove();
    if (_viewer)
        _viewer->remove();
    _tree->off(this);
    _tree->remove();
}

} // namespace qb
