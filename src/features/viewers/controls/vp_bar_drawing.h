#pragma once

#include "ui/core/container.h"

#include <functional>
#include <map>

namespace qb {

class MouseEvent;
class Shape;
class Sprite;
class TextField;
class Timer;
class VideoController;

/// The scrub bar under a video: how much is loaded and played, the playing position as a time, and a mark over each
/// seek point that carries strokes, notes or arrows. Dragging on the strip seeks; a click on a mark goes to its seek
/// point.
class VPBarDrawing : public Container {
public:
    static constexpr double PADDING = 60;
    static constexpr double DEFAULT_WIDTH = 300;
    static constexpr double HEIGHT = 65;
    static constexpr double DRAG_SAMPLE_MS = 100;
    /// Marks closer than this merge into one.
    static constexpr double BOOKMARK_DISTANCE = 5;

    explicit VPBarDrawing(Ref<VideoController> controller);
    ~VPBarDrawing() override;

    /// Called after each change of position that the user causes.
    std::function<void()> playbackStatusHandler;

    void addDrawingBookmark(unsigned frame);
    void removeDrawingBookmark(unsigned frame);
    void addNoteBookmark(unsigned frame);
    void removeNoteBookmark(unsigned frame);
    void clearBookmarks();
    bool hasBookmark(unsigned frame) const { return _marks.contains(frame); }
    const Ref<TextField>& positionText() const { return _position; }
    const Ref<Sprite>& strip() const { return _strip; }
    /// The seek point under a place on the strip, in the bar's coordinates.
    unsigned frameAt(double x) const;

    bool lockContent() const;
    void setLockContent(bool locked);
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    struct Marks {
        bool draw = false;
        bool note = false;
    };

    double barWidth() const;
    double xOf(unsigned frame) const;
    void setMark(unsigned frame, bool Marks::*kind, bool on);
    void drawMarks();
    void drawProgress();
    void onPress(const MouseEvent& event);
    void sampleDrag();
    void endDrag();

    Ref<VideoController> _controller;
    Ref<Sprite> _strip;
    Ref<Shape> _loaded;
    Ref<Shape> _played;
    Ref<Shape> _line;
    Ref<TextField> _position;
    Ref<Sprite> _markLayer;
    Ref<Sprite> _blocker;
    Ref<Timer> _dragSampler;
    std::map<unsigned, Marks> _marks;
    bool _wasPlaying = false;
    unsigned _seekFrame = 0;
};

} // namespace qb
