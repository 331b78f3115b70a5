#pragma once

#include "platform/display/sprite.h"
#include "ui/core/conference_tool.h"

namespace qb {

class KeyboardEvent;
class Slider;
class ToggleIconButton;

/// A loudspeaker button that opens an upright slider above itself. Dragging that announces `Event::CHANGE`, and its
/// release closes it. Opened by a key on the button, the slider takes the focus and the arrows move it; Enter, Space
/// and Escape close it, and so does Tab leading away, and the button has the focus back.
class VolumeControl : public Sprite, public IConferenceTool {
public:
    VolumeControl();

    /// From 0 to 1. Writing it leaves the button's picture alone.
    double volume() const;
    void setVolume(double volume);
    bool enabled() const { return mouseEnabled(); }
    void setEnabled(bool enabled);

    void open();
    void close();
    /// Closes at once; the control is not used afterwards.
    void remove();

private:
    enum class State { CLOSED, OPEN, CLOSING };

    void buildPopUp();
    void setState(State state);
    void toggle();
    void onSliderChange();
    void onSliderComplete();
    void onSliderKey(KeyboardEvent& event);
    /// The one of the two buttons that shows.
    Ref<ToggleIconButton> shownButton() const;
    void dropPopUp();

    Ref<ToggleIconButton> _volumeButton;
    Ref<ToggleIconButton> _mutedButton;
    Ref<Sprite> _popUp;
    Ref<Slider> _slider;
    State _state = State::CLOSED;
};

} // namespace qb
