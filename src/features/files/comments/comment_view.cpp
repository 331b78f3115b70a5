/*
 * Shows one comment with its replies nested beneath, so that views and trees alternate down a
 * thread. build() makes the fields, update() rewrites the date and the moment, and draw() stacks
 * the parts and derives the view's height from them. A height change in the nested tree passes
 * through onTreeHeightChanged() to this view's own listeners. remove() takes the nested tree down
 * and lets go of the version; seek() and update() dereference that version, so they must not be
 * called afterwards.
 */
#include "features/files/comments/comment_view.h"

#include "base/numbers.h"
#include "features/files/comments/comment_texts.h"
#include "features/files/comments/comments_tree.h"
#include "features/files/file_page_events.h"
#include "features/files/media_viewer.h"
#include "features/files/open_file_page.h"
#include "model/media/file.h"
#include "model/places/comment.h"
#include "model/places/subtask.h"
#include "model/time/date_utils.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/input/mouse_event.h"
#include "ui/core/app_font_names.h"
#include "ui/core/canvas.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

#include <cmath>

namespace qb {
namespace {

constexpr double TREE_X = 5;
constexpr double TREE_GAP = 5;
constexpr int AUTHOR_SIZE = 11;
constexpr int INFO_SIZE = 10;
constexpr Color NO_COLOR = 0;

Ref<TextField> makeText(int size, Color color, bool bold = false) {
    const auto field = make<TextField>(AppFontNames::ARIAL, size, color, bold);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setSelectable(true);
    return field;
}

const File* mediaOf(const Subtask& version) {
    return version.media.get();
}

// Without a user, positions are shown as time codes.
DisplayMediaType displayType() {
    const Ref<User> user = UserInfo::user();
    return user ? user->displayMediaType() : DisplayMediaType::TIME_CODE;
}

} // namespace

CommentView::CommentView(Ref<Comment> comment, Ref<Subtask> version, Weak<CommentView> parent)
    : _comment(std::move(comment)), _version(std::move(version)), _parent(std::move(parent)) {}

void CommentView::build() {
    _bg = add<Canvas>(0, 0, AppColors::GRAY_4);
    _info = add<Sprite>();
    const Color authorColor = _comment->creator->color();
    // A user colour of 0 counts as unset and gives way to the secondary text colour.
    _author = makeText(AUTHOR_SIZE, authorColor != NO_COLOR ? authorColor : AppColors::SECONDARY_TEXT, true);
    _author->setText(_comment->creator->name());
    _moment = make<TextField>(AppFontNames::ARIAL, INFO_SIZE, AppColors::ACCENT);
    _moment->setName("moment");
    _date = makeText(INFO_SIZE, AppColors::SECONDARY_TEXT);
    for (const auto& field : {_author, _moment, _date})
        _info->addChild(field);
    _text = addChild(makeText(AppFontSizes::TEXT, AppColors::TEXT));
    _text->setText(_comment->name);
    buildSeekArea();
    if (!_comment->comments.empty())
        makeTree(_comment->comments);
    update();
    setSize(CommentsTree::DEFAULT_WIDTH, 0);
}

// A single picture has no pages to turn to.
void CommentView::buildSeekArea() {
    const File* media = mediaOf(*_version);
    if (!media || media->type == MediaType::IMAGE)
        return;
    // The transparent rectangle gives the column a click area of its own, 175 by 40, so that a
    // click between the fields counts too.
    _info->graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(0, 0, INFO_WIDTH, SEEK_AREA_HEIGHT);
    _info->setButtonMode(true);
    ToolTipManager::registerToolTip(_info, CommentTexts::hasSeekPoints(media) ? "Go to time" : "Go to page");
    _info->on(MouseEvent::CLICK, this, &CommentView::seek);
}

void CommentView::update() {
    _moment->setText(CommentTexts::momentLabel(_comment->frame_number, mediaOf(*_version), displayType()));
    _date->setText(DateUtils::toDateString(_comment->created()));
    draw();
}

// The comment's own version is turned, and shown.
void CommentView::seek() {
    const Ref<MediaViewer> viewer = OpenFilePage::showVersion(_version->id);
    if (!viewer)
        return;
    // The viewer has to count in the same unit as the version's media, or nothing moves. Seek
    // points pass unchanged, but pages are stored from 1 and turned to from 0: a comment on page 3
    // calls toFrame(2), and a stored 0 stays 0.
    const bool seekPoints = CommentTexts::hasSeekPoints(mediaOf(*_version));
    if (seekPoints && viewer->frames() == MediaViewer::Frames::SEEK_POINTS)
        viewer->toFrame(_comment->frame_number);
    else if (!seekPoints && viewer->frames() == MediaViewer::Frames::PAGES)
        viewer->toFrame(std::max(0, _comment->frame_number - 1));
}

const Ref<CommentsTree>& CommentView::createTree() {
    if (!_tree)
        makeTree({});
    return _tree;
}

// The replies that the comment holds already are shown as they stand, not announced as new ones.
void CommentView::makeTree(Comments replies) {
    // Passing this view as the parent marks the tree as nested, so it makes no forms, hint or
    // button. The link is weak because the view owns the tree; a strong one back would keep both
    // alive.
    _tree = add<CommentsTree>(_version, Weak<CommentView>(this), std::move(replies));
    _tree->on(FilePageEvents::CHANGE_FILLED_HEIGHT, this, &CommentView::onTreeHeightChanged);
    draw();
}

void CommentView::onTreeHeightChanged() {
    // The own height must be current before the event goes up, since the outer tree stacks its
    // views by their heights.
    draw();
    dispatchEvent(FilePageEvents::CHANGE_FILLED_HEIGHT, nullptr);
}

void CommentView::draw() {
    // `_text` is the last field that build() makes, so once it is there the others are too.
    if (!_text)
        return;
    for (const auto& field : {_author, _date})
        field->setWidth(INFO_WIDTH);
    _moment->setY(std::round(_author->height()));
    _date->setY(_moment->y() + std::round(_moment->height()));
    layOutText();
    const double dateBottom = _date->y() + std::round(_date->height());
    // The replies start below the taller of the two columns. With a text 40 high and an info
    // column that ends at 55, the tree lies at 60; if it is 100 high, the view becomes 160 high.
    double height = std::max(std::round(_text->height()), dateBottom);
    if (_tree) {
        _tree->setPosition(TREE_X, height + TREE_GAP);
        _tree->setWidth(std::max(0.0, _width - TREE_X));
        height = _tree->y() + _tree->height();
    }
    _height = height;
    _bg->setSize(_width, _height);
}

void CommentView::setTopRightRoom(double room) {
    // The tree calls this in every layout pass, so an unchanged room returns before it costs
    // another draw().
    if (room == _topRightRoom)
        return;
    _topRightRoom = room;
    draw();
}

void CommentView::layOutText() {
    const double width = std::max(0.0, _width - INFO_WIDTH - TEXT_GAP);
    _text->setX(INFO_WIDTH + TEXT_GAP);
    _text->setWidth(width);
    if (_topRightRoom <= 0)
        return;
    // The first line is measured at full width, which is why that width is set above on each pass.
    // A view 400 wide gives the text 400 - 175 - 20 = 205; with a room of 150, a first line that
    // ends beyond 55 narrows the whole field to 55, not just that line.
    const TextLineMetrics first = _text->getLineMetrics(0);
    if (first.x + first.width > width - _topRightRoom)
        _text->setWidth(std::max(0.0, width - _topRightRoom));
}

void CommentView::remove() {
    if (_tree) {
        // Listening stops before the tree is taken apart, so that its teardown cannot start a
        // layout here. `_comment` is kept, and data() still answers after the removal.
        _tree->off(this);
        _tree->remove();
        removeChild(_tree);
        _tree = nullptr;
    }
    _info->off(this);
    _version = nullptr;
    _parent = {};
}

} // namespace qb
