#pragma once

#include "ui/core/container.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class ComboBox;
class RectangleShape;
class Slider;
class TextField;
class VBox;

/// The window in which the user chooses the camera and the microphone for calls and sets the microphone's volume.
/// It keeps nothing itself: it shows what `AudioVideoSettings` holds and writes every change straight back.
class CameraMicSettings : public Container, public IWindowContent {
public:
    static constexpr double WIDTH = 400;
    static constexpr double HEIGHT = 250;

    CameraMicSettings();

    /// In a framed modal window with a close button, and the title when one is given.
    static Ref<CameraMicSettings> open(const std::string& title = {});

    void setWindow(const Ref<Window>& window) override;
    void close();

    const Ref<ComboBox>& cameras() const { return _cameras; }
    const Ref<ComboBox>& microphones() const { return _microphones; }
    const Ref<Slider>& volume() const { return _volume; }
    const Ref<TextField>& volumeLabel() const { return _volumeLabel; }

protected:
    void build() override;
    void draw() override;

private:
    Ref<TextField> heading(const std::string& text);
    static void fill(ComboBox& box, const std::vector<std::string>& names, unsigned chosen);
    void onCameraChange();
    void onMicrophoneChange();
    void onVolumeChange();
    void showVolume();
    void addColumn();

    Ref<RectangleShape> _background;
    Ref<VBox> _column;
    Ref<TextField> _cameraHeading;
    Ref<ComboBox> _cameras;
    Ref<TextField> _micHeading;
    Ref<ComboBox> _microphones;
    Ref<TextField> _volumeLabel;
    Ref<Slider> _volume;
    bool _closed = false;
};

} // namespace qb
