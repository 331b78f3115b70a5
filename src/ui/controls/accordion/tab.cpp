/*
 * Opens and closes a section whose height its owner decides. Opening and row changes only set the
 * state and dispatch CHANGE; the owner answers with `moveToSize`, and each step of the slide
 * writes `_height`, redraws and dispatches RESIZE. Closing needs no share, so the tab slides to
 * its title height by itself. `_opened` changes before any slide starts, so during one it tells
 * the goal and not the present height.
 */
#include "ui/controls/accordion/tab.h"

#include "base/text.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/accordion_tab_bg.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/accordion/tab_list.h"
#include "ui/controls/accordion/tab_title_button.h"
#include "ui/core/app_colors.h"
#include "ui/panels/panel.h"
#include "ui/panels/spacer.h"

namespace qb {

namespace {

constexpr double SLIDE_SECONDS = 0.4;
constexpr double TINT_SECONDS = 0.3;
constexpr double TITLE_INNER_HEIGHT = Tab::TITLE_HEIGHT - 2 * Tab::PADDING;
constexpr Point ARROW_OPEN{10, 7};
constexpr Point ARROW_CLOSED{10, 12};
constexpr int HEADER_BUTTONS_GAP = 2;

} // namespace

void Tab::build() {
    _width = 100;
    _height = TITLE_HEIGHT;
    _bg = add<AccordionTabBg>();
    initButton();
    _button->setPosition(PADDING, PADDING);
    _button->setEnabled(false);
    _button->on(MouseEvent::CLICK, this, &Tab::buttonClickHandler);
    _button->on(MouseEvent::ROLL_OVER, this, &Tab::buttonRollOverHandler);
    _button->on(MouseEvent::ROLL_OUT, this, &Tab::buttonRollOutHandler);

    _arrow = add<IconImage>(IconAssets::DOUBLE_ARROW_ICON_BW);
    _arrow->setMouseEnabled(false);
    _arrow->setRotation(90);
    turnArrow();

    initHeaderButtons();
    _list = add<TabList>();
    _list->setPosition(PADDING, TITLE_HEIGHT);
    // The qualified call keeps a subclass's `draw` from running before that subclass has made its
    // parts.
    Tab::draw();
}

void Tab::initButton() {
    _button = add<TabTitleButton>();
}

void Tab::initHeaderButtons() {
    _headerButtonsPanel = add<Panel>();
    _headerButtonsPanel->setPosition(PADDING, PADDING);
    _headerButtonsPanel->gap = _headerButtonsPanel->padding = HEADER_BUTTONS_GAP;
    _headerButtonsPanel->setBackgroundAlpha(0);
    // The title under the panel has to get the clicks that miss the buttons.
    _headerButtonsPanel->setMouseEnabled(false);
}

const std::string& Tab::label() const {
    return _button->label();
}

void Tab::setLabel(const std::string& label) {
    // The limit counts characters, and a label of exactly that many is left whole. With a limit of
    // 0 or 1, a longer label becomes the dots alone.
    const bool tooLong = maxTextLength >= 0 && std::cmp_greater(characterCount(label), maxTextLength);
    _button->setLabel(tooLong ? characters(label, 0, std::max(0, maxTextLength - 2)) + "..." : label);
}

void Tab::setHeaderButtons(std::vector<Ref<DisplayObject>> buttons) {
    // Kept without the spacer, which is added only for the panel, to push the buttons to the
    // right.
    _headerButtons = buttons;
    buttons.insert(buttons.begin(), make<Spacer>());
    _headerButtonsPanel->createElements(std::move(buttons));
    draw();
}

void Tab::setEnabled(bool enabled) {
    _enabled = enabled;
    _button->setEnabled(enabled);
}

void Tab::addItem(const Ref<IListRenderer>& row) {
    _list->addRow(row);
    rowsChanged();
}

void Tab::removeItem(const Ref<IListRenderer>& row) {
    _list->removeItem(row);
    rowsChanged();
}

void Tab::removeAll() {
    _list->removeAll();
    rowsChanged();
}

void Tab::rowsChanged() {
    const bool hasRows = !_list->items().empty();
    // Rows 100 high give 40 + 100 + 5 = 145; without rows the full height is the title alone.
    _fullHeight = TITLE_HEIGHT + (hasRows ? _list->listHeight() + PADDING_BOTTOM : 0);
    _button->setEnabled(hasRows);
    dispatchEvent(Event::CHANGE);
}

void Tab::open() {
    // Opening an open tab does nothing and dispatches nothing.
    if (std::exchange(_opened, true))
        return;
    turnArrow();
    dispatchEvent(Event::CHANGE);
}

void Tab::close(const Callback<>& onClosed) {
    if (!std::exchange(_opened, false))
        return;
    turnArrow();
    dispatchEvent(Event::CHANGE);
    // A listener of CHANGE may have opened the tab again, and then neither the slide nor
    // `onClosed` may follow.
    if (_opened)
        return;
    // Called directly because `moveToSize` ignores a closed tab.
    slideTo(TITLE_HEIGHT, onClosed);
    draw();
}

void Tab::moveToSize(double height) {
    if (_opened)
        slideTo(limited(height), {});
}

void Tab::setSize(double width, double height) {
    // A size set from outside overrides a slide of an open tab. A closed tab keeps its `_height`,
    // so a closing slide runs on while the width changes.
    if (_opened)
        stopSliding();
    Container::setSize(width, _opened ? limited(height) : _height);
}

void Tab::draw() {
    const double innerWidth = _width - 2 * PADDING;
    _bg->setSize(_width, _height);
    _button->setSize(innerWidth, TITLE_INNER_HEIGHT);
    // The panel's height is constant, so the steps of a slide lay it out again only if the width
    // has changed.
    if (_headerButtonsPanel->width() != innerWidth || !animating())
        _headerButtonsPanel->setSize(innerWidth, TITLE_INNER_HEIGHT);
    _list->setVisible(_opened);
    _list->setSize(innerWidth, _opened ? _height - TITLE_HEIGHT : 0);
}

void Tab::buttonClickHandler() {
    if (_opened)
        close();
    else
        open();
    // Only a click dispatches this, not a call of `open` or `close`, and `opened` already has its
    // new value.
    dispatchEvent(EVENT_OPENED_CHANGED);
}

void Tab::buttonRollOverHandler() {
    Tween::to(_arrow, TINT_SECONDS).tint(AppColors::ACCENT).ease(Ease::SINE_IN_OUT);
}

void Tab::buttonRollOutHandler() {
    Tween::to(_arrow, TINT_SECONDS).tint(AppColors::ARROW).ease(Ease::SINE_IN_OUT);
}

void Tab::resizeHeight() {
    draw();
    dispatchEvent(Event::RESIZE);
}

void Tab::resizeHeightComplete() {
    _list->dispatchEvent(TabList::RESIZE_COMPLETE);
    // The tween has to be gone before the last redraw, because `draw` and its overrides hold work
    // back while `animating` is true.
    stopSliding();
    resizeHeight();
}

double Tab::limited(double height) const {
    // With a full height of 145, 300 becomes 145, 100 stays and -5 becomes 40. The title height
    // wins over all else.
    return std::max(TITLE_HEIGHT, std::min(height, _fullHeight));
}

void Tab::turnArrow() {
    const Point origin = _opened ? ARROW_OPEN : ARROW_CLOSED;
    // The arrow is rotated by 90 degrees, so mirroring its own x axis flips it vertically on the
    // screen. That happens about its origin, hence a different y for each state.
    _arrow->setScaleX(_opened ? 1 : -1);
    _arrow->setPosition(origin.x, origin.y);
}

void Tab::slideTo(double height, const Callback<>& onArrival) {
    _tween.kill();
    // Rows that fit at the end of the way must not make the scroller flicker up on it.
    _list->setLockScrollVisible(std::max(height, _height) - TITLE_HEIGHT >= _list->listHeight());
    // Writes the field directly, since `setSize` would stop the slide of an open tab and keep the
    // height of a closed one.
    const auto step = [this](double value) {
        _height = value;
        resizeHeight();
    };
    // The callback comes by reference and the slide outlives this call, so the lambda holds a
    // retained one.
    const auto arrive = [this, onArrival = onArrival.retained()] {
        resizeHeightComplete();
        onArrival();
    };
    _tween = Tween::to(this, SLIDE_SECONDS).value(_height, height, step).ease(Ease::SINE_IN_OUT).onComplete(arrive);
}

void Tab::stopSliding() {
    _tween.kill();
    _list->setLockScrollVisible(false);
}

} // namespace qb
