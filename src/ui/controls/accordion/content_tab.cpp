/*
 * Puts one display object where a tab would have its rows, and clips and scrolls it. A RESIZE from
 * the content updates the full height and asks for a new share through CHANGE; the slide that
 * follows ends in a draw that fits the scroller. A REDRAW skips that negotiation and goes straight
 * to the end of the content.
 */
#include "ui/controls/accordion/content_tab.h"

#include "ui/assets/accordion_tab_bg.h"
#include "ui/controls/accordion/tab_list.h"
#include "ui/controls/accordion/tab_title_button.h"
#include "ui/controls/lists/scroller.h"

namespace qb {

namespace {
constexpr double CONTENT_TOP = Tab::TITLE_HEIGHT + Tab::PADDING;
constexpr double SCROLLER_WIDTH = 10;
} // namespace

void ContentTab::build() {
    Tab::build();
    // The list leaves the display but `_list` stays set, because the drawing and sliding code in
    // Tab still uses it.
    removeChild(_list);
    _contentBg = add<AccordionTabBg>(AppColors::GRAY_3);
    _contentBg->setPosition(PADDING, CONTENT_TOP);
    _contentContainer = add<Sprite>();
    _contentContainer->setPosition(PADDING, CONTENT_TOP);
    _scroll = make<Scroller>();
    // Tab enables its title when rows arrive, which never happens here, so the title is enabled
    // once and for all.
    _button->setEnabled(true);
    ContentTab::draw();
}

void ContentTab::setContent(const Ref<DisplayObject>& content) {
    if (const auto old = std::exchange(_content, content)) {
        old->off(Event::RESIZE, this, &ContentTab::onContentResize);
        old->off(REDRAW, this, &ContentTab::onContentRedraw);
        // The old content is fitted with a height of 0, as for a closed tab, before it is taken
        // out.
        _scroll->fit(*this, old, 0, visibleHeight());
        _contentContainer->removeChild(old);
    }
    if (!content)
        return;
    _contentContainer->addChild(content);
    content->on(Event::RESIZE, this, &ContentTab::onContentResize);
    content->on(REDRAW, this, &ContentTab::onContentRedraw);
    // Drawing updates `_fullHeight`, which listeners of the events below read to share out the
    // height.
    draw();
    dispatchEvent(Event::RESIZE);
    dispatchEvent(Event::CHANGE);
}

void ContentTab::draw() {
    Tab::draw();
    _contentBg->setSize(_width - 2 * PADDING, std::max(0.0, _height - CONTENT_TOP));
    _contentContainer->setVisible(_opened);
    // The container stands at (1, 41), so the clip starts one pixel up and left of it. For a tab
    // 140 high it covers 40 to 140, everything below the title.
    _contentContainer->setClipRect(Rect{-PADDING, -PADDING, _width, visibleHeight()});
    _scroll->setVisible(_opened);
    _scroll->setPosition(_width - SCROLLER_WIDTH, TITLE_HEIGHT);
    _scroll->setSize(SCROLLER_WIDTH, visibleHeight());
    if (!_content)
        return;
    _fullHeight = _content->height() + CONTENT_TOP;
    // The scroller is not refitted at each step of a slide; the draw at its end does that.
    if (!animating())
        checkScroll();
}

void ContentTab::checkScroll() {
    const bool scrolls = _scroll->fit(*this, _content, _opened ? _content->height() : 0, visibleHeight());
    if (scrolls && keepScrollAtEnd)
        _scroll->moveToPosition(_scroll->minScrollPosition());
}

void ContentTab::onContentResize() {
    _fullHeight = _content->height() + CONTENT_TOP;
    dispatchEvent(Event::CHANGE);
}

void ContentTab::onContentRedraw() {
    resizeHeight();
    if (contains(_scroll))
        _scroll->setScrollPosition(_scroll->minScrollPosition());
}

} // namespace qb
