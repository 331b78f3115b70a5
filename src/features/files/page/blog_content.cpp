#include "features/files/page/blog_content.h"

#include "base/messenger.h"
#include "features/files/file_page_events.h"
#include "features/files/media_viewer.h"
#include "features/files/page/blog_sub_content.h"
#include "features/files/page/task_responders.h"
#include "features/files/page/task_title.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/users/account_permition_rules.h"
#include "platform/display/icon_image.h"
#include "platform/input/focus_event.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/lists/scroller.h"
#include "ui/core/app_colors.h"
#include "ui/core/h_box.h"
#include "ui/windows/tool_tip_manager.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double DEFAULT_WIDTH = 500;
constexpr double DEFAULT_HEIGHT = 300;
constexpr double PANEL_GAP = 10;
constexpr double PANEL_HEIGHT = 40;
constexpr Color TRASH_GLOW = 0xFF0000;
/// As far as one notch moves a web page, so that the comments under a viewer lie a few notches away.
constexpr int WHEEL_STEP = 100;
/// Above and below what Tab leads to, for the halo around it.
constexpr double FOCUS_MARGIN = 4;

} // namespace

BlogContent::BlogContent(Ref<Task> task) : _task(std::move(task)) {}

void BlogContent::build() {
    _column = add<Sprite>();
    _title = _column->add<TaskTitle>();
    _title->setTask(_task);
    for (const Ref<Subtask>& version : _task->versions) {
        const auto block = _column->add<BlogSubContent>(version);
        block->on(FilePageEvents::CHANGE_FILLED_HEIGHT, this, &BlogContent::onBlockChanged);
        block->on(FilePageEvents::VIEWER_PRESSED, this, [this, pressed = block.get()] {
            const auto found = std::ranges::find(_subs, pressed, &Ref<BlogSubContent>::get);
            if (found != _subs.end())
                showVersion(*found);
        });
        _subs.push_back(block);
    }
    if (!_subs.empty())
        _shown = _subs.front();
    _scroller = make<Scroller>();
    _scroller->wheelScrollPositionOffset = WHEEL_STEP;
    _scroller->on(Event::CHANGE, this, &BlogContent::onScroll);
    on(FocusEvent::FOCUS_IN, this, &BlogContent::showFocused);
    _task->addHandler(this, &BlogContent::onCommented, "comments");
    _task->addHandler(this, &BlogContent::onResponders, "responders");
    buildButtons();
    setSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

void BlogContent::buildButtons() {
    _btnUp = make<IconButton>(IconAssets::FOLDER_UP_ICON, IconAssets::FOLDER_UP_ICON);
    _btnUp->setName("up");
    ToolTipManager::registerToolTip(_btnUp, "Up");
    _btnUp->on(MouseEvent::CLICK, this, [this] { dispatchEvent(FilePageEvents::MOVE_UP, _task); });
    if (!AccountPermitionRules::canAddTasks(_task->role))
        return;
    _btnRemove = make<IconButton>(IconAssets::TRASH_ICON, IconAssets::TRASH_ICON_ACTIVE);
    _btnRemove->setName("trash");
    ToolTipManager::registerToolTip(_btnRemove, "Delete");
    _btnRemove->customGlow = GlowFilter{.color = TRASH_GLOW, .alpha = 1, .blurX = 6, .blurY = 6, .strength = 2};
    _btnRemove->on(MouseEvent::CLICK, this, [this] { Messenger::dispatchEvent(FilePageEvents::DELETE_ITEM, _task); });
}

Ref<BlogSubContent> BlogContent::getSubContent(Id versionId) const {
    const auto found = std::ranges::find(_subs, versionId, [](const auto& block) { return block->subtask()->id; });
    return found == _subs.end() ? nullptr : *found;
}

Ref<DisplayObject> BlogContent::getUpPanel() {
    if (_shown && _shown->media())
        if (Ref<DisplayObject> panel = _shown->media()->upPanel())
            return panel;
    std::vector<Ref<DisplayObject>> buttons{_btnUp};
    if (_btnRemove)
        buttons.push_back(_btnRemove);
    const auto panel = make<HBox>();
    panel->setGap(PANEL_GAP);
    panel->setPadding(PANEL_GAP, 0);
    panel->setElements(buttons);
    panel->setSize(DEFAULT_WIDTH, PANEL_HEIGHT);
    return panel;
}

double BlogContent::scrollOffset() const {
    return contains(_scroller) ? _scroller->scrollPosition() : 0;
}

void BlogContent::scrollTo(double offset) {
    if (!contains(_scroller))
        return;
    _scroller->setScrollPosition(offset);
}

void BlogContent::layoutColumn(double width) {
    _title->setSize(width, TITLE_HEIGHT);
    double bottom = TITLE_HEIGHT;
    for (std::size_t index = 0; index < _subs.size(); ++index) {
        const Ref<BlogSubContent>& block = _subs[index];
        block->setWidth(width);
        block->setVisibleHeight(_height - TITLE_HEIGHT);
        block->setY(index == 0 ? bottom : bottom + BLOCK_GAP);
        bottom = block->y() + block->height();
    }
    _contentHeight = std::max(_contentHeight, bottom);
}

void BlogContent::draw() {
    if (!_column)
        return;
    _contentHeight = 0;
    layoutColumn(_width);
    if (_contentHeight > _height)
        layoutColumn(_width - SCROLLER_WIDTH);
    // The column takes the wheel wherever no part of it does, as over the title or between the blocks.
    _column->graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(0, 0, _width, _contentHeight);
    setClipRect(Rect{0, 0, _width, _height});
    _scroller->setPosition(_width - SCROLLER_WIDTH, 0);
    _scroller->setSize(SCROLLER_WIDTH, _height);
    _scroller->fit(*this, _column, _contentHeight, _height);
    onScroll();
}

// Each block learns where the visible part ends in its own coordinates, so that its viewer keeps its tools in sight.
void BlogContent::onScroll() {
    const bool scrolled = scrollOffset() != 0;
    for (const Ref<BlogSubContent>& block : _subs) {
        block->setScrolled(scrolled);
        block->setCurrentBottom(_height - scrollOffset() - block->y());
    }
    showMostVisible();
}

// Only a change of the version that takes the most of the view shows it, so a version pressed meanwhile stays.
void BlogContent::showMostVisible() {
    Ref<BlogSubContent> best;
    double most = 0;
    for (const Ref<BlogSubContent>& block : _subs)
        if (const double part = visiblePart(*block); part > most) {
            most = part;
            best = block;
        }
    if (!best || best == _mostVisible)
        return;
    showVersion(best);
    if (_shown == best)
        _mostVisible = best;
}

// How many rows of the page's visible part the block's viewer takes.
double BlogContent::visiblePart(const BlogSubContent& block) const {
    const Ref<MediaViewer>& viewer = block.media();
    if (!viewer || !viewer->showsInPlace())
        return 0;
    const double top = -scrollOffset();
    const double viewerTop = block.y() + viewer->y();
    const double from = std::max(top, viewerTop);
    const double to = std::min(top + _height, viewerTop + viewer->height());
    return std::max(0.0, to - from);
}

// A viewer over the whole screen stays the shown one until it is back in its place.
void BlogContent::showVersion(const Ref<BlogSubContent>& block) {
    if (!block || block == _shown || !block->media())
        return;
    const Ref<MediaViewer> before = _shown ? _shown->media() : nullptr;
    if (before && !before->showsInPlace())
        return;
    if (_active && before)
        before->deactivate();
    _shown = block;
    if (_active)
        block->media()->activate();
    dispatchEvent(FilePageEvents::SHOWN_VERSION_CHANGE);
}

void BlogContent::onBlockChanged(const Ref<DisplayObject>& shown) {
    draw();
    if (shown && contains(_scroller))
        bringIntoView(*shown);
}

// A form that opened below the visible part is scrolled up just far enough to show its bottom edge.
void BlogContent::bringIntoView(const DisplayObject& shown) {
    const double bottom = _column->globalToLocal(shown.localToGlobal({0, shown.height()})).y;
    const double visibleBottom = _height - scrollOffset();
    if (bottom > visibleBottom)
        scrollTo(_height - bottom);
}

// A control below the visible part comes up until its bottom edge shows, one above it down until its top edge does;
// one taller than the view shows its top. A button's halo shows whole too.
void BlogContent::showFocused(const Event& event) {
    const auto* target = dynamic_cast<const DisplayObject*>(event.target());
    if (!target || !_column->contains(target))
        return;
    const Rect shown = target->getBounds(_column.get()).inflated(0, FOCUS_MARGIN);
    const double visibleTop = -scrollOffset();
    if (shown.y + shown.height > visibleTop + _height)
        scrollTo(std::max(_height - (shown.y + shown.height), -shown.y));
    else if (shown.y < visibleTop)
        scrollTo(-shown.y);
}

void BlogContent::onCommented() {
    TaskResponders::addSignedInUser(_task);
}

void BlogContent::onResponders() {
    _title->setTask(_task);
}

void BlogContent::activate() {
    if (std::exchange(_active, true))
        return;
    if (_shown && _shown->media())
        _shown->media()->activate();
}

void BlogContent::deactivate() {
    if (!std::exchange(_active, false))
        return;
    if (_shown && _shown->media())
        _shown->media()->deactivate();
}

void BlogContent::close() {
    _shown = nullptr;
    _mostVisible = nullptr;
    for (const Ref<BlogSubContent>& block : std::exchange(_subs, {})) {
        block->off(this);
        block->close();
    }
    _task->removeHandlers(this);
    _scroller->off(this);
}

} // namespace qb
