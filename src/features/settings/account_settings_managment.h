#pragma once

#include "model/fwd.h"
#include "ui/core/tab_content.h"

namespace qb {

class Checkbox;
class ModuleBg;
class ProfileForm;
class TextField;
class VideoSettingsForm;
struct AMFResult;
template <class T, class Base> class ComboBoxOf;
class ComboBox;

/// The PROFILE page of SETTINGS: the signed-in user's profile, and the owned account's time zone, clock format and
/// upload encryption, each sent as it is chosen.
class AccountSettingsManagment : public TabContent {
public:
    static constexpr double CONTENT_WIDTH = 850;

    explicit AccountSettingsManagment(const Ref<Account>& account);

    const Ref<ComboBoxOf<std::string, ComboBox>>& zoneBox() const { return _zones; }
    const Ref<ComboBoxOf<int, ComboBox>>& clockBox() const { return _clock; }
    const Ref<Checkbox>& encryptionBox() const { return _encryption; }
    const Ref<ProfileForm>& profileForm() const { return _profile; }
    const Ref<VideoSettingsForm>& personalSettings() const { return _personal; }
    void close() override;

protected:
    void build() override;
    void draw() override;

private:
    void buildInformationLine();
    void buildZones();
    void buildClock();
    void buildEncryption();
    Ref<TextField> heading(const std::string& text);

    void onZoneChosen();
    void onZoneAnswer(const AMFResult& answer, const Value& zone);
    void onZoneFailed();
    void onClockChosen();
    void onClockAnswer(const AMFResult& answer, const Value& format);
    void onEncryptionTicked();
    void onEncryptionAnswer(const AMFResult& answer, const Value& wanted);
    void onEncryptionFailed(const Value& fault, const Value& wanted);
    void showAccountZone(bool lastMatch);

    Ref<Account> _account;
    Ref<ModuleBg> _background;
    Ref<Sprite> _information;
    Ref<ProfileForm> _profile;
    Ref<TextField> _zoneLabel;
    Ref<TextField> _clockLabel;
    Ref<TextField> _encryptionLabel;
    Ref<TextField> _encryptionText;
    Ref<ComboBoxOf<std::string, ComboBox>> _zones;
    Ref<ComboBoxOf<int, ComboBox>> _clock;
    Ref<Checkbox> _encryption;
    Ref<VideoSettingsForm> _personal;
};

} // namespace qb
