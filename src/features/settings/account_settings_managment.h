#pragma once

#include "model/fwd.h"
#include "ui/core/tab_content.h"

namespace qb {

class Checkbox;
class ModuleBg;
class QbHorisontalScrollBar;
class QbVerticalScrollBar;
class Shape;
class ProfileForm;
class VBox;
class VideoSettingsForm;
struct AMFResult;
template <class T, class Base> class ComboBoxOf;
class ComboBox;

/// The PROFILE page of SETTINGS: the signed-in user's profile and personal settings, and the owned account's time
/// zone, clock format and upload encryption, each sent as it is chosen. The content scrolls where the page is
/// smaller than it.
class AccountSettingsManagment : public TabContent {
public:
    static constexpr double CONTENT_WIDTH = 850;
    static constexpr double CONTENT_HEIGHT = 590;
    static constexpr double SCROLL_BAR_THICKNESS = 10;

    explicit AccountSettingsManagment(const Ref<Account>& account);

    const Ref<ComboBoxOf<int, ComboBox>>& clockBox() const { return _clock; }
    const Ref<Checkbox>& encryptionBox() const { return _encryption; }
    const Ref<ProfileForm>& profileForm() const { return _profile; }
    const Ref<VideoSettingsForm>& personalSettings() const { return _personal; }
    const Ref<QbVerticalScrollBar>& verticalScrollBar() const { return _vertical; }
    const Ref<QbHorisontalScrollBar>& horizontalScrollBar() const { return _horizontal; }
    const Ref<Sprite>& informationLine() const { return _information; }
    /// Where the sub-tab headers end, in this page's coordinates: the information line keeps to the right of it.
    void setInformationLeftmost(double x);
    void close() override;

protected:
    void build() override;
    void draw() override;

private:
    void buildInformationLine();
    void buildZones();
    void buildClock();
    void buildEncryption();
    Ref<VBox> addSetting(const std::string& heading, const Ref<DisplayObject>& control);

    void onZoneChosen();
    void onZoneAnswer(const AMFResult& answer, const Value& zone);
    void onZoneFailed();
    void onClockChosen();
    void onClockAnswer(const AMFResult& answer, const Value& format);
    void onEncryptionTicked();
    void onEncryptionAnswer(const AMFResult& answer, const Value& wanted);
    void onEncryptionFailed(const Value& fault, const Value& wanted);
    void showAccountZone(bool lastMatch);
    void layOutRows(double width);
    void placeScrollBars();
    void placeInformationLine();

    Ref<Account> _account;
    Ref<ModuleBg> _background;
    Ref<Sprite> _information;
    double _informationLeftmost = 0;
    Ref<Sprite> _content;
    Ref<Shape> _rule;
    Ref<QbVerticalScrollBar> _vertical;
    Ref<QbHorisontalScrollBar> _horizontal;
    Ref<ProfileForm> _profile;
    /// Each of the page's own settings: its heading over its control.
    Ref<VBox> _zoneSetting;
    Ref<VBox> _clockSetting;
    Ref<VBox> _encryptionSetting;
    Ref<ComboBoxOf<std::string, ComboBox>> _zones;
    Ref<ComboBoxOf<int, ComboBox>> _clock;
    Ref<Checkbox> _encryption;
    Ref<VideoSettingsForm> _personal;
};

} // namespace qb
