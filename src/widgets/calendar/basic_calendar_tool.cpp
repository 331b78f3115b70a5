/*
 * Draws an item's bar with its labels, resize zones, delete icon and child bands, and turns the
 * pointer's actions into ToolEvents. build makes the parts that draw and the setters work on, so
 * it has to run before them. draw redoes the whole layout from the current size and state, while
 * some setters refresh just the parts they touch. takePress stores a press and onRelease judges it
 * as a click, a long press or, on a touch device, a pick-up; cancelPress drops it.
 */
#include "widgets/calendar/basic_calendar_tool.h"

#include "base/text.h"
#include "platform/display/icon_image.h"
#include "platform/display/stage.h"
#include "platform/system/platform.h"
#include "ui/assets/skin_assets.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_fit.h"
#include "widgets/calendar/common/basic_calendar_sub_task_tool.h"
#include "widgets/calendar/common/calendar_text.h"
#include "widgets/calendar/common/resize_zone.h"
#include "widgets/calendar/tool_event.h"

namespace qb {

namespace {

using LengthType = BasicCalendarTool::LengthType;

constexpr double INSET = 2;
constexpr double POINT_LENGTH = 4;
constexpr double TEXT_X = 5;
constexpr double TEXT_X_AFTER_POINT = 10;
constexpr double DESCRIPTION_X = 15;
constexpr double TICK_SIZE = 20;
constexpr Point TICK_MARGIN{5, 2.5};
constexpr double HOVER_BRIGHTNESS = 1.3;
constexpr double GHOST_ALPHA = 0.6;

bool pointsLeft(LengthType type) {
    return type == LengthType::LEFT || type == LengthType::ALL;
}

bool pointsRight(LengthType type) {
    return type == LengthType::RIGHT || type == LengthType::ALL;
}

Color complementOf(Color color) {
    // Inverts red, green and blue, so a band stands out from its folder's bar: 0x3366CC gives
    // 0xCC9933. The mask drops the bits above the lowest 24, which the inversion sets.
    return ~color & 0xFFFFFF;
}

Ref<PlainTextField> makeBoxedLabel(const TextFormat& format, bool wrap) {
    const auto label = makeCalendarLabel({}, format);
    // The label must keep the width and height that layOutLabels gives it, since titles are fitted
    // to that width.
    label->setAutoSize(AutoSize::NONE);
    label->setWordWrap(wrap);
    return label;
}

} // namespace

BasicCalendarTool::BasicCalendarTool(Ref<TaskItemVO> item, Ref<StyleItemVO> style, Look look)
    : CalendarNoScaleSprite(BASIC_WIDTH, BASIC_HEIGHT), _itemVO(std::move(item)), _style(std::move(style)),
      _look(std::move(look)) {}

void BasicCalendarTool::build() {
    CalendarNoScaleSprite::build();
    setButtonMode(true);
    _background = add<Sprite>();
    _background->on(MouseEvent::MOUSE_DOWN, this, &BasicCalendarTool::onMouseDown);
    // A bar of one line would lose whole words by wrapping.
    const bool wrap = _look.zones == Zones::TOP_AND_BOTTOM;
    _titleLabel = addChild(makeBoxedLabel(_look.title, wrap));
    _descriptionLabel = addChild(makeBoxedLabel(_look.description, wrap));
    _descriptionLabel->setVisible(false);
    buildZones();
    on(MouseEvent::ROLL_OVER, this, &BasicCalendarTool::onRollOver);
    on(MouseEvent::ROLL_OUT, this, &BasicCalendarTool::onRollOut);
    // Comes last because it uses the background, both labels and the zones.
    draw();
}

void BasicCalendarTool::buildZones() {
    if (_look.zones == Zones::NONE)
        return;
    for (const ItemEdge edge : {ItemEdge::END, ItemEdge::START}) {
        _zones.push_back(add<ResizeZone>(edge, _look.zones == Zones::TOP_AND_BOTTOM));
        // The title's first line lies on the start zone, and most of an hour's bar on the two: a press there that
        // goes nowhere is a click on the bar. One that stretches the bar remakes it, and its release reaches no bar.
        _zones.back()->on(MouseEvent::MOUSE_DOWN, this, [this, edge](const MouseEvent& event) {
            if (_itemVO->isFolder)
                return;
            // On a touch device a zone shows only once the bar is picked up, and a press there
            // just resizes. With a mouse the same press may still turn out to be a click.
            if (!Platform::isMobile())
                takePress(event, true);
            dispatchEvent(ToolEvent::RESIZE_TOOL_DOWN, edge);
        });
    }
}

void BasicCalendarTool::setLengthType(LengthType type) {
    if (std::exchange(_lengthType, type) != type)
        draw();
}

void BasicCalendarTool::setMode(Mode mode) {
    if (std::exchange(_mode, mode) == mode)
        return;
    if (mode == Mode::DELETE) {
        _btnDelete = add<IconImage>(SkinAssets::ICON_DELETE);
        _btnDelete->scaleToWidth(TICK_SIZE);
        _btnDelete->setFilters({GlowFilter{.color = AppColors::WARNING, .alpha = 0.9}});
        // The icon takes no mouse events itself: the press that toggles the selection is listened
        // for on the background.
        _btnDelete->setMouseEnabled(false);
    } else {
        removeChild(std::exchange(_btnDelete, nullptr));
    }
    updateModeBtn();
    updateResizeButtons();
}

void BasicCalendarTool::setState(State state) {
    if (std::exchange(_state, state) == state)
        return;
    // While the bar is picked up, presses are heard on the whole stage, so that one outside the
    // bar can put it down. The listener goes with the state.
    if (state == State::DRAG_AND_DROP)
        Stage::instance().on(MouseEvent::MOUSE_DOWN, this, &BasicCalendarTool::onStagePress);
    else
        Stage::instance().off(MouseEvent::MOUSE_DOWN, this);
    updateResizeButtons();
}

bool BasicCalendarTool::isShowDecription() const {
    return _descriptionLabel->visible();
}

void BasicCalendarTool::setShowDecription(bool show) {
    // Set before the layout, which gives the label its text only while it is visible and otherwise
    // empties it.
    _descriptionLabel->setVisible(show);
    layOutLabels();
}

void BasicCalendarTool::becomeGhost(double width, double height) {
    setSize(width, height);
    setAlpha(GHOST_ALPHA);
    // The copy stays under the pointer during a drag, so it must not take the events meant for
    // what lies beneath it.
    setMouseEnabled(false);
    setMouseChildren(false);
    setCacheAsBitmap(true);
}

void BasicCalendarTool::recreateSubtools(const DayRange& days) {
    for (const auto& subtool : std::exchange(_subtools, {}))
        removeChild(subtool);
    for (const auto& child : _itemVO->subtasks) {
        const Date start = child->startDate();
        const Date end = child->endDate();
        if (child->showAsSubtool && days.overlaps(start, end))
            _subtools.push_back(add<BasicCalendarSubTaskTool>(child, _style, complementOf(_itemVO->color),
                                                              days.spanOf(start, end), days.count()));
    }
    // Added again so that it comes after the new bands and isn't covered by them.
    if (_btnDelete)
        addChild(_btnDelete);
    drawSubtools();
}

// Drawing

void BasicCalendarTool::draw() {
    // drawBackground only adds shapes, so the earlier drawing is cleared first.
    drawBackground(_background->graphics().clear());
    layOutLabels();
    updateResizeButtons();
    updateModeBtn();
    drawSubtools();
}

std::string BasicCalendarTool::caption() const {
    if (_itemVO->allDay)
        return _itemVO->title;
    return "(" + getTimeStringFromDate(_itemVO->startDate(), *_style) + ") " + _itemVO->title;
}

void BasicCalendarTool::drawBackground(Graphics& graphics) {
    const Rect box = Rect{0, 0, _width, _height}.inflated(-INSET, -INSET);
    graphics.lineStyle(1, _itemVO->borderColor).beginFill(_itemVO->color);
    if (_lengthType == LengthType::NONE) {
        graphics.drawRect(box);
        return;
    }
    // A pointed end pulls the corners in and leaves the tip on the box's edge. For a bar of 100 by
    // 25 pointed left, the box runs from 2 to 98, the left corners lie at x 6 and the tip at 2,
    // 12.5.
    const double left = box.x + (pointsLeft(_lengthType) ? POINT_LENGTH : 0);
    const double right = box.right() - (pointsRight(_lengthType) ? POINT_LENGTH : 0);
    const double middle = _height / 2;
    graphics.drawPolygon({{box.x, middle},
                          {left, box.y},
                          {right, box.y},
                          {box.right(), middle},
                          {right, box.bottom()},
                          {left, box.bottom()}});
}

void BasicCalendarTool::layOutLabels() {
    const auto fill = [this](PlainTextField& label, const std::string& text, double x, double y) {
        if (label.text() != text)
            label.setText(text);
        label.setPosition(x, y);
        // A title at x 5 in a bar of 100 gets 93. In a bar narrower than its margins the size
        // stops at 0 instead of turning negative.
        label.setWidth(std::max(0.0, _width - x - INSET));
        label.setHeight(std::max(0.0, _height - y));
    };
    fill(*_titleLabel, caption(), pointsLeft(_lengthType) ? TEXT_X_AFTER_POINT : TEXT_X, _look.textY);
    const std::optional<std::string> wrapped =
        _look.zones == Zones::TOP_AND_BOTTOM ? wrappedCaption(*_titleLabel) : std::nullopt;
    // wrappedCaption turns wrapping off and leaves its last trial text in the label, so both are
    // set again here. It measures against the label's width, which is why the first fill comes
    // before it.
    _titleLabel->setWordWrap(wrapped.has_value());
    if (!wrapped)
        fitOnOneLine(*_titleLabel);
    else if (_titleLabel->text() != *wrapped)
        _titleLabel->setText(*wrapped);
    // Hidden, it still counts in the bar's bounds, by which a picked-up bar knows a press elsewhere.
    fill(*_descriptionLabel, isShowDecription() ? _itemVO->description : "", DESCRIPTION_X,
         _look.textY + _titleLabel->textHeight());
}

// A word wider than the bar would be broken between letters over several lines, so it ends in "..." on a line of its
// own, and the rest of the title still wraps around it. A bar too narrow even for the first word keeps the title to
// one line.
std::optional<std::string> BasicCalendarTool::wrappedCaption(PlainTextField& label) const {
    const double room = label.width() - 2 * PlainTextField::GUTTER;
    // Each word has to be measured on a single line; with wrapping on, the text width would not
    // show that a word is too wide.
    label.setWordWrap(false);
    const auto fits = [&](const std::string& text) {
        label.setText(text);
        return label.textWidth() <= room;
    };
    std::vector<std::string> words = split(caption(), " ");
    bool first = true;
    for (std::string& word : words) {
        // An empty word, as between two spaces, needs no room. It stays in the list, so join puts
        // the spaces back.
        if (word.empty())
            continue;
        std::string shown = fittedText(word, KeptEnd::BEGINNING, fits);
        // The first word that isn't empty must fit whole; for a timed item that is the start of
        // the time in parentheses. Later words may be shortened, but if even the shortened form is
        // too wide, the title goes back to one line.
        if ((std::exchange(first, false) && shown != word) || !fits(shown))
            return std::nullopt;
        word = std::move(shown);
    }
    return join(words, " ");
}

// A title wider than a bar of one line ends in "..." inside it, rather than being cut through a letter at its edge.
void BasicCalendarTool::fitOnOneLine(PlainTextField& label) const {
    const double room = label.width() - 2 * PlainTextField::GUTTER;
    const std::string whole = caption();
    const std::string shown = fittedText(whole, KeptEnd::BEGINNING, [&](const std::string& text) {
        label.setText(text);
        return label.textWidth() <= room;
    });
    // The label holds whichever text was tried last, which need not be the one chosen.
    if (label.text() != shown)
        label.setText(shown);
}

bool BasicCalendarTool::showsZone(ItemEdge) const {
    // With a mouse the zones are within reach from the start; on a touch device only after a long
    // press has picked the bar up, so that an ordinary touch near an edge doesn't resize it.
    const bool withinReach = !Platform::isMobile() || _state == State::DRAG_AND_DROP;
    return withinReach && !_itemVO->isFolder && _mode == Mode::NORMAL && _style->allowEdit;
}

void BasicCalendarTool::updateResizeButtons() {
    for (const auto& zone : _zones) {
        zone->fitTo({_width, _height});
        zone->setVisible(showsZone(zone->edge()));
        zone->setShowsCursor(_mode == Mode::NORMAL);
    }
}

void BasicCalendarTool::updateModeBtn() {
    if (!_btnDelete)
        return;
    _btnDelete->setIcon(_itemVO->selected() ? SkinAssets::ICON_DELETE_SELECTED : SkinAssets::ICON_DELETE);
    // In a bar of 100 the icon starts at x 75: its own 20 and a margin of 5 from the right edge.
    _btnDelete->setPosition(_width - TICK_SIZE - TICK_MARGIN.x, TICK_MARGIN.y);
}

void BasicCalendarTool::drawSubtools() {
    for (const auto& subtool : _subtools)
        subtool->fitTo(_width);
}

// The pointer

void BasicCalendarTool::onRollOver() {
    // The upper half of a folder's bar is left to its bands. Entering a bar of height 25 at y 12.5
    // or above neither brightens the folder nor asks for its tool-tip.
    if (!_subtools.empty() && mouseY() <= _height / 2)
        return;
    setColorTransform(ColorTransform::multiply(HOVER_BRIGHTNESS));
    dispatchEvent(ToolEvent::TOOL_OVER, this);
}

void BasicCalendarTool::onRollOut() {
    setColorTransform({});
    dispatchEvent(ToolEvent::TOOL_OUT, this);
}

void BasicCalendarTool::onMouseDown(const MouseEvent& event) {
    // In this mode the press itself toggles the selection, without waiting for the release, and
    // starts no drag.
    if (_mode == Mode::DELETE) {
        _itemVO->setSelected(!_itemVO->selected());
        updateModeBtn();
        dispatchEvent(ToolEvent::TOOL_CLICK, this);
        return;
    }
    const bool touch = Platform::isMobile();
    // With a mouse, one press may become either a click or a drag, so both paths start here. On a
    // touch device the state decides: a bar at rest takes the press, a picked-up one starts the
    // drag. A folder never sends TOOL_DOWN.
    if (!touch || _state == State::NORMAL)
        takePress(event, false);
    if (!_itemVO->isFolder && (!touch || _state == State::DRAG_AND_DROP))
        dispatchEvent(ToolEvent::TOOL_DOWN);
}

void BasicCalendarTool::takePress(const MouseEvent& event, bool onEdge) {
    _press.emplace(event);
    _pressOnEdge = onEdge;
    // Heard on the stage, because the pointer may be released outside the bar and the press must
    // end there too.
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &BasicCalendarTool::onRelease);
}

void BasicCalendarTool::cancelPress() {
    _press.reset();
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
}

void BasicCalendarTool::onRelease(const MouseEvent& event) {
    // Copied first, since cancelPress empties the member.
    const auto press = _press;
    cancelPress();
    if (!press || !contains(event.target<DisplayObject>()) || (_pressOnEdge && !press->isNear(event)))
        return;
    const bool canBePickedUp = Platform::isMobile() && !_itemVO->isFolder;
    // A long press picks up an item's bar on a touch device if the pointer stayed near; with a
    // mouse, or on a folder, it is announced as LONG_PRESS. Other presses go to the counter, which
    // reports to onClicks.
    if (press->isLong() && !canBePickedUp)
        dispatchEvent(ToolEvent::LONG_PRESS, _itemVO);
    else if (press->isLong() && press->isNear(event))
        setState(State::DRAG_AND_DROP);
    else
        _clicks.count();
}

void BasicCalendarTool::onClicks(int clicks) {
    dispatchEvent(clicks > 1 ? ToolEvent::TOOL_DOUBLE_CLICK : ToolEvent::TOOL_CLICK, this);
}

void BasicCalendarTool::onStagePress(const MouseEvent& event) {
    // Tests against the bar's bounds rather than its drawn shape, so a press beside a pointed tip
    // still counts as on the bar.
    if (!hitTestPoint({event.stageX, event.stageY}, false))
        setState(State::NORMAL);
}

} // namespace qb
