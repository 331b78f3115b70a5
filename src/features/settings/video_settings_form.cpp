/*
 * Shows four personal settings and applies each one as soon as it is changed, without a save
 * button. Every control gets its stored value before its listeners are attached, so that filling
 * the form sends nothing. The video quality is written to local storage at once. The other three
 * go to the service, and the user's record or the shared settings change only when a good answer
 * arrives; a refusal shows its status instead.
 */
#include "features/settings/video_settings_form.h"

#include "base/text.h"
#include "connections/amf_result.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "model/data_base.h"
#include "model/settings/local_so.h"
#include "model/users/email_notifications_type.h"
#include "model/users/user.h"
#include "model/users/user_info.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/sliders/slider.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/text_field.h"

namespace qb {
namespace {

constexpr double CAPTION_SIZE = 14;
constexpr double CAPTION_GAP = 6;
constexpr double PICKER_WIDTH = 170;
constexpr double PICKER_HEIGHT = 26;
constexpr double RADIO_GAP = 6;
constexpr double CHOICE_GAP = 20;

constexpr double SLIDER_WIDTH = 170;
constexpr double SLIDER_HEIGHT = 20;
constexpr int FEWEST_KEYFRAMES = 1;
constexpr int MOST_KEYFRAMES = 10;

// Each entry is both the label and the stored value, and the first is the one shown when nothing
// fitting is stored.
constexpr std::array<const char*, 3> QUALITIES{"1080", "720", "480"};

using enum EmailNotificationsType;
/// In the order of the picker, which is not that of the codes.
constexpr std::array EMAIL_CHOICES{EMAIL_NOTYFICATIONS_IMMEDIATE, EMAIL_NOTYFICATIONS_HOURLY, EMAIL_NOTYFICATIONS_DAILY,
                                   EMAIL_NOTYFICATIONS_DISABLED};

constexpr const char* FRAME_NUMBERS = "1";
constexpr const char* TIME_CODES = "0";

/// A missing or unknown code shows the first choice, "Right away", and sends nothing until one is picked.
std::string storedEmailCode() {
    const Ref<User> user = UserInfo::user();
    const bool chosen = user && user->hasEmailNotificationsType();
    return std::string(wireWord(chosen ? user->emailNotificationsType() : EMAIL_CHOICES[0]));
}

std::string storedQuality() {
    const std::optional<LocalSO::Video> video = LocalSO::video();
    return video ? video->quality : std::string();
}

} // namespace

void VideoSettingsForm::build() {
    Container::build();
    buildQuality();
    buildEmail();
    buildFrameType();
    buildKeyframes();
}

// Stacks a bold caption over a control in a box of its own, added to the form at its origin for
// the host to move. The caption gets its text before its height is read, because the control's
// position depends on it.
Ref<Sprite> VideoSettingsForm::group(const std::string& caption, const Ref<DisplayObject>& control) {
    const auto box = add<Sprite>();
    const auto text = box->add<TextField>(AppFontNames::ARIAL, CAPTION_SIZE, AppColors::TEXT, true);
    text->setText(caption);
    box->addChild(control);
    control->setY(text->height() + CAPTION_GAP);
    return box;
}

void VideoSettingsForm::buildQuality() {
    _quality = make<ComboBoxOf<std::string>>();
    for (const char* quality : QUALITIES)
        _quality->addItem(quality, quality);
    _quality->setSize(PICKER_WIDTH, PICKER_HEIGHT);
    const int stored = _quality->indexOfItem(storedQuality());
    // A quality that is not stored, or not among the choices, gives a negative index and shows
    // 1080; a stored "720" gives index 1. The fallback is only shown, not written.
    _quality->setSelectedIndex(stored < 0 ? 0 : stored);
    _quality->on(Event::CHANGE, this, &VideoSettingsForm::onQualityChosen);
    _qualityBox = group("VIDEO Default quality", _quality);
}

void VideoSettingsForm::buildEmail() {
    _email = make<ComboBoxOf<std::string>>();
    // Each item pairs a label for the reader with the code for the service, so `onEmailChosen` can
    // send the selected item as it is.
    for (const EmailNotificationsType choice : EMAIL_CHOICES)
        _email->addItem(getEmailNotificationsLabel(choice), std::string(wireWord(choice)));
    _email->setSize(PICKER_WIDTH, PICKER_HEIGHT);
    const int stored = _email->indexOfItem(storedEmailCode());
    _email->setSelectedIndex(stored < 0 ? 0 : stored);
    _email->on(Event::CHANGE, this, &VideoSettingsForm::onEmailChosen);
    _emailFrequencyBox = group("Email notification", _email);
}

void VideoSettingsForm::buildFrameType() {
    // Without a signed-in user this is false, which selects "time code".
    const bool frameNumbers =
        UserInfo::user() && UserInfo::user()->displayMediaType() == DisplayMediaType::FRAME_NUMBER;
    // Each radio button with its label centred beside it, the second pair a gap after the first.
    std::vector<Ref<DisplayObject>> parts;
    for (std::size_t index = 0; index < _frameType.size(); ++index) {
        // Index 0 is the frame number and index 1 the time code; `onFrameTypeChosen` relies on
        // this order.
        const bool isFrameNumbers = index == 0;
        _frameType[index] = make<RadioButton>();
        // Exactly one of the two is selected: with `frameNumbers` false, index 0 compares true
        // with false and stays clear, and index 1 compares false with false and is set.
        _frameType[index]->setSelected(isFrameNumbers == frameNumbers);
        _frameType[index]->on(Event::SELECT, this, [this, isFrameNumbers] { onFrameTypeChosen(isFrameNumbers); });
        const auto label = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
        label->setText(isFrameNumbers ? "frame number" : "time code");
        label->on(MouseEvent::CLICK, this, [this, index, isFrameNumbers] {
            // A click on the label has to select the button itself before taking the button's
            // path. Should that raise SELECT too, the second call finds the other button already
            // cleared and returns.
            _frameType[index]->setSelected(true);
            onFrameTypeChosen(isFrameNumbers);
        });
        if (index > 0)
            parts.push_back(EmptySpace::getWSpace(CHOICE_GAP));
        parts.insert(parts.end(), {_frameType[index], EmptySpace::getWSpace(RADIO_GAP), label});
    }
    const auto choices = make<HBox>();
    choices->setWholePixels(true);
    choices->setAlign(LayoutTypes::CENTER);
    choices->setElements(std::move(parts));
    // The row goes into a plain sprite, which lays nothing out, so it is given its preferred size
    // here.
    const Size measure = choices->preferredSize();
    choices->setSize(measure.width, measure.height);
    _frameTypeBox = group("Show time as:", choices);
}

// Stays on this device: the players ask for it first where a file offers it.
void VideoSettingsForm::onQualityChosen() {
    if (const std::optional<std::string> quality = _quality->selectedItem())
        LocalSO::setVideo({.quality = *quality});
}

void VideoSettingsForm::onEmailChosen() {
    // The record of the user is left alone until `onEmailAnswer`.
    if (const std::optional<std::string> code = _email->selectedItem())
        amfService().addRequest(AMFServiceMethod::CHANGE_EMAIL_NOTIFICATIONS_TYPE,
                                {this, &VideoSettingsForm::onEmailAnswer}, {}, *code);
}

void VideoSettingsForm::onEmailAnswer(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    // The value comes from the user that the service sends back, not from the picker, which may
    // have moved on since. Only this one setting is copied, and the signed-in user is asked for
    // again because he may be gone by the time of the answer.
    if (const Ref<User> fetched = answer.data.as<User>(); fetched && UserInfo::user())
        UserInfo::user()->setEmailNotificationsType(fetched->emailNotificationsType());
}

// A click on the chosen one changes nothing; the other one clears at once, before the answer.
void VideoSettingsForm::onFrameTypeChosen(bool frameNumbers) {
    // The other button tells whether the choice is new. Going from time code to frame number,
    // `_frameType[1]` is still selected, so it is cleared and "1" is sent; a further click finds
    // it clear and sends nothing.
    const Ref<RadioButton>& other = _frameType[frameNumbers ? 1 : 0];
    if (!other->selected())
        return;
    other->setSelected(false);
    amfService().addRequest(AMFServiceMethod::CHANGE_DISPLAY_MEDIA_TYPE, {this, &VideoSettingsForm::onFrameTypeAnswer},
                            {}, std::string(frameNumbers ? FRAME_NUMBERS : TIME_CODES));
}

void VideoSettingsForm::onFrameTypeAnswer(const AMFResult& answer) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    // As with the mails, the service's own value is stored, and nothing happens without a user in
    // the answer or one signed in.
    if (const Ref<User> fetched = answer.data.as<User>(); fetched && UserInfo::user())
        UserInfo::user()->setDisplayMediaType(fetched->displayMediaType());
}

void VideoSettingsForm::buildKeyframes() {
    // Built without `group`, because the caption is kept and rewritten as the slider moves.
    _keyframesBox = add<Sprite>();
    _keyframesCaption = _keyframesBox->add<TextField>(AppFontNames::ARIAL, CAPTION_SIZE, AppColors::TEXT, true);
    _keyframes = _keyframesBox->add<Slider>();
    _keyframes->setMinimum(FEWEST_KEYFRAMES);
    _keyframes->setMaximum(MOST_KEYFRAMES);
    _keyframes->snapInterval = 1;
    // The slider reports each step while it is dragged, which keeps the caption current; the
    // request waits for COMPLETE, so that a drag does not send every number it passes.
    _keyframes->liveDragging = true;
    _keyframes->setSize(SLIDER_WIDTH, SLIDER_HEIGHT);
    // Only the slider is held to the range, not the stored number: a stored 25 shows as 10 and a 0
    // as 1.
    _keyframes->setValue(std::clamp(DataBase::settings().keyframes, FEWEST_KEYFRAMES, MOST_KEYFRAMES));
    _keyframes->on(Event::CHANGE, this, &VideoSettingsForm::showKeyframes);
    _keyframes->on(Event::COMPLETE, this, &VideoSettingsForm::onKeyframesReleased);
    // Gives the caption its first text and the slider its place beneath it.
    showKeyframes();
}

void VideoSettingsForm::showKeyframes() {
    const int every = toInt(_keyframes->value());
    // A value of 1 reads "Keyframes every 1 frame", and 5 reads "Keyframes every 5 frames".
    _keyframesCaption->setText(concat("Keyframes every ", every, every == 1 ? " frame" : " frames"));
    _keyframes->setY(_keyframesCaption->height() + CAPTION_GAP);
}

// The service uses it for the videos that it converts from now on.
void VideoSettingsForm::onKeyframesReleased() {
    const int every = toInt(_keyframes->value());
    // The number is passed twice: the `Value` comes back to the handlers as `sent`, and the last
    // argument goes to the service.
    amfService().addRequestWithCompleteParams(AMFServiceMethod::SET_KEYFRAMES,
                                              {this, &VideoSettingsForm::onKeyframesAnswer},
                                              {this, &VideoSettingsForm::onKeyframesFailed}, Value(every), every);
}

void VideoSettingsForm::onKeyframesAnswer(const AMFResult& answer, const Value& sent) {
    if (!answer.ok()) {
        AMFServiceStatus::showStatus(answer.statusCode, answer.statusMessage);
        return;
    }
    // Stores the number that this answer belongs to, since the slider may have been moved again
    // while it was awaited.
    DataBase::settings().keyframes = sent.toInt();
}

void VideoSettingsForm::onKeyframesFailed(const Value&, const Value&) {
    // Puts the slider back to the last number that was stored, within the range. The caption is
    // then refreshed directly, without counting on a change event from the slider.
    _keyframes->setValue(std::clamp(DataBase::settings().keyframes, FEWEST_KEYFRAMES, MOST_KEYFRAMES));
    showKeyframes();
}

} // namespace qb
