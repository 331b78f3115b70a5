/*
 * Shows two device lists and a volume slider, and passes each change on to AudioVideoSettings.
 * build() fills the controls from the stored choice, lays them out in a column and only then
 * starts listening to them. A device change is stored first and then announced through Messenger,
 * while a volume change is stored and shown in the label. Closing the window or taking the panel
 * off the stage ends in close(), which detaches the listeners and empties the lists.
 */
#include "features/conference/camera_mic_settings.h"

#include "base/messenger.h"
#include "base/text.h"
#include "features/conference/audio_video_settings.h"
#include "model/events/event_type.h"
#include "platform/display/display_event.h"
#include "platform/media/camera.h"
#include "platform/media/microphone.h"
#include "ui/controls/combos/combo_box.h"
#include "ui/controls/sliders/slider.h"
#include "ui/core/empty_space.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"
#include "ui/core/v_box.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {

constexpr int MARGIN = 20;
// The margin is taken off both sides: 400 - 2 * 20 leaves 360 for each control.
constexpr double BOX_WIDTH = CameraMicSettings::WIDTH - 2 * MARGIN;
constexpr double HEADING_SIZE = 12;
constexpr int HEADING_TOP = 20;
constexpr double UNDER_HEADING = 5;
constexpr double BETWEEN_BOXES = 20;
constexpr double UNDER_MICROPHONES = 10;
constexpr double UNDER_LABEL = 2;
constexpr double VOLUME_MAX = 100;
constexpr int FEW_CHOICES = 2;

} // namespace

CameraMicSettings::CameraMicSettings() {
    _width = WIDTH;
    _height = HEIGHT;
}

// The title decides the route: an empty one leaves the window to createWindow(), any other gets a
// Window made here with that title in its frame. The returned content lets the caller reach the
// controls.
Ref<CameraMicSettings> CameraMicSettings::open(const std::string& title) {
    const auto settings = make<CameraMicSettings>();
    if (title.empty())
        WindowManager::createWindow(settings);
    else
        WindowManager::showWindow(make<Window>(settings, WindowFrame{.title = title}));
    return settings;
}

Ref<TextField> CameraMicSettings::heading(const std::string& text) {
    const auto field = add<TextField>(AppFontNames::FREESET, HEADING_SIZE, AppColors::TEXT, true);
    field->setMouseEnabled(false);
    field->setText(text);
    return field;
}

void CameraMicSettings::build() {
    _background = add<RectangleShape>(AppColors::GRAY_4);
    _cameraHeading = heading("CAMERA");
    _cameras = add<ComboBox>();
    _cameras->setListAutoSize(true);
    fill(*_cameras, Camera::names(), AudioVideoSettings::cameraIndex());
    _micHeading = heading("MICROPHONE");
    _microphones = add<ComboBox>();
    _microphones->setListAutoSize(true);
    // Kept in a variable because the same list also decides below whether the volume slider is
    // enabled.
    const std::vector<std::string> microphones = Microphone::names();
    fill(*_microphones, microphones, AudioVideoSettings::micIndex());
    _volumeLabel = add<TextField>(AppFontNames::ARIAL, HEADING_SIZE, AppColors::TEXT);
    _volumeLabel->setMouseEnabled(false);
    _volume = add<Slider>();
    _volume->setMinimum(0);
    _volume->setMaximum(VOLUME_MAX);
    _volume->snapInterval = 1;
    _volume->setValue(AudioVideoSettings::micVolume());
    _volume->setEnabled(!microphones.empty());
    showVolume();
    addColumn();
    // The listeners come after the initial values, so filling the lists and placing the slider
    // cannot write back to the settings or announce a change. A stored index that is out of range
    // therefore stays stored until the user picks a device.
    _cameras->on(Event::CHANGE, this, &CameraMicSettings::onCameraChange);
    _microphones->on(Event::CHANGE, this, &CameraMicSettings::onMicrophoneChange);
    _volume->on(Event::CHANGE, this, &CameraMicSettings::onVolumeChange);
    on(DisplayEvent::REMOVED_FROM_STAGE, this, &CameraMicSettings::close);
    draw();
}

void CameraMicSettings::fill(ComboBox& box, const std::vector<std::string>& names, unsigned chosen) {
    for (const auto& name : names)
        box.addItem(name);
    // A stored position that no longer names a device shows the first one.
    if (!names.empty())
        box.setSelectedIndex(chosen < names.size() ? static_cast<int>(chosen) : 0);
    // With no device or just one there is nothing to choose, so the box is disabled; two names are
    // enough to enable it.
    box.setEnabled(static_cast<int>(names.size()) >= FEW_CHOICES);
}

/// A column inside the margin: each heading centred, to whole pixels, over the control that it names; the volume's
/// stays centred as its figure changes.
void CameraMicSettings::addColumn() {
    for (const Ref<TextField>& heading : {_cameraHeading, _micHeading, _volumeLabel})
        heading->setHAlign(LayoutTypes::CENTER);
    _cameras->setFixedWidth(BOX_WIDTH);
    _microphones->setFixedWidth(BOX_WIDTH);
    _volume->setFixedWidth(BOX_WIDTH);
    _column = make<VBox>();
    _column->setWholePixels(true);
    _column->setPadding(MARGIN, HEADING_TOP);
    _column->setElements({_cameraHeading, EmptySpace::getHSpace(UNDER_HEADING), _cameras,
                          EmptySpace::getHSpace(BETWEEN_BOXES), _micHeading, EmptySpace::getHSpace(UNDER_HEADING),
                          _microphones, EmptySpace::getHSpace(UNDER_MICROPHONES), _volumeLabel,
                          EmptySpace::getHSpace(UNDER_LABEL), _volume});
    addChild(_column);
}

// Does nothing until build() has made the background. The background follows the current width,
// while the column keeps the fixed WIDTH for which its controls were sized.
void CameraMicSettings::draw() {
    if (!_background)
        return;
    _background->setWidth(_width);
    _background->setHeight(_height);
    _column->setSize(WIDTH, _height);
}

void CameraMicSettings::setWindow(const Ref<Window>& window) {
    IWindowContent::setWindow(window);
    // The handler is set only on a real window; a null one is still passed to the base class
    // above.
    if (window)
        window->closeHanlder = {this, &CameraMicSettings::close};
}

void CameraMicSettings::close() {
    // Both the window's close handler and removal from the stage lead here, so the flag lets only
    // the first call do the work, even if removing the window brings about the second.
    if (std::exchange(_closed, true))
        return;
    // Listeners go before the lists are emptied, so a change of selection caused by removeAll()
    // cannot reach the handlers and overwrite the stored indexes.
    off(this);
    _cameras->off(this);
    _microphones->off(this);
    _volume->off(this);
    _cameras->removeAll();
    _microphones->removeAll();
    WindowManager::removeWindow(_window);
}

void CameraMicSettings::onCameraChange() {
    // Stored before the event goes out, so that a listener asking AudioVideoSettings for the
    // camera gets the new choice. If a camera is held, this call has already replaced it.
    AudioVideoSettings::setCameraIndex(static_cast<unsigned>(_cameras->selectedIndex()));
    Messenger::dispatchEvent(EventType::CHANGE_CAMERA);
}

void CameraMicSettings::onMicrophoneChange() {
    AudioVideoSettings::setMicIndex(static_cast<unsigned>(_microphones->selectedIndex()));
    Messenger::dispatchEvent(EventType::CHANGE_MIC);
}

void CameraMicSettings::onVolumeChange() {
    // The slider's value is rounded to a whole number before it is stored, so 59.6 becomes 60. The
    // label then reads the stored figure, not the slider.
    AudioVideoSettings::setMicVolume(std::round(_volume->value()));
    showVolume();
}

void CameraMicSettings::showVolume() {
    _volumeLabel->setText(concat("Volume:", static_cast<int>(std::round(AudioVideoSettings::micVolume()))));
}

} // namespace qb
