#include "features/viewers/controls/vp_bar.h"

#include "base/messenger.h"
#include "base/numbers.h"
#include "base/timer.h"
#include "features/viewers/controls/vp_bar_positions.h"
#include "features/viewers/video/net/simple_net_stream.h"
#include "features/viewers/video/video_controller.h"
#include "features/viewers/video/video_player.h"
#include "platform/display/display_event.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/system/platform.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/native_text_field.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pressable.h"
#include "ui/core/app_colors.h"
#include "ui/core/soft_keyboard.h"
#include "ui/core/text_field.h"
#include "ui/core/text_input_event.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qb {
namespace {

constexpr double STRIP_X = VPBar::PADDING + 2;
constexpr double FRAME_Y = 23;
constexpr double FRAME_HEIGHT = 40;
constexpr double BAR_Y = 25;
constexpr double BAR_HEIGHT = 37;
constexpr double LINE_HEIGHT = 71;
constexpr Color FRAME_COLOR = AppColors::GRAY_8;
constexpr Color LOADED_COLOR = AppColors::GRAY_6;
constexpr double LOADED_ALPHA = 0.55;
constexpr Color LINE_COLOR = AppColors::ORANGE;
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
/// While typing, the position text stands a little past the played bar's end.
constexpr double TYPING_SHIFT = 2;
constexpr int ENTER = 13;
constexpr double RING_GAP = 2;

/// The strip that a drag seeks on, a stop of the focus chain with its ring round the frame it draws. `answer` takes
/// the keys that it answers.
class Strip : public Sprite, public Pressable {
public:
    explicit Strip(std::function<bool(int)> answer)
        : Pressable(static_cast<Sprite&>(*this)), _answer(std::move(answer)) {}

protected:
    bool activatesOn(int /*keyCode*/) const override { return false; }
    bool answerKey(int keyCode) override { return _answer(keyCode); }
    Rect focusRing() const override {
        const Rect frame = graphics().bounds();
        return {frame.x - RING_GAP, frame.y - RING_GAP, frame.width + 2 * RING_GAP, frame.height + 2 * RING_GAP};
    }

private:
    std::function<bool(int)> _answer;
};

} // namespace

VPBar::VPBar(Ref<VideoController> controller) : _controller(std::move(controller)) {}

VPBar::~VPBar() = default;

void VPBar::build() {
    setName("scrubBar");
    _strip = add<Strip>([this](int keyCode) { return onStripKey(keyCode); });
    _strip->setName("strip");
    _strip->setButtonMode(true);
    _barLoaded = add<Shape>();
    _barLoaded->setName("loadedPart");
    _barLoaded->setMouseEnabled(false);
    _barProgress = add<Shape>();
    _barProgress->setMouseEnabled(false);
    _lineCurrentFrame = add<Shape>();
    _lineCurrentFrame->setMouseEnabled(false);
    _labelCurrentFrameTime = addChild(make<NativeTextField>(
        TextFormat{.font = "ArialE", .size = POSITION_FONT_SIZE, .color = FRAME_COLOR}, AutoSize::RIGHT));
    _labelCurrentFrameTime->setName("position");
    _labelCurrentFrameTime->setType(TextFieldType::INPUT);
    _labelCurrentFrameTime->setFullSelect(true);
    _labelCurrentFrameTime->setText(positionText(0));
    _labelCurrentFrameTime->on(FocusEvent::FOCUS_IN, this, &VPBar::onPositionFocus);
    _labelCurrentFrameTime->on(FocusEvent::FOCUS_OUT, this, &VPBar::onPositionTyped);
    _labelCurrentFrameTime->on(KeyboardEvent::KEY_DOWN, this, &VPBar::onPositionKey);
    _labelCurrentFrame = addChild(make<TextField>("ArialE", COUNTER_FONT_SIZE, FRAME_COLOR));
    _labelCurrentFrame->setName("pictureCounter");
    _labelCurrentFrame->setMouseEnabled(false);
    _labelCurrentFrame->setText(zeroPadded(_controller->currentFrame()));
    _labelFirstFrame = makePeriodInput(&VPBar::onFirstFrameTyped);
    _labelFirstFrame->setName("firstFrame");
    _labelFirstFrame->setPosition(0, PERIOD_INPUT_Y);
    _labelLastFrame = makePeriodInput(&VPBar::onLastFrameTyped);
    _labelLastFrame->setName("lastFrame");
    _btnBreakLeft = makeBreakButton(&VPBar::onBreakLeft);
    _btnBreakLeft->setName("widenToStart");
    _btnBreakLeft->setPosition(BREAK_BUTTON_INSET - _btnBreakLeft->width(), BREAK_BUTTON_Y);
    _btnBreakRight = makeBreakButton(&VPBar::onBreakRight);
    _btnBreakRight->setName("widenToEnd");
    _strip->on(MouseEvent::MOUSE_DOWN, this, &VPBar::onPress);
    _controller->on(VideoController::LOAD_PROGRESS, this, &VPBar::onLoadProgress);
    _controller->on(VideoController::FRAME_CHANGE, this, &VPBar::onFrameChange);
    _controller->on(VideoController::METADATA_APPLIED, this, &VPBar::onGetStreamMetadata);
    _controller->on(VideoController::PERIOD_CHANGE, this, &VPBar::onPeriodChange);
    Messenger::addEventListener(User::CHANGE_DISPLAY_TYPE, this, &VPBar::updateStrings);
    setSize(DEFAULT_WIDTH, HEIGHT);
    onPeriodChange();
}

Ref<TextInput> VPBar::makePeriodInput(void (VPBar::*typed)()) {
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

Ref<IconButton> VPBar::makeBreakButton(void (VPBar::*pressed)()) {
    const auto button = add<IconButton>(IconAssets::DELETE_MARKER_UP, IconAssets::DELETE_MARKER_DOWN);
    button->on(MouseEvent::CLICK, this, [this, pressed] { (this->*pressed)(); });
    return button;
}

std::string VPBar::positionText(unsigned frame) const {
    return VPBarPositions::getTimeDisplayValue(*_controller, frame, VPBarPositions::mode());
}

double VPBar::barWidth() const {
    return std::max(1.0, _width - 2 * STRIP_X);
}

// Marks and dragging span the period, not the whole medium.
double VPBar::xOf(unsigned frame) const {
    const unsigned period = _controller->period();
    if (period == 0)
        return 0;
    return std::round(barWidth() * (static_cast<double>(frame) - _controller->firstFrame()) / period);
}

// Right of the strip lies beyond the period's end; the stream stops at its last seek point.
unsigned VPBar::frameAt(double x) const {
    const double share = std::max(0.0, (x - STRIP_X) / barWidth());
    const double frame = std::round(_controller->firstFrame() + _controller->period() * share);
    return static_cast<unsigned>(std::min(frame, static_cast<double>(std::numeric_limits<int>::max())));
}

void VPBar::draw() {
    if (!_strip)
        return;
    _strip->graphics()
        .clear()
        .lineStyle(1, FRAME_COLOR)
        .beginFill(0, 0)
        .drawRect(PADDING, FRAME_Y, _width - 121, FRAME_HEIGHT);
    _labelLastFrame->setPosition(_width - PERIOD_INPUT_WIDTH, PERIOD_INPUT_Y);
    _btnBreakRight->setPosition(_width - BREAK_BUTTON_INSET, BREAK_BUTTON_Y);
    drawLoaded();
    drawPlayed();
}

// Where the downloaded piece of a pseudo-stream begins: on its seek point, when the table is there. The bars are
// drawn against the whole table.
double VPBar::pieceStart() const {
    const Ref<VideoPlayer>& video = _controller->video();
    const std::size_t count = video->seekpoints().size();
    if (video->hasMetadata() && count > 1)
        return std::max(0.0, std::floor(barWidth() * video->sekToFrame(video->startTime()) / double(count - 1)));
    const double total = video->totalTime();
    return total > 0 ? std::max(0.0, std::floor(barWidth() * video->startTime() / total)) : 0;
}

void VPBar::drawLoaded() {
    const Ref<VideoPlayer>& video = _controller->video();
    const double start = pieceStart();
    const double loaded = video->loadProgress();
    const double width = video->seeking() || !(loaded > 0) ? 0 : std::max(0.0, barWidth() * loaded - start);
    _barLoaded->graphics()
        .clear()
        .beginFill(LOADED_COLOR, LOADED_ALPHA)
        .drawRect(STRIP_X + start, BAR_Y, width, BAR_HEIGHT);
}

// A played part drawn while the stream seeks is empty, and a seek that ends on the seek point shown before it brings
// no frame change to draw it again; so the next poll does.
void VPBar::onLoadProgress() {
    drawLoaded();
    if (_playedEmptyForSeek && !_controller->video()->seeking())
        drawPlayed();
}

void VPBar::drawPlayed() {
    const Ref<VideoPlayer>& video = _controller->video();
    const double start = pieceStart();
    const std::size_t count = video->seekpoints().size();
    _playedEmptyForSeek = video->seeking();
    double width = 0;
    if (!video->seeking() && video->hasMetadata() && count > 1)
        width = std::max(0.0, barWidth() * video->currentSeekpoint() / double(count - 1) - start);
    _barProgress->graphics().clear().beginFill(AppColors::ACCENT).drawRect(STRIP_X + start, BAR_Y, width, BAR_HEIGHT);
    const double lineX = STRIP_X + start + width - 1;
    _lineCurrentFrame->graphics().clear().lineStyle(1, LINE_COLOR).moveTo(lineX, 0).lineTo(lineX, LINE_HEIGHT);
    _lineX = lineX;
    placePosition(lineX, Stage::instance().focus() == _labelCurrentFrameTime);
}

// The position text ends at the line; while it is typed into, it stands just past the played bar instead.
void VPBar::placePosition(double lineX, bool asTyped) {
    const double end = asTyped ? lineX + 1 + TYPING_SHIFT : lineX;
    _labelCurrentFrameTime->setPosition(std::round(end - _labelCurrentFrameTime->width()), LABEL_Y);
    _labelCurrentFrame->setPosition(lineX + COUNTER_GAP, LABEL_Y);
}

void VPBar::onFrameChange() {
    const bool timeCode = VPBarPositions::mode() == DisplayMediaType::TIME_CODE;
    _labelCurrentFrame->setVisible(timeCode);
    if (timeCode)
        _labelCurrentFrame->setText(
            VPBarPositions::pictureCounter(*_controller, _controller->video()->currentSeekpoint()));
    if (Stage::instance().focus() != _labelCurrentFrameTime) {
        const bool table = !_controller->frames().empty();
        _labelCurrentFrameTime->setText(
            positionText(table ? static_cast<unsigned>(_controller->video()->currentSeekpoint()) : 0));
    }
    drawPlayed();
}

// The stream player is paused directly, so that the controls do not hear of it; the piece being downloaded stands
// still meanwhile.
void VPBar::onPress(MouseEvent& event) {
    event.stopPropagation();
    if (_dragging)
        return;
    _dragging = true;
    _wasPlaying = _controller->nowPlaying();
    _controller->video()->pause();
    pauseLoadEmulator(true);
    Stage::instance().on(MouseEvent::MOUSE_UP, this, &VPBar::endDrag);
    _dragSampler = Timer::every(DRAG_SAMPLE_MS, {this, &VPBar::sampleDrag});
}

void VPBar::pauseLoadEmulator(bool paused) {
    const Ref<VideoPlayer>& video = _controller->video();
    if (video->params().type == VideoPlayerParams::PSEUDO_STREAMING && video->netStream())
        video->netStream()->setLoadEmulatorPaused(paused);
}

// Samples are skipped while the stream seeks. The release's sample waits for the seek instead, or the bar would stop
// wherever the pointer was when that seek began.
void VPBar::sampleDrag() {
    if (_controller->video()->seeking())
        return;
    if (!_dragging)
        return finishDrag();
    seekToSample(frameAt(mouseX()));
}

// The controller counts a new seek point only on its tick, so a resting pointer seeks again until it has.
void VPBar::seekToSample(unsigned frame) {
    if (frame == _controller->currentFrame())
        return;
    _seekFrame = frame;
    _controller->seekToFrame(frame);
    drawPlayed();
    report();
}

void VPBar::endDrag() {
    Stage::instance().off(MouseEvent::MOUSE_UP, this);
    _dragging = false;
    _releaseFrame = frameAt(mouseX());
    if (_wasPlaying)
        _controller->resume();
    pauseLoadEmulator(false);
    sampleDrag();
}

// Home and End go to either end of the period, as a drag there and a release do. The arrows are the player's, which
// steps by a seek point, or to a markup, whatever has the focus; the key passes the strip on to it.
bool VPBar::onStripKey(int keyCode) {
    if ((keyCode != Keyboard::HOME && keyCode != Keyboard::END) || !_controller || _dragging || !_strip->tabEnabled())
        return false;
    _releaseFrame = keyCode == Keyboard::HOME ? _controller->firstFrame() : _controller->lastFrame();
    finishDrag();
    return true;
}

void VPBar::finishDrag() {
    _dragSampler = nullptr;
    seekToSample(_releaseFrame);
    if (_seekFrame == _controller->currentFrame())
        return report();
    _clickedFrame = _controller->currentFrame();
    onSeekComplete();
}

void VPBar::onPositionFocus() {
    _controller->pause();
}

void VPBar::onPositionTyped() {
    const unsigned frame =
        VPBarPositions::getFrameFromInput(*_controller, _labelCurrentFrameTime->text(), VPBarPositions::mode());
    _clickedFrame = _controller->currentFrame();
    _controller->toFrame(frame);
    onFrameChange();
    onSeekComplete();
}

void VPBar::onPositionKey(const KeyboardEvent& event) {
    if (event.keyCode == ENTER)
        Stage::instance().setFocus(nullptr);
}

// A jump to the seek point already shown is reported only once the shown one changes for another reason.
void VPBar::onSeekComplete() {
    on(DisplayEvent::ENTER_FRAME, this, &VPBar::checkJump);
}

void VPBar::checkJump() {
    if (_controller->currentFrame() == _clickedFrame)
        return;
    off(DisplayEvent::ENTER_FRAME, this);
    report();
}

void VPBar::report() {
    if (playbackStatusHandler)
        playbackStatusHandler();
}

void VPBar::onGetStreamMetadata() {
    const std::vector<double>& times = _controller->frames();
    const bool long_ = !times.empty() && std::floor(times.back()) > HOUR_SECONDS;
    _labelLastFrame->setSize(long_ ? LONG_PERIOD_INPUT_WIDTH : PERIOD_INPUT_WIDTH, PERIOD_INPUT_HEIGHT);
    _labelLastFrame->setText(positionText(times.empty() ? 0 : static_cast<unsigned>(times.size() - 1)));
}

void VPBar::onPeriodChange() {
    _labelFirstFrame->setText(positionText(_controller->firstFrame()));
    _labelLastFrame->setText(positionText(_controller->lastFrame()));
    const unsigned total = _controller->totalFrames();
    _btnBreakLeft->setVisible(_controller->firstFrame() > 0);
    _btnBreakRight->setVisible(total > 0 && _controller->lastFrame() < total - 1);
    drawLoaded();
    drawPlayed();
}

// The position text written anew stands as while it is typed into, until the next frame places it at the line.
void VPBar::updateStrings() {
    _labelFirstFrame->setText(positionText(_controller->firstFrame()));
    _labelLastFrame->setText(positionText(_controller->lastFrame()));
    onFrameChange();
    placePosition(_lineX, true);
}

// A typed start is held before the end; the period is then read back from what the input shows.
void VPBar::onFirstFrameTyped() {
    const unsigned last = _controller->lastFrame();
    const std::string& typed = _labelFirstFrame->text();
    const DisplayMediaType mode = VPBarPositions::mode();
    if (typed.empty())
        _labelFirstFrame->setText(positionText(0));
    else if (VPBarPositions::getFrameFromInput(*_controller, typed, mode) >= last)
        _labelFirstFrame->setText(positionText(last > 0 ? last - 1 : 0));
    else
        _labelFirstFrame->setText(positionText(VPBarPositions::getFrameFromInput(*_controller, typed, mode)));
    applyPeriod(VPBarPositions::getFrameFromInput(*_controller, _labelFirstFrame->text(), mode), last);
}

// A typed end is held within the medium and after the start.
void VPBar::onLastFrameTyped() {
    const unsigned total = _controller->totalFrames();
    const unsigned end = total > 0 ? total - 1 : 0;
    const unsigned first = _controller->firstFrame();
    const std::string& typed = _labelLastFrame->text();
    const DisplayMediaType mode = VPBarPositions::mode();
    const unsigned frame = VPBarPositions::getFrameFromInput(*_controller, typed, mode);
    if (typed.empty() || frame >= end)
        _labelLastFrame->setText(positionText(end));
    else if (frame <= first)
        _labelLastFrame->setText(positionText(first + 1));
    applyPeriod(first, VPBarPositions::getFrameFromInput(*_controller, _labelLastFrame->text(), mode));
}

void VPBar::onBreakLeft() {
    _controller->setPeriod(0, _controller->lastFrame());
    report();
}

void VPBar::onBreakRight() {
    const unsigned total = _controller->totalFrames();
    _controller->setPeriod(_controller->firstFrame(), total > 0 ? total - 1 : 0);
    report();
}

// Calls the handler only when the period changed; the inputs always show the period as it stands.
void VPBar::applyPeriod(unsigned start, unsigned end) {
    const unsigned first = _controller->firstFrame();
    const unsigned last = _controller->lastFrame();
    _controller->setPeriod(start, end);
    const bool changed = first != _controller->firstFrame() || last != _controller->lastFrame();
    onPeriodChange();
    if (changed)
        report();
}

void VPBar::jumpTo(unsigned frame) {
    _controller->toFrame(frame);
    _clickedFrame = _controller->currentFrame();
    onSeekComplete();
}

// A waiting jump stops waiting silently.
void VPBar::remove() {
    if (_dragging)
        endDrag();
    _dragSampler = nullptr;
    off(DisplayEvent::ENTER_FRAME, this);
    _controller->off(this);
    Messenger::removeEventListeners(this);
    playbackStatusHandler = nullptr;
}

} // namespace qb
