#pragma once

#include "ui/core/container.h"

#include <functional>
#include <map>

namespace qb {

class DrawingBookmark;
class KeyboardEvent;
class MouseEvent;
class NativeTextField;
class Shape;
class Sprite;
class TextField;
class IconButton;
class TextInput;
class Timer;
class VideoController;

/// The scrub bar under a video: how much is loaded and played, the playing position as a text that can be typed
/// into, the period's two ends as inputs with a button beside each that widens it to the medium's end, and a mark
/// over each seek point that carries strokes, notes or arrows; marks that would crowd each other merge and show
/// their count. Dragging on the strip seeks; a click on a mark goes to its seek point. A jump is reported once the
/// controller has moved.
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
    void addArrowBookmark(unsigned frame);
    void removeNoteBookmark(unsigned frame);
    void clearBookmarks();
    bool hasBookmark(unsigned frame) const { return _marks.contains(frame); }
    /// The marks shown, left to right as they were placed.
    const std::vector<Ref<DrawingBookmark>>& bookmarks() const { return _shownMarks; }
    const Ref<NativeTextField>& labelCurrentFrameTime() const { return _labelCurrentFrameTime; }
    /// The picture within the second, shown in time-code mode only.
    const Ref<TextField>& labelCurrentFrame() const { return _labelCurrentFrame; }
    const Ref<Sprite>& strip() const { return _strip; }
    const Ref<TextInput>& getLabelFirstFrame() const { return _labelFirstFrame; }
    const Ref<TextInput>& getLabelLastFrame() const { return _labelLastFrame; }
    const Ref<IconButton>& btnBreakLeft() const { return _btnBreakLeft; }
    const Ref<IconButton>& btnBreakRight() const { return _btnBreakRight; }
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
    double pieceStart() const;
    void addNote(unsigned frame, const char* type);
    void drawMarks();
    void drawBookmark(unsigned frame, const char* type);
    void jumpToMark(unsigned frame);
    void drawLoaded();
    void drawPlayed();
    void placePosition(double lineX);
    void onFrameChange();
    void onPress(MouseEvent& event);
    void sampleDrag();
    void seekToSample(unsigned frame);
    void endDrag();
    void finishDrag();
    void pauseLoadEmulator(bool paused);
    void onPositionFocus();
    void onPositionTyped();
    void onPositionKey(const KeyboardEvent& event);
    void onSeekComplete();
    void checkJump();
    void report();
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
    Ref<Shape> _barLoaded;
    Ref<Shape> _barProgress;
    Ref<Shape> _lineCurrentFrame;
    Ref<NativeTextField> _labelCurrentFrameTime;
    Ref<TextField> _labelCurrentFrame;
    Ref<TextInput> _labelFirstFrame;
    Ref<TextInput> _labelLastFrame;
    Ref<IconButton> _btnBreakLeft;
    Ref<IconButton> _btnBreakRight;
    Ref<Sprite> _markLayer;
    Ref<Sprite> _blocker;
    Ref<Timer> _dragSampler;
    std::map<unsigned, Marks> _marks;
    std::vector<Ref<DrawingBookmark>> _shownMarks;
    bool _dragging = false;
    bool _wasPlaying = false;
    bool _waitingForJump = false;
    unsigned _seekFrame = 0;
    unsigned _releaseFrame = 0;
    unsigned _clickedFrame = 0;
};

} // namespace qb
