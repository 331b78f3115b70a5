/*
 * Shows a scrolling list of rows that grows from three sources: values handed to addObject, lines
 * entered in the input, and display objects clicked on the stage during live capture. Each row is
 * held both as a child of the row holder and in the row list, and the two must stay in step.
 * Whatever changes the rows ends in restack, which places them and refits the scroller. The
 * children are made in build, so the other methods rely on it having run.
 */
#include "features/diagnostics/profiler_window.h"

#include "features/diagnostics/diagnostic_window_drag.h"
#include "features/diagnostics/profiler.h"
#include "features/diagnostics/profiler_commands.h"
#include "features/diagnostics/profiler_item_renderer.h"
#include "platform/display/display_event.h"
#include "platform/display/filters.h"
#include "platform/display/stage.h"
#include "platform/input/clipboard.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/window_border.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/lists/scroller.h"
#include "ui/core/h_box.h"
#include "ui/core/text_input_event.h"

#include <cmath>

namespace qb {
namespace {

constexpr double INSET = 20;
constexpr double BOTTOM_SPACE = 60;
constexpr double SCROLLER_WIDTH = 12;
constexpr double SCROLLER_MARGIN = 2;
constexpr double WHEEL_STEP = 30;
constexpr int BOTTOM_MARGIN = 5;
constexpr int GAP = 5;
constexpr int INPUT_GAP = 3;
constexpr double LIVE_BUTTON_WIDTH = 100;
constexpr double BOTTOM_ROW_HEIGHT = 20;
constexpr double BUTTON_PADDING = 12;

std::string liveLabel(bool on) {
    return on ? "Live capture: on" : "Live capture: off";
}

double naturalWidth(const Button& button) {
    return std::ceil(button.text()->textWidth()) + BUTTON_PADDING;
}

} // namespace

ProfilerWindow::ProfilerWindow() = default;

void ProfilerWindow::build() {
    Container::build();
    _border = add<WindowBorder>();
    _border->setFilters({GlowFilter{.color = 0, .alpha = 0.7, .blurX = 20, .blurY = 20, .strength = 1, .quality = 3}});
    _border->on(MouseEvent::MOUSE_DOWN, this, &ProfilerWindow::startMoving);

    _rowArea = add<Sprite>();
    _rowArea->setPosition(INSET, 0);
    _rowHolder = _rowArea->add<Sprite>();
    _rowHolder->setY(INSET);
    // One listener on the holder serves the rows at each depth, because CHANGE bubbles. It stops
    // here, so ancestors of the window never hear of a row opening or closing.
    _rowHolder->on(ProfilerItemRenderer::CHANGE, this, [this](Event& event) {
        event.stopPropagation();
        restack();
    });
    _scroller = make<Scroller>();
    _scroller->wheelScrollPositionOffset = WHEEL_STEP;

    _input = make<TextInput>();
    _input->on(TextInputEvent::ENTER, this, &ProfilerWindow::onEnter);
    _input->on(TextInputEvent::ESCAPE, this, [this] { _input->setText({}); });
    // The label starts as off to match the initial value of the capture flag.
    _liveButton = make<Button>(liveLabel(false), 11);
    _liveButton->on(MouseEvent::CLICK, this, &ProfilerWindow::toggleLiveCapture);
    _clearButton = make<Button>("clear", 11);
    _clearButton->on(MouseEvent::CLICK, this, &ProfilerWindow::clear);
    _copyButton = make<Button>("copy", 11);
    _copyButton->on(MouseEvent::CLICK, this, &ProfilerWindow::copy);
    addBottomRow();

    Stage::instance().on(MouseEvent::CLICK, this, &ProfilerWindow::onStageClick);
    // The release is heard on the stage rather than on the border, since the pointer may be
    // elsewhere when the button comes up.
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &ProfilerWindow::stopMoving);
    // The size comes after the children, because draw lays out the border, the scroller and the
    // bottom row.
    setSize(WIDTH, HEIGHT);
    on(DisplayEvent::ADDED_TO_STAGE, this, [this] { _input->setFocus(); });
}

void ProfilerWindow::draw() {
    _border->setSize(_width, _height);
    const double areaHeight = _height - BOTTOM_SPACE;
    // The clip begins at INSET because the row holder rests at that height within the area. At 700
    // by 548 it is 660 wide and 488 high, the scroller stands at x 686 and the bottom row at y
    // 523.
    _rowArea->setClipRect(Rect{0, INSET, _width - 2 * INSET, areaHeight});
    _scroller->setPosition(_width - SCROLLER_MARGIN - SCROLLER_WIDTH, INSET);
    _scroller->setSize(SCROLLER_WIDTH, areaHeight);

    _bottomRow->setSize(_width, BOTTOM_ROW_HEIGHT);
    _bottomRow->setY(_height - BOTTOM_MARGIN - BOTTOM_ROW_HEIGHT);
    restack();
}

/// Along the foot: the command line, which takes what the buttons leave, then "copy", "clear" and the live switch.
void ProfilerWindow::addBottomRow() {
    _input->setHAlign(LayoutTypes::JUSTIFY);
    _input->setFixedHeight(BOTTOM_ROW_HEIGHT);
    _liveButton->setFixedSize(LIVE_BUTTON_WIDTH, BOTTOM_ROW_HEIGHT);
    // These two are as wide as their words need: a text width of 30.2 is rounded up to 31 and
    // gives a button of 43.
    for (const Ref<Button>& button : {_clearButton, _copyButton})
        button->setFixedSize(naturalWidth(*button), BOTTOM_ROW_HEIGHT);
    const auto buttons = make<HBox>();
    buttons->setGap(GAP);
    buttons->setElements({_copyButton, _clearButton, _liveButton});
    _bottomRow = add<HBox>();
    _bottomRow->setPadding(BOTTOM_MARGIN, 0);
    _bottomRow->setGap(INPUT_GAP);
    _bottomRow->setElements({_input, buttons});
}

void ProfilerWindow::addObject(const Value& value, const std::string& name) {
    _rows.push_back(_rowHolder->addChild(ProfilerItemRenderer::forValue(name, value)));
    restack();
}

// Empties the holder and the list together: a row left in the list would still be stacked, copied
// and found by lastObject.
void ProfilerWindow::clear() {
    _rowHolder->removeChildren();
    _rows.clear();
    restack();
}

// Puts each row right below the one before, from the current heights. Rows 13, 49 and 13 high land
// at 0, 13 and 62, and the content height is 75.
void ProfilerWindow::restack() {
    double bottom = 0;
    for (const Ref<ProfilerItemRenderer>& row : _rows) {
        row->setY(bottom);
        bottom += row->height();
    }
    // The visible height given here has to equal the clip height set in draw, or the scroll range
    // would not match what is seen.
    _scroller->fit(*this, _rowHolder, bottom, _height - BOTTOM_SPACE, INSET);
}

std::string ProfilerWindow::getTraceString() const {
    std::string text;
    // A line feed is added only once there is text, so the listing does not begin with one.
    // Without rows the result is empty, and copy then leaves the clipboard alone.
    for (const Ref<ProfilerItemRenderer>& row : _rows)
        text += (text.empty() ? "" : "\n") + row->getString();
    return text;
}

// Searches from the newest row back and skips rows without data. Rows nested in an opened one are
// not considered, and the result is nothing when no row qualifies.
Value ProfilerWindow::lastObject() const {
    for (auto row = _rows.rbegin(); row != _rows.rend(); ++row)
        if (!(*row)->data().isNothing())
            return (*row)->data();
    return {};
}

void ProfilerWindow::run(const std::string& text) {
    if (text.empty())
        return;
    // A leading "-" marks a command: "-abc" runs "abc" and names its row "abc", while a route's
    // row keeps the full text. In both cases lastObject is read before the new row is added, so
    // the input works on what was listed earlier.
    if (text.starts_with('-')) {
        const std::string command = text.substr(1);
        return addObject(Value(ProfilerCommands::command(command, lastObject())), command);
    }
    addObject(ProfilerCommands::route(text, Profiler::keys(), lastObject()), text);
}

void ProfilerWindow::onEnter() {
    // The text is copied out before the input is emptied, since run still needs it.
    const std::string text = _input->text();
    _input->setText({});
    run(text);
}

void ProfilerWindow::toggleLiveCapture() {
    _liveCapture = !_liveCapture;
    _liveButton->setLabel(liveLabel(_liveCapture));
}

void ProfilerWindow::onStageClick(Event& event) {
    auto* target = event.target<DisplayObject>();
    // Clicks inside the window are left out, so working its own buttons, the live switch included,
    // adds no rows.
    if (!_liveCapture || !target || contains(target))
        return;
    addObject(Value(Ref<DisplayObject>(target)), "object");
}

void ProfilerWindow::copy() {
    const std::string text = getTraceString();
    if (!text.empty())
        Clipboard::setText(text);
}

void ProfilerWindow::startMoving() {
    dragKeepingOnStage(*this, _width, _height);
}

void ProfilerWindow::stopMoving() {
    stopDrag();
}

} // namespace qb
