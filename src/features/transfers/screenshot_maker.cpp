/*
 * Photographs a list of frames one after another and gathers the pictures into a PDF, a page for
 * each. A one-shot timer drives the run by `_status`: START goes to the first frame, SHOOTING
 * waits for its picture and takes it, READY offers the save, and FINISHING clears up and announces
 * the end. Each step sets the status before it arranges the next tick. Image and video runs share
 * this path but differ in pauses, captions and the way they ask for a frame. `cancel` brings the
 * object back to idle from any step.
 */
#include "features/transfers/screenshot_maker.h"

#include "base/text.h"
#include "base/timer.h"
#include "features/transfers/i_screen_shot_frames.h"
#include "features/transfers/ios_saver.h"
#include "features/transfers/save_target_to_pdf.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/system/device/file_opener.h"
#include "platform/system/pdf_document.h"
#include "platform/system/platform.h"
#include "ui/controls/screenshot_maker_locker.h"

#include <array>
#include <cmath>

namespace qb {
namespace {

// Without the point, as `savedName` compares only what follows it.
constexpr std::array VIDEO_EXTENSIONS{"mov", "mp4", "avi"};

RichText percent(double share) {
    // Cuts off rather than rounds: 2 pages of 3 show as 66%.
    return rich("{}%", static_cast<int>(share * 100));
}

} // namespace

ScreenshotMaker::ScreenshotMaker() : _locker(make<ScreenshotMakerLocker>()), _timer(make<Timer>(TICK_MS, 1)) {}

ScreenshotMaker::~ScreenshotMaker() = default;

void ScreenshotMaker::createAndSaveDocument(const Ref<Sprite>& target, IScreenShotFrames& frames, std::vector<int> list,
                                            std::optional<Rect> clip, const std::string& fileName) {
    start(Type::IMAGE, target, frames, std::move(list), clip, fileName);
}

void ScreenshotMaker::createAndSaveForVideo(const Ref<Sprite>& target, IScreenShotFrames& frames, std::vector<int> list,
                                            std::optional<Rect> clip, const std::string& fileName) {
    start(Type::VIDEO, target, frames, std::move(list), clip, fileName);
}

void ScreenshotMaker::start(Type type, const Ref<Sprite>& target, IScreenShotFrames& frames, std::vector<int> list,
                            std::optional<Rect> clip, const std::string& fileName) {
    // Drops a run that is still under way, without announcing `Event::CANCEL` for it. An empty
    // list therefore ends the old run and starts none.
    cancel();
    if (list.empty())
        return;
    _type = type;
    _running = true;
    _target = target;
    // Held as a bare pointer, so `frames` has to outlive the run.
    _frames = &frames;
    _list = std::move(list);
    _clip = clip;
    _fileName = fileName;
    _locker->show();
    _locker->setMessage(percent(0));
    _locker->setProgress(0);
    _status = START;
    _timer->on(TimerEvent::TIMER, this, &ScreenshotMaker::onTick);
    _locker->on(Event::CANCEL, this, &ScreenshotMaker::onCancel);
    _locker->on(ScreenshotMakerLocker::EVENT_SAVE, this, &ScreenshotMaker::onSave);
    // What the target showed before the run moved it to any frame; the first probe is compared
    // with this.
    _last = type == Type::IMAGE ? getScreenshot(*_target) : getVideoScreenshot(*_target);
    _timer->restart();
}

void ScreenshotMaker::onTick() {
    _timer->stop();
    switch (_status) {
    case START:
        return begin();
    case SHOOTING:
        return probe();
    case READY:
        // The timer is not restarted here. The run rests until the user saves or cancels.
        _locker->enableSave();
        _locker->setMessage("Completed");
        return;
    case FINISHING:
        // Clears up before the announcement, so that a listener may start a new run at once; the
        // other way round, that run would be cancelled.
        cancel();
        dispatchEvent(Event::COMPLETE);
        return;
    case IDLE:
        return;
    }
}

void ScreenshotMaker::begin() {
    _document = make<PdfDocument>();
    _pageCount = 0;
    _next = 0;
    // `_next` is the index of the frame after the wanted one, and equals the size of the list once
    // the last frame is in work.
    _wanted = _list[_next++];
    _frames->toFrame(_wanted);
    _status = SHOOTING;
    _probes = 0;
    _timer->restart();
}

// A frame is taken once its picture has changed from the one before; the first frame may look as the last one did.
void ScreenshotMaker::probe() {
    // The target has not arrived yet. An image run asks for the frame again at each tick, while a
    // video run leaves a seek that is under way alone.
    if (_frames->currentFrame() != _wanted) {
        if (_type == Type::IMAGE || !_frames->seeking())
            _frames->toFrame(_wanted);
        return _timer->restart();
    }
    const Ref<BitmapData> picture = probePicture();
    // Waits for as long as the picture is blank or the same as the last one, but not for ever: a
    // frame that really looks like its neighbour is taken once `_probes` has passed `MAX_PROBES`.
    // With a limit of 3, four such probes are turned away and the fifth is accepted. Frame 0 is
    // taken without waiting.
    if (!changed(*picture, *_last) && _wanted != 0 && _probes <= MAX_PROBES) {
        ++_probes;
        return _timer->restart();
    }
    _last = picture;
    _probes = 0;
    if (_type == Type::IMAGE)
        return shoot();
    // A video gets a further pause between the change of its picture and the page. The timer
    // stands still meanwhile, and only `_settle` carries the run on.
    after(VIDEO_SETTLE_MS, &ScreenshotMaker::shoot);
}

// Probes compare cheap pictures; a page takes every pixel of the screen, so that it is sharp at any pixel ratio.
void ScreenshotMaker::shoot() {
    const Ref<BitmapData> picture = getScreenshot(*_target, _clip, Stage::instance().screenPixelRatio());
    // A document of a single image needs no page number.
    const bool alone = _type == Type::IMAGE && _list.size() == 1;
    _document->addPicturePage(*picture, alone ? std::nullopt : std::optional(caption()));
    ++_pageCount;
    _locker->setMessage(percent(progress()));
    _locker->setProgress(progress());
    dispatchEvent(PROGRESS);
    // Asks for the next frame before the pause, which gives it that time to appear. After the last
    // frame, the coming tick finds READY instead.
    if (_next < _list.size()) {
        _wanted = _list[_next++];
        _frames->toFrame(_wanted);
    } else {
        _status = READY;
    }
    if (_type == Type::IMAGE)
        return _timer->restart();
    // Enters `onTick` directly, in place of the timer, with the status chosen above.
    after(VIDEO_SETTLE_MS, &ScreenshotMaker::onTick);
}

std::string ScreenshotMaker::caption() const {
    // Frames count from 0 and pages from 1, so frame 4 reads \"Page 5\". In a video with 3
    // pictures per frame it reads \"Frame 12\".
    if (_type == Type::IMAGE)
        return concat("Page ", _wanted + 1);
    return concat("Frame ", _wanted * _frames->picturesPerFrame());
}

void ScreenshotMaker::after(double milliseconds, void (ScreenshotMaker::*step)()) {
    // The handle is kept so that `cancel` can call off the step, which would otherwise run on a
    // target that has been cleared.
    _settle = delay(milliseconds, {this, step});
}

double ScreenshotMaker::progress() const {
    // From 0 to 1: 3 pages of 4 give 0.75. An empty list would mean a division by zero.
    return _list.empty() ? 0 : static_cast<double>(_pageCount) / static_cast<double>(_list.size());
}

Ref<BitmapData> ScreenshotMaker::probePicture() const {
    return getVideoScreenshot(*_target);
}

void ScreenshotMaker::onSave() {
    // Leaves the clearing up to the next tick, which finds FINISHING and announces
    // `Event::COMPLETE`. The document has to last until `save` has read it.
    _status = FINISHING;
    save();
    _locker->hide();
    _timer->restart();
}

void ScreenshotMaker::onCancel() {
    // The run is cleared before the event, so that a listener can start another.
    cancel();
    dispatchEvent(Event::CANCEL);
}

void ScreenshotMaker::save() {
    // Without a single page there is nothing to write.
    if (!_document || _document->pageCount() == 0)
        return;
    const Bytes& pdf = _document->bytes();
    const std::string name = savedName(_fileName);
    if (Platform::isIOS()) {
        const LocalFile saved = IOSSaver::saveDataToOpen(pdf, name + ".pdf");
        if (FileOpener* opener = FileOpener::installed(); opener && saved)
            opener->open(saved);
        return;
    }
    // No callback is needed, since `onSave` hides the box whatever comes of the save.
    SaveTargetToPDF::save(pdf, name, {});
}

void ScreenshotMaker::cancel() {
    // Outside a run this does nothing, so `start` can call it without checking.
    if (!_running)
        return;
    // The timer, the pending step and the listeners are stopped before the fields are cleared, so
    // that no step meets a null target or document.
    _timer->stop();
    _settle.cancel();
    _timer->off(this);
    _locker->off(this);
    _locker->hide();
    _running = false;
    _status = IDLE;
    _type = Type::NONE;
    _target = nullptr;
    _frames = nullptr;
    _list.clear();
    _next = 0;
    _wanted = 0;
    _pageCount = 0;
    _probes = 0;
    _clip.reset();
    _fileName.clear();
    _last = nullptr;
    _document = nullptr;
}

Ref<BitmapData> ScreenshotMaker::getScreenshot(const DisplayObject& target, std::optional<Rect> clip, double density) {
    // Without a clip, the whole target is taken from its origin. Sizes are cut to whole numbers
    // and raised to at least 1: 120.7 by 0.4 becomes 120 by 1, so even an empty target gives a
    // picture.
    const Rect part = clip.value_or(Rect{0, 0, target.width(), target.height()});
    return BitmapData::snapshot(
        target, {part.x, part.y, std::max(1.0, std::trunc(part.width)), std::max(1.0, std::trunc(part.height))},
        BitmapData::WHITE, density);
}

Ref<BitmapData> ScreenshotMaker::getVideoScreenshot(const Sprite& container, std::optional<Rect> clip) {
    // Takes the container's first child alone and leaves out the others. A container without
    // children is photographed itself.
    if (container.numChildren() == 0)
        return getScreenshot(container, clip);
    return getScreenshot(*container.getChildAt(0), clip);
}

bool ScreenshotMaker::changed(const BitmapData& probe, const BitmapData& last) {
    // The answer is true once the probe has shown a pixel that is not white and a pixel that
    // differs from `last`; they need not be the same pixel. A wholly white probe thus counts as
    // unchanged, so that a frame not yet drawn is waited for. The loops cover the area of `last`.
    bool blank = true;
    bool same = true;
    for (int y = 0; y < last.height(); ++y) {
        for (int x = 0; x < last.width(); ++x) {
            const Argb pixel = probe.getPixel32(x, y);
            blank = blank && pixel == BitmapData::WHITE;
            same = same && pixel == last.getPixel32(x, y);
            if (!blank && !same)
                return true;
        }
    }
    return false;
}

// The name comes from another user, so only its last path component names the file.
std::string ScreenshotMaker::savedName(const std::string& fileName) {
    const std::string name = safeFileName(fileName);
    const std::size_t point = name.find('.');
    if (point == std::string::npos)
        return name;
    // Drops a video's extension, so that `clip.mp4` is saved as `clip.pdf` and not as
    // `clip.mp4.pdf`. A name such as `plan.v2` is kept whole.
    const std::string_view after = std::string_view(name).substr(point + 1);
    if (std::ranges::find(VIDEO_EXTENSIONS, after) != VIDEO_EXTENSIONS.end())
        return name.substr(0, point);
    return name;
}

} // namespace qb
