/*
 * Drives the camera and microphone settings window against synthetic devices, checking which
 * controls it enables and that a choice reaches AudioVideoSettings at once. The devices are set up
 * before the window opens, since its boxes are expected to list them. The settings are static and
 * outlive a window, so the test that changes them puts back volume 60 and index 0, which the
 * expected starting texts rest on.
 */
#include "base/messenger.h"
#include "features/conference/audio_video_settings.h"
#include "features/conference/camera_mic_settings.h"
#include "model/events/event_type.h"
#include "support/synthetic_devices.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box.h"
#include "ui/controls/combos/combo_box_list_renderer.h"
#include "ui/controls/sliders/slider.h"
#include "ui/core/text_field.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

class CameraMicSettingsTest : public test::UiFixture {
protected:
    // Takes the slider's first direct child that is a button, or gives null when there is none.
    static Ref<DisplayObject> knobOf(const Slider& slider) {
        for (int index = 0; index < slider.numChildren(); ++index)
            if (const auto knob = slider.getChildAt(index).as<Button>())
                return knob;
        return nullptr;
    }
};

// A box needs at least two devices to be enabled, as one leaves nothing to choose; the volume
// needs one microphone. With one camera and one microphone both boxes are off and the volume is
// on.
TEST_F(CameraMicSettingsTest, FewDevicesDisableTheirBoxAndNoMicrophoneTheVolume) {
    struct Case {
        std::vector<Color> cameras;
        std::vector<double> microphones;
        bool camerasOpen;
        bool microphonesOpen;
        bool volumeOpen;
    };
    for (const Case& c : std::vector<Case>{
             {{1}, {440}, false, false, true}, {{1, 2}, {}, true, false, false}, {{}, {440, 700}, false, true, true}}) {
        test::SyntheticDevices devices(c.cameras, c.microphones);
        const auto settings = CameraMicSettings::open();
        SCOPED_TRACE(concat(c.cameras.size(), " cameras, ", c.microphones.size(), " microphones"));
        EXPECT_EQ(settings->cameras()->length(), static_cast<int>(c.cameras.size()));
        EXPECT_EQ(settings->cameras()->enabled(), c.camerasOpen);
        EXPECT_EQ(settings->microphones()->enabled(), c.microphonesOpen);
        EXPECT_EQ(settings->volume()->enabled(), c.volumeOpen);
        EXPECT_EQ(settings->volumeLabel()->text(), "Volume:60");
        settings->close();
        EXPECT_TRUE(WindowManager::windows().empty());
    }
}

TEST_F(CameraMicSettingsTest, AChoiceGoesStraightToTheSettingsAndIsAnnounced) {
    test::SyntheticDevices devices({1, 2}, {440, 700});
    const auto settings = CameraMicSettings::open("Call settings");
    EXPECT_EQ(settings->cameras()->label(), "Camera 1");
    std::vector<std::string> announced;
    Messenger::addEventListener(EventType::CHANGE_CAMERA, &*settings, [&] { announced.push_back("camera"); });
    Messenger::addEventListener(EventType::CHANGE_MIC, &*settings, [&] { announced.push_back("mic"); });

    const auto choose = [&](const Ref<ComboBox>& box, int index) {
        click(box);
        advance(400);
        click(box->items().at(index));
        advance(400);
    };
    choose(settings->cameras(), 1);
    EXPECT_EQ(AudioVideoSettings::cameraIndex(), 1U);
    choose(settings->microphones(), 1);
    EXPECT_EQ(AudioVideoSettings::micIndex(), 1U);
    EXPECT_EQ(announced, (std::vector<std::string>{"camera", "mic"}));

    // From 60 to 75 in whole steps, shown while the knob moves.
    const Ref<DisplayObject> knob = knobOf(*settings->volume());
    // The knob can move by the slider's width less its own, and that stretch covers 100 steps of
    // volume: a tenth of it takes 60 to 70, and 0.15 takes it to 75. Both moves are measured from
    // the starting centre, not from each other.
    const double travel = settings->volume()->width() - knob->width();
    const Point from = knob->getBounds(nullptr).center();
    press(from);
    moveMouse(Point{from.x + travel * 0.1, from.y});
    EXPECT_EQ(settings->volumeLabel()->text(), "Volume:70");
    moveMouse(Point{from.x + travel * 0.15, from.y});
    release(Point{from.x + travel * 0.15, from.y});
    EXPECT_EQ(AudioVideoSettings::micVolume(), 75);
    EXPECT_EQ(settings->volumeLabel()->text(), "Volume:75");

    // The window is taken away without a call to its own close; the reference held here keeps it
    // readable afterwards.
    WindowManager::removeAllWindows();
    EXPECT_TRUE(settings->cameras()->provider().empty()) << "taking the window away closes the settings";
    AudioVideoSettings::setMicVolume(60);
    AudioVideoSettings::setCameraIndex(0);
    AudioVideoSettings::setMicIndex(0);
}

} // namespace
} // namespace qb
