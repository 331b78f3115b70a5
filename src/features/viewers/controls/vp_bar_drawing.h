#pragma once

#include "ui/core/container.h"

#include <functional>
#include <map>

namespace qb {

class MouseEvent;
class Shape;
class Sprite;
class TextField;
class IconButton;
class TextInput;
class Timer;
class VideoController;

/// The scrub bar under a video: how much is loaded and played, the playing position, the period's two ends as inputs
/// with a button beside each that widens it to the medium's end, and a mark over each seek point that carries strokes,
/// notes or arrows. Dragging on the strip seeks; a click on a mark goes to its seek point.
class VPBarDrawing : public Container {
public:
    static constexpr double PADDING = 60;
    static constexpr double DEFAULT_WIDTH = 300;
    static constexpr double HEIGHT = 65;
    static constexpr double DRAG_SAMPLE_MS = 100;
    /// Marks closer than this merge into one.
    static constexpr double BOOKMARK_DISTANCE = 5;
    static constexpr double PERIOD_INPUT_WIDTH = 55;
    /// For media whose last seek point lies beyond the first hour.
    static constexpr double LONG_PERIOD_INPUT_WIDTH = 80;

    explicit VPBarDrawing(Ref<VideoController> controller);
    ~VPBarDrawing() override;

    /// Called after each change of position or period that the user causes.
    std::function<void()> playbackStatusHandler;

    void addDrawingBookmark(unsigned frame);
    void removeDrawingBookmark(unsigned frame);
    void addNoteBookmark(unsigned frame);
    void removeNoteBookmark(unsigned frame);
    void clearBookmarks();
    bool hasBookmark(unsigned frame) const { return _marks.contains(frame); }
    const Ref<TextField>& positionText() const { return _position; }
    /// The picture within the second, shown in time-code mode only.
    const Ref<TextField>& pictureCounter() const { return _counter; }
    const Ref<Sprite>& strip() const { return _strip; }
    const Ref<TextInput>& getLabelFirstFrame() const { return _firstInput; }
    const Ref<TextInput>& getLabelLastFrame() const { return _lastInput; }
    const Ref<IconButton>& breakLeft() const { return _breakLeft; }
    const Ref<IconButton>& breakRight() const { return _breakRight; }
    /// Writes every position again in the user's display mode.
    void updateStrings();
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
    Ref<TextInput> makePeriodInput(void (VPBarDrawing::*typed)());
    Ref<IconButton> makeBreakButton(void (VPBarDrawing::*pressed)());
    std::string positionText(unsigned frame) const;
    void onGetStreamMetadata();
    void onPeriodChange();
    void onFirstFrameTyped();
    void onLastFrameTyped();
    void onBreakLeft();
    void onBreakRight();
    void applyPeriod(unsigned start, unsigned end);

    Ref<VideoController> _controller;
    Ref<Sprite> _strip;
    Ref<Shape> _loaded;
    Ref<Shape> _played;
    Ref<Shape> _line;
    Ref<TextField> _position;
    Ref<TextField> _counter;
    Ref<TextInput> _firstInput;
    Ref<TextInput> _lastInput;
    Ref<IconButton> _breakLeft;
    Ref<IconButton> _breakRight;
    Ref<Sprite> _markLayer;
    Ref<Sprite> _blocker;
    Ref<Timer> _dragSampler;
    std::map<unsigned, Marks> _marks;
    bool _wasPlaying = false;
    unsigned _seekFrame = 0;
};

} // namespace qb
