#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class BlogSubContent;
class IconButton;
class Scroller;
class TaskTitle;

/// The body of a file page: the title strip and one block per version, in one scrolled column.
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
    /// The first version's viewer's tool bar, or one with the Up button and, for those who may, the trash button.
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
    void onBlockChanged(const Ref<DisplayObject>& shown);
    void bringIntoView(const DisplayObject& shown);
    void onCommented();
    void onResponders();
    void buildButtons();

    Ref<Task> _task;
    Ref<Sprite> _column;
    Ref<TaskTitle> _title;
    std::vector<Ref<BlogSubContent>> _subs;
    Ref<Scroller> _scroller;
    Ref<IconButton> _btnUp;
    Ref<IconButton> _btnRemove;
    double _contentHeight = TITLE_HEIGHT;
    bool _active = false;
};

} // namespace qb
