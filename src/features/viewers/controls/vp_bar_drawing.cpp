#include "features/viewers/controls/vp_bar_drawing.h"

#include "base/messenger.h"
#include "base/timer.h"
#include "features/viewers/controls/vp_bar_positions.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "platform/display/icon_image.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/focus_event.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/soft_keyboard.h"
#include "ui/core/text_field.h"
#include "ui/core/text_input_event.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qb {
namespace {

constexpr double STRIP_X = VPBarDrawing::PADDING + 2;
constexpr double FRAME_Y = 23;
constexpr double FRAME_HEIGHT = 40;
constexpr double BAR_Y = 25;
constexpr double BAR_HEIGHT = 37;
constexpr double LINE_HEIGHT = 71;
constexpr double MARK_Y = 20;
constexpr double MARK_HEIGHT = 20;
constexpr double BLOCKER_EXTRA = 15;
constexpr Color FRAME_COLOR = 0xD2D2D2;
constexpr Color LOADED_COLOR = 0x53565A;
constexpr double LOADED_ALPHA = 0.55;
constexpr Color PLAYED_COLOR = 0x48B7F1;
constexpr Color LINE_COLOR = 0xFF8400;
constexpr double POSITION_FONT_SIZE = 20;
constexpr double COUNTER_FONT_SIZE = 18;
constexpr double COUNTER_GAP = 5;
constexpr double LABEL_Y = -3;
constexpr int PERIOD_FONT_SIZE = 16;
constexpr double PERIOD_INPUT_HEIGHT = 30;
constexpr double PERIOD_INPUT_Y = 30;
constexpr double BREAK_BUTTON_Y = 57;
constexpr double BREAK_BUTTON_INSET = 50;
constexpr double HOUR_SECONDS = 3600;

} // namespace

VPBarDrawing::VPBarDrawing(Ref<VideoController> controller) : _controller(std::move(controller)) {}

VPBarDrawing::~VPBarDrawing() = default;

void VPBarDrawing::build() {
    setName("scrubBar");
    _strip = add<Sprite>();
    _strip->setName("strip");
    _strip->setButtonMode(true);
    _loaded = add<Shape>();
    _loaded->setMouseEnabled(false);
    _played = add<Shape>();
    _played->setMouseEnabled(false);
    _line = add<Shape>();
    _line->setMouseEnabled(false);
    _position = addChild(make<TextField>("ArialE", POSITION_FONT_SIZE, FRAME_COLOR));
    _position->setName("position");
    _position->setMouseEnabled(false);
    _counter = addChild(make<TextField>("ArialE", COUNTER_FONT_SIZE, FRAME_COLOR));
    _counter->setName("pictureCounter");
    _counter->setMouseEnabled(false);
    _markLayer = add<Sprite>();
    _markLayer->setPosition(STRIP_X, MARK_Y);
    _firstInput = makePeriodInput(&VPBarDrawing::onFirstFrameTyped);
    _firstInput->setName("firstFrame");
    _firstInput->setPosition(0, PERIOD_INPUT_Y);
    _lastInput = makePeriodInput(&VPBarDrawing::onLastFrameTyped);
    _lastInput->setName("lastFrame");
    _breakLeft = makeBreakButton(&VPBarDrawing::onBreakLeft);
    _breakLeft->setName("widenToStart");
    _breakLeft->setPosition(BREAK_BUTTON_INSET - _breakLeft->width(), BREAK_BUTTON_Y);
    _breakRight = makeBreakButton(&VPBarDrawing::onBreakRight);
    _breakRight->setName("widenToEnd");
    _blocker = add<Sprite>();
    _blocker->setVisible(false);
    _strip->on(MouseEvent::MOUSE_DOWN, this, &VPBarDrawing::onPress);
    for (const auto event : {VideoController::LOAD_PROGRESS, VideoController::FRAME_CHANGE})
        _controller->on(event, this, &VPBarDrawing::drawProgress);
    _controller->on(VideoController::METADATA_APPLIED, this, &VPBarDrawing::onGetStreamMetadata);
    _controller->on(VideoController::PERIOD_CHANGE, this, &VPBarDrawing::onPeriodChange);
    Messenger::addEventListener(User::CHANGE_DISPLAY_TYPE, this, &VPBarDrawing::updateStrings);
    setSize(DEFAULT_WIDTH, HEIGHT);
    onPeriodChange();
}

Ref<TextInput> VPBarDrawing::makePeriodInput(void (VPBarDrawing::*typed)()) {
    const auto input = addChild(make<TextInput>("ArialE", PERIOD_FONT_SIZE));
    input->setSize(PERIOD_INPUT_WIDTH, PERIOD_INPUT_HEIGHT);
    input->setAlign(TextAlign::RIGHT);
    input->setBackGroundAlpha(0);
    input->setTextColor(FRAME_COLOR);
    if (Platform::isIOS() && TextInput::isStageTextAvaible())
        input->setSoftKeyboardType(KeyboardType::NUMBER);
    input->on(FocusEvent::FOCUS_OUT, this, [this, typed] { (this->*typed)(); });
    input->on(TextInputEvent::ENTER, this, [] { Stage::instance().setFocus(nullptr); });
    return input;
}

Ref<IconButton> VPBarDrawing::makeBreakButton(void (VPBarDrawing::*pressed)()) {
    const auto button = add<IconButton>(IconAssets::DELETE_MARKER_UP, IconAssets::DELETE_MARKER_DOWN);
    button->on(MouseEvent::CLICK, this, [this, pressed] { (this->*pressed)(); });
    return button;
}

std::string VPBarDrawing::positionText(unsigned frame) const {
    return VPBarPositions::timeDisplayValue(*_controller, frame, VPBarPositions::mode());
}

double VPBarDrawing::barWidth() const {
    return std::max(1.0, _width - 2 * STRIP_X);
}

// Marks and dragging span the period, not the whole medium.
double VPBarDrawing::xOf(unsigned frame) const {
    const unsigned period = _controller->period();
    if (period == 0)
        return 0;
    return std::round(barWidth() * (static_cast<double>(frame) - _controller->firstFrame()) / period);
}

// Right of the strip lies beyond the period's end; the stream stops at its last seek point.
unsigned VPBarDrawing::frameAt(double x) const {
    const double share = std::max(0.0, (x - STRIP_X) / barWidth());
    const double frame = std::round(_controller->firstFrame() + _controller->period() * share);
    return static_cast<unsigned>(std::min(frame, static_cast<double>(std::numeric_limits<int>::max())));
}

void VPBarDrawing::draw() {
    if (!_strip)
        return;
    _strip->graphics()
        .clear()
        .lineStyle(1, FRAME_COLOR)
        .beginFill(0, 0)
        .drawRect(PADDING, FRAME_Y, _width - 121, FRAME_HEIGHT);
    _lastInput->setPosition(_width - PERIOD_INPUT_WIDTH, PERIOD_INPUT_Y);
    _breakRight->setPosition(_width - BREAK_BUTTON_INSET, BREAK_BUTTON_Y);
    _blocker->graphics().clear().beginFill(0, 0).drawRect(0, 0, _width, _height + BLOCKER_EXTRA);
    drawProgress();
    drawMarks();
}

void VPBarDrawing::drawProgress() {
    const double loaded = _controller->video()->loadProgress();
    const double played = _controller->video()->playProgress();
    _loaded->graphics()
        .clear()
        .beginFill(LOADED_COLOR, LOADED_ALPHA)
        .drawRect(STRIP_X, BAR_Y, loaded * barWidth(), BAR_HEIGHT);
    _played->graphics().clear().beginFill(PLAYED_COLOR).drawRect(STRIP_X, BAR_Y, played * barWidth(), BAR_HEIGHT);
    const double lineX = STRIP_X + std::round(played * barWidth());
    _line->graphics().clear().lineStyle(1, LINE_COLOR).moveTo(lineX, 0).lineTo(lineX, LINE_HEIGHT);
    _position->setText(positionText(_controller->currentFrame()));
    _position->setPosition(std::max(0.0, lineX - _position->width()), LABEL_Y);
    _counter->setVisible(VPBarPositions::mode() == DisplayMediaType::TIME_CODE);
    _counter->setText(VPBarPositions::pictureCounter(*_controller, _controller->video()->currentSeekpoint()));
    _counter->setPosition(lineX + COUNTER_GAP, LABEL_Y);
}

void VPBarDrawing::setMark(unsigned frame, bool Marks::*kind, bool on) {
    Marks& marks = _marks[frame];
    marks.*kind = on;
    if (!marks.draw && !marks.note)
        _marks.erase(frame);
    drawMarks();
}

void VPBarDrawing::addDrawingBookmark(unsigned frame) {
    setMark(frame, &Marks::draw, true);
}

void VPBarDrawing::removeDrawingBookmark(unsigned frame) {
    setMark(frame, &Marks::draw, false);
}

void VPBarDrawing::addNoteBookmark(unsigned frame) {
    setMark(frame, &Marks::note, true);
}

void VPBarDrawing::removeNoteBookmark(unsigned frame) {
    setMark(frame, &Marks::note, false);
}

void VPBarDrawing::clearBookmarks() {
    _marks.clear();
    drawMarks();
}

// One mark stands for all the annotated seek points that would lie closer to it than the distance.
void VPBarDrawing::drawMarks() {
    _markLayer->removeChildren();
    double lastX = -BOOKMARK_DISTANCE;
    for (const auto& [frame, marks] : _marks) {
        if (frame < _controller->firstFrame() || frame > _controller->lastFrame())
            continue;
        const double x = xOf(frame);
        if (x - lastX < BOOKMARK_DISTANCE)
            continue;
        lastX = x;
        const auto mark = _markLayer->add<IconImage>(IconAssets::DRAWING_FRAME_ICON);
        mark->setName("bookmark");
        mark->setHeight(MARK_HEIGHT);
        mark->setScaleX(mark->scaleY());
        mark->setPosition(x, -MARK_HEIGHT);
        mark->on(MouseEvent::CLICK, this, [this, frame = frame] {
            _controller->toFrame(frame);
            if (playbackStatusHandler)
                playbackStatusHandler();
        });
    }
}

void VPBarDrawing::onPress(const MouseEvent&) {
    if (_controller->frames().empty())
        return;
    _wasPlaying = _controller->nowPlaying();
    if (_wasPlaying)
        _controller->video()->pause();
    _seekFrame = std::numeric_limits<unsigned>::max();
    sampleDrag();
    _dragSampler = Timer::every(DRAG_SAMPLE_MS, {this, &VPBarDrawing::sampleDrag});
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &VPBarDrawing::endDrag);
}

void VPBarDrawing::sampleDrag() {
    const unsigned frame = frameAt(mouseX());
    if (frame == _seekFrame)
        return;
    _seekFrame = frame;
    _controller->seekToFrame(frame);
}

void VPBarDrawing::endDrag() {
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    _dragSampler = nullptr;
    _controller->seekToFrame(frameAt(mouseX()));
    if (_wasPlaying)
        _controller->video()->play();
    if (playbackStatusHandler)
        playbackStatusHandler();
}

void VPBarDrawing::onGetStreamMetadata() {
    const std::vector<double>& times = _controller->frames();
    const bool long_ = !times.empty() && std::floor(times.back()) > HOUR_SECONDS;
    _lastInput->setSize(long_ ? LONG_PERIOD_INPUT_WIDTH : PERIOD_INPUT_WIDTH, PERIOD_INPUT_HEIGHT);
    onPeriodChange();
}

void VPBarDrawing::onPeriodChange() {
    _firstInput->setText(positionText(_controller->firstFrame()));
    _lastInput->setText(positionText(_controller->lastFrame()));
    const unsigned total = _controller->totalFrames();
    _breakLeft->setVisible(_controller->firstFrame() > 0);
    _breakRight->setVisible(total > 0 && _controller->lastFrame() < total - 1);
    drawProgress();
    drawMarks();
}

void VPBarDrawing::updateStrings() {
    onPeriodChange();
}

// A typed start is held before the end; the period is then read back from what the input shows.
void VPBarDrawing::onFirstFrameTyped() {
    const unsigned last = _controller->lastFrame();
    const std::string& typed = _firstInput->text();
    const DisplayMediaType mode = VPBarPositions::mode();
    if (typed.empty())
        _firstInput->setText(positionText(0));
    else if (VPBarPositions::frameFromInput(*_controller, typed, mode) >= last)
        _firstInput->setText(positionText(last > 0 ? last - 1 : 0));
    else
        _firstInput->setText(positionText(VPBarPositions::frameFromInput(*_controller, typed, mode)));
    applyPeriod(VPBarPositions::frameFromInput(*_controller, _firstInput->text(), mode), last);
}

// A typed end is held within the medium and after the start.
void VPBarDrawing::onLastFrameTyped() {
    const unsigned total = _controller->totalFrames();
    const unsigned end = total > 0 ? total - 1 : 0;
    const unsigned first = _controller->firstFrame();
    const std::string& typed = _lastInput->text();
    const DisplayMediaType mode = VPBarPositions::mode();
    const unsigned frame = VPBarPositions::frameFromInput(*_controller, typed, mode);
    if (typed.empty() || frame >= end)
        _lastInput->setText(positionText(end));
    else if (frame <= first)
        _lastInput->setText(positionText(first + 1));
    applyPeriod(first, VPBarPositions::frameFromInput(*_controller, _lastInput->text(), mode));
}

void VPBarDrawing::onBreakLeft() {
    _controller->setPeriod(0, _controller->lastFrame());
    if (playbackStatusHandler)
        playbackStatusHandler();
}

void VPBarDrawing::onBreakRight() {
    const unsigned total = _controller->totalFrames();
    _controller->setPeriod(_controller->firstFrame(), total > 0 ? total - 1 : 0);
    if (playbackStatusHandler)
        playbackStatusHandler();
}

// Calls the handler only when the period changed; the inputs always show the period as it stands.
void VPBarDrawing::applyPeriod(unsigned start, unsigned end) {
    const unsigned first = _controller->firstFrame();
    const unsigned last = _controller->lastFrame();
    _controller->setPeriod(start, end);
    const bool changed = first != _controller->firstFrame() || last != _controller->lastFrame();
    onPeriodChange();
    if (changed && playbackStatusHandler)
        playbackStatusHandler();
}

bool VPBarDrawing::lockContent() const {
    return _blocker->visible();
}

void VPBarDrawing::setLockContent(bool locked) {
    _blocker->setVisible(locked);
}

void VPBarDrawing::remove() {
    if (_dragSampler)
        endDrag();
    _controller->off(this);
    Messenger::removeEventListeners(this);
    playbackStatusHandler = nullptr;
    _marks.clear();
    _markLayer->removeChildren();
}

} // namespace qb
