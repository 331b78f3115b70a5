#pragma once

#include "ui/core/container.h"

#include <array>

namespace qb {

class Button;
class AccountLogoColumn;
class CloudLinksView;
class ColorPicker;
class KeyboardEvent;
class TextField;
class UserPictureView;
class TextInputFormItem;
struct AMFResult;

/// The signed-in user's names, phones and password on the PROFILE page, each row with its own "Save".
class ProfileForm : public Container {
public:
    enum Field {
        FIRST_NAME,
        LAST_NAME,
        NICK,
        MOBILE_PHONE,
        OFFICE_PHONE,
        HOME_PHONE,
        OLD_PASS,
        NEW_PASS,
        CONFIRM_PASS
    };
    static constexpr int FIELD_COUNT = 9;

    const Ref<TextInputFormItem>& field(Field which) const { return _fields[which]; }
    std::string text(Field which) const;
    const Ref<Button>& saveInfoButton() const { return _saveInfo; }
    const Ref<Button>& savePhoneButton() const { return _savePhone; }
    const Ref<Button>& savePassButton() const { return _savePass; }
    const Ref<UserPictureView>& pictureView() const { return _picture; }
    const Ref<ColorPicker>& colorPicker() const { return _color; }
    const Ref<CloudLinksView>& cloudLinks() const { return _links; }
    /// Empty unless the signed-in user owns or administers an account.
    const Ref<AccountLogoColumn>& logoColumn() const { return _logo; }
    void close();

protected:
    void build() override;
    void draw() override;

private:
    Ref<Button> addSaveButton();
    void checkAllowSaveInfo();
    void checkAllowSavePhone();
    void checkAllowSavePass();
    void moveFocus(Field from, const KeyboardEvent& event);
    void saveInfo();
    void savePhone();
    void savePass();
    void onInfoSaved(const AMFResult& answer);
    void onPhoneSaved(const AMFResult& answer);
    void onPassSaved(const AMFResult& answer);
    void buildColor();
    void onColorChosen();
    void onColorAnswer(const AMFResult& answer, Color previous);

    std::array<Ref<TextInputFormItem>, FIELD_COUNT> _fields;
    Ref<Button> _saveInfo;
    Ref<Button> _savePhone;
    Ref<Button> _savePass;
    Ref<UserPictureView> _picture;
    Ref<Sprite> _colorColumn;
    Ref<ColorPicker> _color;
    Ref<CloudLinksView> _links;
    Ref<AccountLogoColumn> _logo;
};

} // namespace qb
