#pragma once

#include "ui/core/container.h"

#include <array>

namespace qb {

class Button;
class AccountLogoColumn;
class CloudLinksView;
class ColorPicker;
class KeyboardEvent;
class Shape;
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
    /// The columns of the bottom row never stand closer than this.
    static constexpr unsigned LEAST_COLUMN_GAP = 25;

    const Ref<TextInputFormItem>& field(Field which) const { return _fields[which]; }
    std::string text(Field which) const;
    const Ref<Button>& btnSaveInfo() const { return _btnSaveInfo; }
    const Ref<Button>& btnSavePhone() const { return _btnSavePhone; }
    const Ref<Button>& btnSavePass() const { return _btnSavePass; }
    const Ref<UserPictureView>& pictureView() const { return _picture; }
    const Ref<ColorPicker>& colorPicker() const { return _color; }
    const Ref<CloudLinksView>& cloudLinks() const { return _links; }
    /// Empty unless the signed-in user owns or administers an account.
    const Ref<AccountLogoColumn>& logoColumn() const { return _logo; }
    /// Between the colour and the cloud links.
    const Ref<Shape>& linksRule() const { return _linksRule; }
    /// Called by the hosting page at each of its layouts: the columns of the bottom row stand `gap` apart, and never
    /// closer than 25; the form takes the page's `width`.
    void setVerticalGap(unsigned gap, unsigned width);
    void close();

protected:
    void build() override;
    void draw() override;

private:
    Ref<Button> addSaveButton();
    void checkAllowSaveInfo();
    void checkAllowSavePhone();
    void checkAllowSavePass();
    void onFieldKey(KeyboardEvent& event);
    void saveInfo();
    void savePhone();
    void savePass();
    void onInfoSaved(const AMFResult& answer);
    void onPhoneSaved(const AMFResult& answer);
    void onPassSaved(const AMFResult& answer);
    void layOutBottomRow(double top);
    void buildColor();
    void onColorChosen();
    void onColorAnswer(const AMFResult& answer, Color previous);

    std::array<Ref<TextInputFormItem>, FIELD_COUNT> _fields;
    Ref<Button> _btnSaveInfo;
    Ref<Button> _btnSavePhone;
    Ref<Button> _btnSavePass;
    Ref<UserPictureView> _picture;
    Ref<Sprite> _colorColumn;
    Ref<ColorPicker> _color;
    Ref<Shape> _linksRule;
    Ref<CloudLinksView> _links;
    Ref<AccountLogoColumn> _logo;
    unsigned _columnGap = LEAST_COLUMN_GAP;
};

} // namespace qb
