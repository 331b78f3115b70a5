#pragma once

#include "model/fwd.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/core/container.h"

#include <array>

namespace qb {

class RadioButton;
class Slider;
class TextField;
struct AMFResult;

/// The signed-in user's personal settings: the default video quality, which stays on this device, and how often the
/// service mails him, how media positions are shown and how far apart the key frames of his converted videos lie,
/// which the service keeps. Its host places the groups.
class VideoSettingsForm : public Container {
public:
    const Ref<Sprite>& qualityBox() const { return _qualityBox; }
    const Ref<Sprite>& emailFrequencyBox() const { return _emailFrequencyBox; }
    const Ref<Sprite>& frameTypeBox() const { return _frameTypeBox; }
    const Ref<Sprite>& keyframesBox() const { return _keyframesBox; }

    const Ref<ComboBoxOf<std::string>>& qualityPicker() const { return _quality; }
    const Ref<ComboBoxOf<std::string>>& emailPicker() const { return _email; }
    /// "frame number", then "time code".
    const std::array<Ref<RadioButton>, 2>& frameTypeButtons() const { return _frameType; }
    const Ref<Slider>& keyframesSlider() const { return _keyframes; }
    const Ref<TextField>& keyframesCaption() const { return _keyframesCaption; }

protected:
    void build() override;

private:
    Ref<Sprite> group(const std::string& caption, const Ref<DisplayObject>& control);
    void buildQuality();
    void buildEmail();
    void buildFrameType();
    void onQualityChosen();
    void onEmailChosen();
    void onEmailAnswer(const AMFResult& answer);
    void onFrameTypeChosen(bool frameNumbers);
    void onFrameTypeAnswer(const AMFResult& answer);
    void buildKeyframes();
    void showKeyframes();
    void onKeyframesReleased();
    void onKeyframesAnswer(const AMFResult& answer, const Value& sent);
    void onKeyframesFailed(const Value&, const Value&);

    Ref<Sprite> _qualityBox;
    Ref<Sprite> _emailFrequencyBox;
    Ref<Sprite> _frameTypeBox;
    Ref<ComboBoxOf<std::string>> _quality;
    Ref<ComboBoxOf<std::string>> _email;
    std::array<Ref<RadioButton>, 2> _frameType;
    Ref<Sprite> _keyframesBox;
    Ref<Slider> _keyframes;
    Ref<TextField> _keyframesCaption;
};

} // namespace qb
