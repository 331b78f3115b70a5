#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class BlogSubContent;
class IconButton;
class Scroller;
class TaskTitle;

/// The body of a file page: the title strip and one block per version, in one scrolled column.
///
/// One version is the shown one, and only its viewer is active while the page is: at first the first version, then
/// the version whose viewer takes the most of the page's visible part as the page scrolls, or the one whose viewer
/// was pressed. It announces `FilePageEvents::SHOWN_VERSION_CHANGE` when another version is shown, since the tool bar
/// above the page is its viewer's.
class BlogContent : public Container {
public:
    static constexpr double TITLE_HEIGHT = 50;
    static constexpr double BLOCK_GAP = 20;
    static constexpr double SCROLLER_WIDTH = 16;

    explicit BlogContent(Ref<Task> task);

    const Ref<Task>& task() const { return _task; }
    const std::vector<Ref<BlogSubContent>>& subs() const { return _subs; }
    const Ref<TaskTitle>& taskTitle() const { return _title; }
    Ref<BlogSubContent> getSubContent(Id versionId) const;
    /// Empty without versions.
    const Ref<BlogSubContent>& shownVersion() const { return _shown; }
    /// Makes a version with a viewer the shown one; while the page is active the viewer shown before is deactivated
    /// first, which sends what waits on it.
    void showVersion(const Ref<BlogSubContent>& block);
    /// The shown version's viewer's tool bar, or one with the Up button and, for those who may, the trash button.
    Ref<DisplayObject> getUpPanel();
    /// The buttons of the tool bar that stands in for the viewer's; the trash is empty for those who may not delete.
    const Ref<IconButton>& btnUp() const { return _btnUp; }
    const Ref<IconButton>& btnRemove() const { return _btnRemove; }
    /// 0 at the top, negative when scrolled down.
    double scrollOffset() const;
    /// Scrolls so far down, clamped to the content.
    void scrollTo(double offset);

    void activate();
    void deactivate();
    bool active() const { return _active; }
    void close();

protected:
    void build() override;
    void draw() override;

private:
    void layoutColumn(double width);
    void onScroll();
    void showMostVisible();
    double visiblePart(const BlogSubContent& block) const;
    void onBlockChanged(const Ref<DisplayObject>& shown);
    void bringIntoView(const DisplayObject& shown);
    /// What Tab leads to within the page is scrolled in, as a form that opens is.
    void showFocused(const Event& event);
    void onCommented();
    void onResponders();
    void buildButtons();

    Ref<Task> _task;
    Ref<Sprite> _column;
    Ref<TaskTitle> _title;
    std::vector<Ref<BlogSubContent>> _subs;
    Ref<BlogSubContent> _shown;
    /// The version that took the most of the visible part when the page last looked; a press may show another.
    Ref<BlogSubContent> _mostVisible;
    Ref<Scroller> _scroller;
    Ref<IconButton> _btnUp;
    Ref<IconButton> _btnRemove;
    double _contentHeight = TITLE_HEIGHT;
    bool _active = false;
};

} // namespace qb
