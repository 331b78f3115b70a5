/*
 * Lays out a check row as a header with a nested list below it, clipped by a mask as high as the
 * open part. The nested list is made along with the first nested row, and ticks pass between the
 * two through adopt, setSelected and onCheck. Folding, and nesting a row while open, go through
 * setOpenHeight, which works out the row's height again and announces Event::RESIZE, so that the
 * list around it can place the rows below anew.
 */
#include "ui/controls/lists/complex_list_check_renderer.h"

#include "base/numbers.h"
#include "platform/input/mouse_event.h"
#include "platform/tween/tween.h"
#include "ui/controls/checkbox.h"
#include "ui/core/mask_shape.h"

namespace qb {

namespace {

constexpr double CHECK_X = 8;
constexpr double CHECK_GAP = 3;
constexpr double INDENT = 20;
constexpr double NESTED_ROW_HEIGHT = 15;
constexpr double CAPTION_X = 5;
constexpr double CAPTION_HEIGHT = 20;
constexpr double BOTTOM_MARGIN = 10;
constexpr double FOLD_SECONDS = 0.3;

} // namespace

ComplexListCheckRenderer::ComplexListCheckRenderer(const CheckItem& item)
    : ListRenderer({item.label, item.data}), _bgCont(make<Sprite>()), _check(add<Checkbox>()), _item(item) {
    _check->setX(CHECK_X);
    _check->on(Event::SELECT, this, &ComplexListCheckRenderer::onCheck);
    _text->setX(CHECK_X + _check->width() + CHECK_GAP);

    // The shade lights up over the header alone. The check box is the row's stop, and its nested rows are theirs.
    _bgCont->addChild(_bg);
    addChildAt(_bgCont, 0);
    setTabEnabled(false);
    _bgCont->on(MouseEvent::ROLL_OVER, this, &ComplexListCheckRenderer::overHandler);
    _bgCont->on(MouseEvent::ROLL_OUT, this, &ComplexListCheckRenderer::outHandler);
}

void ComplexListCheckRenderer::build() {
    ListRenderer::build();
    // The items are taken out of _item, so a second build would add none of them again.
    for (const ListItem& item : std::exchange(_item.list, {})) {
        ensureList();
        adopt(_list->addItem(item));
    }
}

Ref<List> ComplexListCheckRenderer::createList() {
    const auto list = make<List>();
    list->setItemsHeight(NESTED_ROW_HEIGHT);
    list->setAllowMultipleSelection(true);
    return list;
}

void ComplexListCheckRenderer::ensureList() {
    if (_list)
        return;
    _listCont = add<Sprite>();
    _listMask = add<MaskShape>();
    _listCont->setMask(_listMask);
    _list = _listCont->addChild(createList());
    _list->setAllowScroll(false);
    // Set before the first row comes, as addItem makes each row with the class that the list has
    // at that time.
    if (_item.listRendererClass)
        _list->setRendererClass(_item.listRendererClass);
    if (!_item.listLabel.empty()) {
        const auto caption = _listCont->add<TextField>(AppFontNames::ARIAL, 14, TEXT_COLOR_NORMAL, true);
        caption->setText(_item.listLabel);
        caption->setX(CAPTION_X);
        _list->setY(CAPTION_HEIGHT);
    }
    draw();
}

void ComplexListCheckRenderer::addNestedRow(const List::Row& row) {
    ensureList();
    _list->addRow(row);
    adopt(row);
}

void ComplexListCheckRenderer::adopt(const List::Row& row) {
    // Runs for a nested row that the user cleared as well as for one that he ticked.
    row->on(Event::SELECT, this, [this] { setSelected(true); });
    _list->setHeight(_list->listHeight());
    if (_opened)
        setOpenHeight(openPartHeight(_list->y() + _list->height()));
}

void ComplexListCheckRenderer::setSelected(bool selected) {
    if (selected == _selected)
        return;
    _check->setSelected(selected);
    ListRenderer::setSelected(selected);
    // Clearing passes down here; ticking does so only in onCheck, if _selectItemsOnSelect is set.
    if (!selected)
        for (const auto& row : items())
            row->setSelected(false);
}

void ComplexListCheckRenderer::onCheck() {
    setSelected(_check->selected());
    if (_selected && _selectItemsOnSelect) {
        for (const auto& row : items())
            row->setSelected(true);
        open();
    }
    // Comes last, so that a listener finds the nested rows already ticked or cleared.
    dispatchEvent(Event::SELECT);
}

// A row with nested rows folds on a click; one without them ticks, as its box does.
void ComplexListCheckRenderer::clickHandler(MouseEvent& event) {
    const Point pointer{event.stageX, event.stageY};
    // A click below the header belongs to the nested rows. One on the box is answered through its
    // own SELECT, and ticking here too would undo it.
    if (globalToLocal(pointer).y >= _origHeight || _check->hitTestPoint(pointer, false))
        return;
    if (_list)
        return fold(!_opened);
    if (!_check->enabled())
        return;
    _check->setSelected(!_check->selected());
    onCheck();
}

void ComplexListCheckRenderer::fold(bool open) {
    // _opened changes at once, not at the end of the glide, and only if there is a list. A
    // repeated open or close does nothing.
    if (!_list || std::exchange(_opened, open) == open)
        return;
    const double height = open ? openPartHeight(_list->y() + _list->height()) : 0;
    if (!_animation)
        return setOpenHeight(height);
    Tween::to(this, FOLD_SECONDS)
        .property(&ComplexListCheckRenderer::openHeight, &ComplexListCheckRenderer::setOpenHeight, height)
        .ease(Ease::SINE_IN_OUT);
}

// A nested list at y 20 with a height of 50 gives 20 + 50 + 10 = 80.
double ComplexListCheckRenderer::openPartHeight(double nestedBottom) {
    return roundHalfUp(nestedBottom + BOTTOM_MARGIN);
}

void ComplexListCheckRenderer::setOpenHeight(double height) {
    _openHeight = roundHalfUp(height);
    // Must precede RESIZE, whose listener reads the new height.
    setSize(_width, _height);
    dispatchEvent(Event::RESIZE);
}

void ComplexListCheckRenderer::setSize(double width, double height) {
    if (_origHeight == 0)
        _origHeight = height;
    _width = width;
    // With a header of 30 and 80 open, the row is 110 high. A call that hands those 110 back still
    // gives 110, not 190.
    _height = _origHeight + _openHeight;
    draw();
}

void ComplexListCheckRenderer::draw() {
    ListRenderer::draw();
    _bg->setHeight(_origHeight);
    _bar->setHeight(_origHeight);
    _text->setY(toInt((_origHeight - _text->height()) / 2));
    _check->setY(roundHalfUp((_origHeight - _check->height()) / 2));
    if (!_list)
        return;
    _listCont->setPosition(INDENT, _origHeight);
    _listCont->setVisible(_openHeight > 0);
    _listMask->setPosition(INDENT, _origHeight);
    _listMask->setWidth(_width - INDENT);
    // While the open height glides, the mask uncovers the list, which keeps its full height.
    _listMask->setHeight(_openHeight);
    _list->setWidth(_width - INDENT);
}

void ComplexListCheckRenderer::remove() {
    ListRenderer::remove();
    // A fold still under way would go on resizing a row that has left its list.
    Tween::killTweensOf(this);
    _bgCont->off(this);
    _check->off(this);
    // Through this each nested row gets its own remove call.
    if (_list)
        _list->removeAll();
}

} // namespace qb
