#pragma once

#include "base/clock.h"
#include "base/event_dispatcher.h"
#include "base/geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace qb {

class BitmapData;
class DisplayObject;
class Sprite;
class IScreenShotFrames;
class PdfDocument;
class ScreenshotMakerLocker;
class Timer;

/// Walks a viewer through a list of frames, takes a picture of each once it is really on the screen, and saves them
/// as the pages of one PDF document after the user has confirmed. A modal box shows how far it has come.
class ScreenshotMaker : public EventDispatcher {
public:
    enum Status { IDLE, START, SHOOTING, READY, FINISHING };
    enum class Type { NONE, IMAGE, VIDEO };

    static constexpr EventName<> PROGRESS{"progress"};

    static constexpr double TICK_MS = 500;
    /// A video's picture settles for this long before it is taken, and again before the next probe.
    static constexpr double VIDEO_SETTLE_MS = 4000;
    /// Unchanged probes after which a frame is taken as it is.
    static constexpr int MAX_PROBES = 40;
    static constexpr double CAPTION_HEIGHT = 10;

    ScreenshotMaker();
    ~ScreenshotMaker() override;

    /// `frames` turns the pages of the target; the caller keeps it alive while running.
    void createAndSaveDocument(const Ref<Sprite>& target, IScreenShotFrames& frames, std::vector<int> list,
                               std::optional<Rect> clip = {}, const std::string& fileName = "shot");
    void createAndSaveForVideo(const Ref<Sprite>& target, IScreenShotFrames& frames, std::vector<int> list,
                               std::optional<Rect> clip = {}, const std::string& fileName = "shots");
    /// Ends a run at once, and announces nothing.
    void cancel();

    /// White where nothing is drawn. A `density` above 1 takes that many pixels a unit each way.
    static Ref<BitmapData> getScreenshot(const DisplayObject& target, std::optional<Rect> clip = {},
                                         double density = 1);
    /// The container's first child alone: the media without what is drawn above it.
    static Ref<BitmapData> getVideoScreenshot(const Sprite& container, std::optional<Rect> clip = {});
    /// Whether the probe shows something new: a wholly white probe never does.
    static bool changed(const BitmapData& probe, const BitmapData& last);
    /// The name of the saved document: a video's own extension goes.
    static std::string savedName(const std::string& fileName);

    bool running() const { return _running; }
    Status status() const { return _status; }
    double progress() const;
    int pageCount() const { return _pageCount; }
    const Ref<ScreenshotMakerLocker>& locker() const { return _locker; }

private:
    void start(Type type, const Ref<Sprite>& target, IScreenShotFrames& frames, std::vector<int> list,
               std::optional<Rect> clip, const std::string& fileName);
    void onTick();
    void begin();
    void probe();
    void shoot();
    void after(double milliseconds, void (ScreenshotMaker::*step)());
    void onSave();
    void onCancel();
    void save();
    Ref<BitmapData> probePicture() const;
    std::string caption() const;

    Status _status = IDLE;
    Type _type = Type::NONE;
    bool _running = false;
    Ref<Sprite> _target;
    IScreenShotFrames* _frames = nullptr;
    std::vector<int> _list;
    std::size_t _next = 0;
    int _wanted = 0;
    int _pageCount = 0;
    std::optional<Rect> _clip;
    std::string _fileName;
    Ref<BitmapData> _last;
    int _probes = 0;
    Ref<PdfDocument> _document;
    Ref<ScreenshotMakerLocker> _locker;
    Ref<Timer> _timer;
    DelayedCall _settle;
};

} // namespace qb
