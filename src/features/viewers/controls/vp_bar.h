#pragma once

#include "ui/core/container.h"

#include <functional>
#include <string>

namespace qb {

class KeyboardEvent;
class MouseEvent;
class NativeTextField;
class Shape;
class TextField;
class IconButton;
class TextInput;
class Timer;
class VideoController;

/// The scrub bar under a video or a sound: how much is loaded and played, the playing position as a text that can be
/// typed into, and the period's two ends as inputs with a button beside each that widens it to the medium's end.
/// Dragging on the strip seeks, and so do Home and End while it has the focus. A jump is reported once the controller
/// has moved.
class VPBar : public Container {
public:
    static constexpr double PADDING = 60;
    static constexpr double DEFAULT_WIDTH = 300;
    static constexpr double HEIGHT = 65;
    static constexpr double DRAG_SAMPLE_MS = 100;
    static constexpr double PERIOD_INPUT_WIDTH = 55;
    /// For media whose last seek point lies beyond the first hour.
    static constexpr double LONG_PERIOD_INPUT_WIDTH = 80;

    explicit VPBar(Ref<VideoController> controller);
    ~VPBar() override;

    /// Called after each change of position or period that the user causes.
    std::function<void()> playbackStatusHandler;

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
    void onGetStreamMetadata();
    /// The seek point under a place on the strip, in the bar's coordinates.
    unsigned frameAt(double x) const;

    /// Ends a drag as a release would, and lets go of the controller and the handler.
    virtual void remove();

protected:
    void build() override;
    void draw() override;
    virtual void onPeriodChange();

    const Ref<VideoController>& controller() const { return _controller; }
    double barWidth() const;
    /// Where a seek point of the period lies on the strip.
    double xOf(unsigned frame) const;
    /// Goes to a seek point, and reports once the controller has moved there.
    void jumpTo(unsigned frame);
    std::string positionText(unsigned frame) const;

private:
    double pieceStart() const;
    void drawLoaded();
    void onLoadProgress();
    void drawPlayed();
    /// `asTyped` places the text as while it is typed into.
    void placePosition(double lineX, bool asTyped);
    void onFrameChange();
    void onPress(MouseEvent& event);
    void sampleDrag();
    void seekToSample(unsigned frame);
    void endDrag();
    void finishDrag();
    bool onStripKey(int keyCode);
    void pauseLoadEmulator(bool paused);
    void onPositionFocus();
    void onPositionTyped();
    void onPositionKey(const KeyboardEvent& event);
    void onSeekComplete();
    void checkJump();
    void report();
    Ref<TextInput> makePeriodInput(void (VPBar::*typed)());
    Ref<IconButton> makeBreakButton(void (VPBar::*pressed)());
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
    Ref<Timer> _dragSampler;
    /// Where the line of the played part stands.
    double _lineX = 0;
    bool _dragging = false;
    bool _playedEmptyForSeek = false;
    bool _wasPlaying = false;
    unsigned _seekFrame = 0;
    unsigned _releaseFrame = 0;
    unsigned _clickedFrame = 0;
};

} // namespace qb
