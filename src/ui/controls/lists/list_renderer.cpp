/*
 * Shows a list row and turns clicks on it into selection. The selected flag drives both the bar
 * and the label's format. A click flips it first and then dispatches `Event::SELECT`, so listeners
 * find the new state; `setSelected` by itself dispatches nothing. `remove` takes the click handler
 * and the data away and leaves the row deaf to hovering.
 */
#include "ui/controls/lists/list_renderer.h"

#include "base/numbers.h"
#include "platform/input/mouse_event.h"

namespace qb {

namespace {

constexpr double TEXT_X = 40;
constexpr double RIGHT_MARGIN = 3;
constexpr double BAR_WIDTH = 3;
constexpr double FOCUS_INSET = 1;

} // namespace

ListRenderer::ListRenderer(const ListItem& item)
    : Pressable(static_cast<Sprite&>(*this)), _bg(add<RectangleShape>(AppColors::GRAY_4)),
      _bar(add<RectangleShape>(AppColors::ACCENT)),
      _text(add<TextField>(AppFontNames::ARIAL, 14, TEXT_COLOR_NORMAL, false, AutoSize::NONE)), _data(item.data) {
    _bg->setAlpha(0);
    _bar->setWidth(BAR_WIDTH);
    _bar->setVisible(false);
    _text->setMouseEnabled(false);
    _text->setX(TEXT_X);
    _text->setHtmlText(item.label);
    setTabChildren(true);
    on(MouseEvent::CLICK, this, &ListRenderer::clickHandler);
}

void ListRenderer::build() {
    IListRenderer::build();
    setSize(100, DEFAULT_HEIGHT);
}

void ListRenderer::setLabel(const ItemLabel& label) {
    _text->setHtmlText(label);
    // The new text has to be given the active colour and bold again while the row is selected.
    if (_selected)
        formatText();
}

void ListRenderer::setSelected(bool selected) {
    if (std::exchange(_selected, selected) == selected)
        return;
    _bar->setVisible(selected);
    formatText();
}

void ListRenderer::formatText() {
    _text->setTextFormat({.color = _selected ? TEXT_COLOR_ACTIVE : _text->color(), .bold = _selected});
}

void ListRenderer::remove() {
    off(MouseEvent::CLICK, this);
    setPressEnabled(false);
    _removed = true;
    _data = {};
}

void ListRenderer::draw() {
    setClipRect(Rect{0, 0, _width, _height});
    _bg->setWidth(_width);
    _bg->setHeight(_height);
    _bar->setHeight(_height);
    _text->setWidth(_width - _text->x() - RIGHT_MARGIN);
    _text->setHeight(_text->fittingHeight());
    // A text 17 high in a row of 50 gives 16.5, rounded up to 17, less 1: y is 16.
    _text->setY(roundHalfUp((_height - _text->height()) / 2) - 1);
}

void ListRenderer::showHover(bool over) {
    if (_removed)
        return;
    over ? overHandler() : outHandler();
}

Rect ListRenderer::headerRing(double height) const {
    return {FOCUS_INSET, FOCUS_INSET, _width - 2 * FOCUS_INSET, height - 2 * FOCUS_INSET};
}

// The made-up click takes the ordinary dispatch, so `clickHandler` runs as it does for a pointer.
// With a width of 100 and a height of 50 it lands at (50, 25) in the row.
void ListRenderer::clickHeader(double height) {
    MouseEvent click;
    click.localX = _width / 2;
    click.localY = height / 2;
    const Point middle = localToGlobal({click.localX, click.localY});
    click.stageX = middle.x;
    click.stageY = middle.y;
    dispatchEvent(MouseEvent::CLICK, click);
}

void ListRenderer::overHandler() {
    _bg->setAlpha(1);
}

void ListRenderer::outHandler() {
    _bg->setAlpha(0);
}

void ListRenderer::clickHandler(MouseEvent&) {
    setSelected(!_selected);
    dispatchEvent(Event::SELECT);
}

} // namespace qb
