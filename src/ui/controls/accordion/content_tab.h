#pragma once

#include "ui/controls/accordion/tab.h"

namespace qb {

class Scroller;

/// An accordion tab that holds any one display object, with a scroller, in place of rows.
class ContentTab : public Tab {
public:
    /// On the content, to be shown its end. `Event::RESIZE` there gives the tab a new share of the height.
    static constexpr EventName<> REDRAW{"redraw"};

    const Ref<DisplayObject>& content() const { return _content; }
    /// Takes the earlier content out.
    void setContent(const Ref<DisplayObject>& content);

    void addItem(const Ref<IListRenderer>&) override {}
    void removeItem(const Ref<IListRenderer>&) override {}
    void removeAll() override {}

    /// Follows the content's end as it grows.
    bool keepScrollAtEnd = false;

protected:
    void build() override;
    void draw() override;

    Ref<Container> _contentBg;
    Ref<Sprite> _contentContainer;
    Ref<Scroller> _scroll;

private:
    double visibleHeight() const { return _height - TITLE_HEIGHT; }
    void checkScroll();
    void onContentResize();
    void onContentRedraw();

    Ref<DisplayObject> _content;
};

} // namespace qb
